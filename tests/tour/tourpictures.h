#pragma once

#include <array>

// Every picture the tour writes, by file name without ".png": one per window class of the program
// (named after the window's objectName), a few windows in a second state, the main message boxes, the
// progress dialog and the two printed sheets. The manual and the README use these names, so they stay
// stable; tst_tour checks that a run writes each of them.
namespace Tour {

inline constexpr std::array kPictures = {
    // Permanent windows.
    "frmPassword",
    "frmCambiaPassword",
    "frmAvvio",
    "frmClienti",
    "frmClienti-scheda",
    "frmAgenda",
    "frmArchivio_Scadenze",
    "frmArchivio_Scadenze-scheda",
    "frmMenuRiepCosti",
    // Help, information and credits.
    "frmGuida",
    "frmInfo",
    "frmSplash",
    // Opened from the contact card.
    "frmCodFisc",
    "frmPartitaIva",
    "frmCarta",
    "frmIban",
    "frmAllegaCartella",
    "frmRicontatta",
    "frmTrovaClienti",
    "frmTrovaClienti-risultati",
    "frmExpClienti",
    // Opened from the agenda and the appointment card.
    "frmExpImminenti",
    "frmExpGiornaliere",
    "frmExpMensili",
    "frmCalendario",
    "frmConfermati",
    "frmScaduti",
    "frmAssolti",
    "frmTrovaScadenze",
    "frmTrovaScadenze-risultati",
    "frmStampaScadenza",
    "frmStartup",
    "frmExpScadenzario",
    "frmAnteprima",
    // Publishing to a calendar and address-book server, from the launcher.
    "frmPubblicazione",
    // The interval summary list.
    "frmRiepCosti",
    // Message boxes.
    "msgPasswordErrata",
    "msgPartitaIvaValida",
    "msgEsportazione",
    "msgDataMancante",
    "msgDuplica",
    "msgSchedaInserita",
    "msgArchivioErrore",
    "msgArchivioOccupato",
    // The progress dialog of a long archive action and the printed sheets.
    "dlgAttesa",
    "sheet-appuntamento",
    "sheet-contatto",
};

} // namespace Tour
