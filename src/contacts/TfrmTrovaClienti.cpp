#include "contacts/TfrmTrovaClienti.h"

#include "lists/contactsearch.h"
#include "toolkit/widgets.h"

namespace {
using R = ContactRecord;

} // namespace

// The ten criteria in the order of ContactSearch::kCriterionFields, which gives the record field each one
// is matched against: the field and its place on the criteria page.
struct TfrmTrovaClienti::Criterion
{
    QLineEdit *TfrmTrovaClienti::*field;
    SearchField place;
};
const TfrmTrovaClienti::Criterion TfrmTrovaClienti::kCriteria[] = {
    {&TfrmTrovaClienti::txtCliente, {"txtCliente", "effCampo01", "Cognome e nome:", 0, 0}},
    {&TfrmTrovaClienti::txtComuneRes, {"txtComuneRes", "effCampo02", "Comune di residenza:", 1, 0}},
    {&TfrmTrovaClienti::txtPartitaIva, {"txtPartitaIva", "effCampo03", "Partita IVA:", 0, 1}},
    {&TfrmTrovaClienti::txtCodFisc, {"txtCodFisc", "effCampo04", "Codice fiscale:", 1, 1}},
    {&TfrmTrovaClienti::txtDocumento, {"txtDocumento", "effCampo05", "Estremi documento:", 0, 2}},
    {&TfrmTrovaClienti::txtOccupazione, {"txtOccupazione", "effCampo06", "Occupazione:", 1, 2}},
    {&TfrmTrovaClienti::txtProdotti, {"txtProdotti", "effCampo07", "Prodotti e servizi di interesse:", 0, 3}},
    {&TfrmTrovaClienti::txtZona, {"txtZona", "effCampo08", "Zona di appartenenza:", 1, 3}},
    {&TfrmTrovaClienti::txtQuestioni, {"txtQuestioni", "effCampo09", "Questioni in sospeso:", 0, 4, true}},
    {&TfrmTrovaClienti::txtNote, {"txtNote", "effCampo10", "Note:", 0, 5, true}},
};

TfrmTrovaClienti::TfrmTrovaClienti(QWidget *parent)
    : SearchForm(parent,
                 SearchWindow{QStringLiteral("TfrmTrovaClienti"),
                              QStringLiteral(" Trova contatti in archivio"),
                              QStringLiteral("Riepilogo contatti"),
                              searchFields(kCriteria),
                              {Tag::Clienti, Tag::Scadenze, Tag::Riepilogo},
                              /*fieldWidth=*/320,
                              /*rowPitch=*/62,
                              /*decorations=*/
                              {Artwork::signTile(QSize(80, 80), Artwork::EntrySign::Contacts, Look::kTeal),
                               Artwork::magnifier(QSize(80, 80))},
                              Look::largeCaptionFont()})
{
    static_assert(std::size(kCriteria) == ContactSearch::kCriterionFields.size());
    for (qsizetype i = 0; i < qsizetype(std::size(kCriteria)); ++i)
        this->*kCriteria[i].field = criterion(i);
}

StorageStatus TfrmTrovaClienti::collect(const QStringList &typed, PackedLines *lines)
{
    QList<ContactSearch::SearchCriterion> given;
    quint64 searched = 0;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const R::Field field = ContactSearch::kCriterionFields.at(i);
        RecordSearch::addCriterion(given, field, typed.at(i));
        searched |= R::fieldMask({field});
    }
    return ContactLines::collectContactLines(
        ContactLines::LineKind::List, searched,
        [&](const ContactRecord &record) { return ContactSearch::matchesAll(record, given); }, lines);
}

StorageStatus TfrmTrovaClienti::lookUp(const QString &line)
{
    const ContactLines::ContactLookup lookup =
        ContactLines::lookupContactLine(ContactLines::LineKind::List, line);
    m_found = lookup.found;
    return lookup.status;
}
