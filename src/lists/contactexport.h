#pragma once

#include "base/storageresult.h"
#include "lists/exportgrid.h"
#include "lists/packedrows.h"
#include "storage/contactrecord.h"

#include <array>

// What the contact export grid shows: every contact in file order with 25 of its fields. The town and the
// province of birth and of residence share a column, joined by one blank (a contact without a province
// shows a trailing blank, which the document trims). Sex, the call-back flag and the attachments are
// neither shown nor exported.
namespace ContactExport {

using C = ContactRecord;

// clang-format off
inline constexpr std::array<ExportColumn, 25> kColumns{{
    // header                            grid document field            joined       document header
    {u"Cognome e nome",                  250, 250,     C::Cliente},
    {u"Data di nascita",                 120, 200,     C::DataNasc},
    {u"Comune / Stato estero di nascita", 250, 250,    C::ComuneNasc,   C::ProvNasc,  u"Comune di nascita"},
    {u"Tel. preferenziale",              200, 250,     C::Recapito},
    {u"Indirizzo di residenza",          250, 300,     C::IndirizzoRes},
    {u"Comune di residenza",             250, 250,     C::ComuneRes,    C::ProvRes},
    {u"Modalità di pagamento",           250, 250,     C::Estremi},
    {u"Tel. casa",                       200, 250,     C::TelCasa},
    {u"Tel. ufficio",                    200, 250,     C::TelUff},
    {u"Tel. cellulare",                  200, 250,     C::TelCel},
    {u"PEC",                             200, 250,     C::Fax},
    {u"E-mail",                          250, 250,     C::Email},
    {u"Codice fiscale",                  150, 250,     C::CodFisc},
    {u"Partita IVA",                     150, 250,     C::PartitaIva},
    {u"Carta di credito n.",             250, 300,     C::Carta},
    {u"Scadenza",                        160, 150,     C::ScadeCarta},
    {u"IBAN",                            250, 300,     C::Iban},
    {u"Estremi documento",               280, 280,     C::Documento},
    {u"Occupazione",                     250, 250,     C::Occupazione},
    {u"Stato civile",                    250, 250,     C::Civile},
    {u"Titoli e qualifiche",             280, 280,     C::Titoli},
    {u"Prodotti e servizi di interesse", 300, 300,     C::Prodotti},
    {u"Zona",                            250, 250,     C::Zona},
    {u"Questioni in sospeso",            300, 300,     C::Questioni},
    {u"Note",                            350, 300,     C::Note},
}};
// clang-format on

// Every contact of the registry, in file order, numbered 1, 2, 3... On a failure the rows read before it
// are kept.
StorageStatus collect(PackedRows *rows);

} // namespace ContactExport
