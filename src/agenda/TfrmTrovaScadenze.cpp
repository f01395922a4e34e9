#include "agenda/TfrmTrovaScadenze.h"

#include "base/environment.h"

#include "lists/appointmentsearch.h"
#include "toolkit/widgets.h"

namespace {
using R = AppointmentRecord;

} // namespace

// The ten criteria in their fixed order: the field, the record field it is matched against, and its
// place on the criteria page. Building and searching both use it.
struct TfrmTrovaScadenze::Criterion
{
    QLineEdit *TfrmTrovaScadenze::*field;
    R::Field recordField;
    SearchField place;
};
const TfrmTrovaScadenze::Criterion TfrmTrovaScadenze::kCriteria[] = {
    {&TfrmTrovaScadenze::txtData,
     R::Data,
     {"txtData", "effCampo01", "Data appuntamento (gg/mm/aaaa):", 0, 0}},
    {&TfrmTrovaScadenze::txtOra, R::Ora, {"txtOra", "effCampo02", "Ora (hh:mm):", 1, 0}},
    {&TfrmTrovaScadenze::txtTipologia, R::Tipologia, {"txtTipologia", "effCampo09", "Tipologia:", 0, 1}},
    {&TfrmTrovaScadenze::txtCausale, R::Causale, {"txtCausale", "effCampo10", "Causale:", 1, 1}},
    {&TfrmTrovaScadenze::txtDettagli, R::Dettagli, {"txtDettagli", "effCampo05", "Dettagli:", 0, 2}},
    {&TfrmTrovaScadenze::txtContatto, R::Contatto, {"txtContatto", "effCampo06", "Persona / Ditta:", 1, 2}},
    {&TfrmTrovaScadenze::txtTel, R::Tel, {"txtTel", "effCampo07", "Telefono:", 0, 3}},
    {&TfrmTrovaScadenze::txtCel, R::Cel, {"txtCel", "effCampo08", "Cellulare:", 1, 3}},
    {&TfrmTrovaScadenze::txtLuogo, R::Luogo, {"txtLuogo", "effCampo03", "Luogo:", 0, 4}},
    {&TfrmTrovaScadenze::txtNote, R::Note, {"txtNote", "effCampo04", "Note:", 1, 4}},
};

TfrmTrovaScadenze::TfrmTrovaScadenze(QWidget *parent)
    : SearchForm(parent,
                 SearchWindow{QStringLiteral("TfrmTrovaScadenze"),
                              QStringLiteral(" Trova appuntamenti in archivio"),
                              QStringLiteral("Riepilogo appuntamenti in archivio"),
                              searchFields(kCriteria),
                              {Tag::Scadenze},
                              /*fieldWidth=*/340,
                              /*rowPitch=*/74,
                              /*decorations=*/
                              {Artwork::signTile(QSize(80, 80), Artwork::EntrySign::Agenda, Look::kSteelBlue),
                               Artwork::signTile(QSize(80, 80), Artwork::EntrySign::Contacts, Look::kTeal),
                               Artwork::magnifier(QSize(80, 80))},
                              Look::captionFont()})
{
    for (qsizetype i = 0; i < qsizetype(std::size(kCriteria)); ++i)
        this->*kCriteria[i].field = criterion(i);
}

StorageStatus TfrmTrovaScadenze::collect(const QStringList &typed, PackedLines *lines)
{
    QList<AppointmentSearch::SearchCriterion> given;
    for (qsizetype i = 0; i < typed.size(); ++i)
        RecordSearch::addCriterion(given, kCriteria[i].recordField, typed.at(i));
    return AppointmentLines::summaryLines(
        ProgramFolder::path(),
        [&](const AppointmentRecord &record) -> std::optional<bool> {
            return AppointmentSearch::matchesAll(record, given);
        },
        lines, /*allFields=*/true);
}

StorageStatus TfrmTrovaScadenze::lookUp(const QString &line)
{
    const AppointmentLines::LineLookup lookup =
        AppointmentLines::lookupSummaryLine(ProgramFolder::path(), line);
    m_found = lookup.found;
    return lookup.status;
}
