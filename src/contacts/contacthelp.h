#pragma once

#include "base/helptext.h"

#include <QString>
#include <QStringList>

// The helps of the contact card and of the contacts export: a title and paragraphs separated by an empty
// line.
namespace ContactHelp {

inline const QString kTitle = QStringLiteral("Applicazione Anagrafica contatti.");

inline QString text()
{
    const QStringList paragraphs = {
        QStringLiteral(
            "L'anagrafica contatti raccoglie le schede delle persone e delle ditte con cui si hanno "
            "rapporti di amicizia, di lavoro o d'affari. Le schede rendono più semplice la compilazione "
            "dell'agenda, perché i dati di un contatto possono essere importati in un appuntamento; dalla "
            "scheda si possono inoltre controllare partita IVA, codice fiscale, IBAN e numero di carta di "
            "credito e inviare messaggi di posta elettronica."),
        QStringLiteral(
            "Ogni scheda contiene cognome e nome (o ragione sociale), data, comune e provincia di nascita, "
            "sesso, telefono preferenziale, indirizzo, comune, provincia e CAP di residenza, modalità di "
            "pagamento preferita, telefono di casa, dell'ufficio e cellulare, indirizzo PEC ed e-mail, "
            "codice fiscale, numero e scadenza della carta di credito, partita IVA, IBAN, estremi di un "
            "documento di identità, occupazione, stato civile, titoli e qualifiche, prodotti o servizi di "
            "interesse, zona di appartenenza, questioni in sospeso e note."),
        QStringLiteral(
            "Per inserire una nuova scheda premere Nuovo, compilare i campi (almeno il cognome e nome) e "
            "premere Salva. Per modificare una scheda già in archivio richiamarla con le frecce in basso a "
            "destra oppure con Trova, apportare le modifiche e premere Salva: la scheda viene aggiornata "
            "al suo posto. Il tasto Invio porta al campo successivo."),
        QStringLiteral(
            "Nel campo \"Questioni in sospeso\" si annota ciò che resta da definire con il contatto. "
            "Spuntando la casella \"Da ricontattare\" e salvando, la scheda entra nell'elenco delle "
            "persone da ricontattare, che si apre con il pulsante Da ricontattare; quando la questione è "
            "risolta togliere la spunta e salvare di nuovo."),
        QStringLiteral(
            "Il pulsante Duplica serve quando si devono inserire più schede simili, per esempio quelle di "
            "familiari che abitano allo stesso indirizzo: richiamare una scheda già in archivio, premere "
            "Duplica, cambiare i dati che differiscono e premere Salva. La copia viene inserita come nuova "
            "scheda, senza i file allegati, e la scheda di partenza resta com'era."),
        QStringLiteral(
            "Con Trova si cercano le schede usando uno o più filtri contemporaneamente, per esempio la "
            "zona, i prodotti o servizi di interesse, le questioni in sospeso o una parola contenuta nelle "
            "note; un doppio clic su una scheda trovata la richiama nella schermata."),
        QStringLiteral(
            "Con Allega file si possono associare a ogni contatto fino a tre file di qualsiasi tipo "
            "(documenti, immagini, fogli di calcolo), ciascuno con una breve descrizione; il pulsante Apri "
            "apre il file con il programma predefinito. Gli allegati vengono registrati salvando la "
            "scheda."),
        QStringLiteral(
            "I pulsanti accanto ai campi controllano il codice fiscale, il numero della carta di credito, "
            "l'IBAN e la partita IVA; per una partita IVA valida viene indicato anche l'ufficio provinciale "
            "che l'ha rilasciata. Un codice fiscale di sole cifre, come quello di una ditta, viene "
            "controllato come partita IVA. Il pulsante accanto all'e-mail avvia il programma di posta "
            "elettronica con l'indirizzo del contatto già inserito."),
        QStringLiteral(
            "Anteprima, Stampa e Crea PDF preparano la scheda del contatto visualizzato, da vedere a video, "
            "da stampare o da salvare in formato PDF; Esporta archivio trasferisce l'intera anagrafica in "
            "un file di Microsoft Excel."),
    };
    return HelpText::join(paragraphs);
}

// The help of the contacts export.
inline const QString kExportTitle = QStringLiteral("Esportazione archivio contatti in Microsoft Excel.");

inline QString exportText()
{
    const QStringList paragraphs = {
        QStringLiteral(
            "Il pulsante di esportazione scrive i dati anagrafici di tutti i contatti in un file di "
            "foglio di calcolo in formato XLS, che può essere aperto da qualsiasi programma in grado "
            "di leggere questo formato."),
        QStringLiteral(
            "Dopo l'apertura della finestra con la griglia, un clic sull'icona del foglio di calcolo "
            "crea il file all'istante; il file può essere aperto subito rispondendo sì alla domanda "
            "successiva."),
        QStringLiteral("Il file può poi essere salvato su disco con un nome qualsiasi."),
    };
    return HelpText::join(paragraphs);
}

} // namespace ContactHelp
