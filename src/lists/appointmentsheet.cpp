/*
 * Builds the one-page A4 information sheet for a single appointment as a report template. design
 * lays out a title band and one framed row per kRows entry, each with a label and an empty named
 * value object, then a vertical divider and a foot band. filled takes that layout, sets each named
 * value from the record and sets the foot from the print moment. prepared hands the filled
 * template to Report::prepare. Because design and filled both walk kRows, a row added there gets
 * its box, label and value together.
 */
#include "lists/appointmentsheet.h"

#include "lists/look.h"

namespace AppointmentSheet {

namespace {

using R = AppointmentRecord;
using Report::mmRect;
using Report::Object;
using Report::ObjectKind;

// What a row shows: a field of the card, the time, or whether the appointment was done.
enum class Value { Field, Time, Done };

struct Row
{
    const char *label;  // UTF-8
    // This name is how filled finds the object that design made, so the two must match; a mismatch
    // trips the assertion in filled.
    const char *object; // the value's object, filled by name
    Value value;
    // Time and Done rows keep this default, which valueOf never reads for them.
    R::Field field = R::Data;
};

constexpr Row kRows[] = {
    {"Data appuntamento:", "txtData", Value::Field, R::Data},
    {"Ora:", "txtOra", Value::Time},
    {"Tipologia:", "txtTipologia", Value::Field, R::Tipologia},
    {"Causale:", "txtCausale", Value::Field, R::Causale},
    {"Dettagli:", "txtDettagli", Value::Field, R::Dettagli},
    {"Persona / Ditta:", "txtContatto", Value::Field, R::Contatto},
    {"Telefono:", "txtTel", Value::Field, R::Tel},
    {"Cellulare:", "txtCel", Value::Field, R::Cel},
    {"E-mail:", "txtEmail", Value::Field, R::Email},
    {"Luogo:", "txtLuogo", Value::Field, R::Luogo},
    {"Importo:", "txtImporto", Value::Field, R::Importo},
    {"Note:", "txtNote", Value::Field, R::Note},
    {"Impegno assolto:", "txtOttemperata", Value::Done},
};
constexpr int kRowCount = int(std::size(kRows));

// Millimetres inside the margins.
constexpr double kLeft = 1, kWidth = 188;
// Rows sit 5 mm apart but are 4.6 mm high, which leaves a 0.4 mm gap between their frames.
constexpr double kFirstRowTop = 7, kRowPitch = 5, kRowHeight = 4.6;
constexpr double kLabelLeft = 2, kLabelWidth = 37.8;
// The divider falls between the end of the labels at 39.8 mm (2 + 37.8) and the start of the
// values at 44 mm.
constexpr double kLineLeft = 42;
constexpr double kValueLeft = 44, kValueWidth = 144;
constexpr double kBandHeight = 5.8, kFootTop = 76;

const QString kArial = QStringLiteral("Arial");

QString rowName(const char *prefix, int k)
{
    // The row number is padded to two digits, so row 3 becomes "shpRiga03".
    return QLatin1String(prefix) + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
}

QString valueOf(const R &card, const Row &row)
{
    switch (row.value) {
    case Value::Field:
        return card.value(row.field);
    case Value::Time:
        // Hour and minute are joined as stored, untrimmed: "09" and "30" give "09:30".
        return card.value(R::Ore) + u':' + card.value(R::Minuti);
    case Value::Done:
        // Only a stored value exactly equal to YesNo::Yes shows as done; any other value, empty
        // included, shows as not done.
        return YesNo::text(card.view(R::Ottemperata) == YesNo::Yes);
    }
    return {};
}

} // namespace

Report::Template design()
{
    const QPageLayout page = Report::pageLayout(QPageSize::A4, QPageLayout::Portrait, 10);
    std::vector<Object> objects;
    objects.push_back(Object{.name = QStringLiteral("txtTitolo"),
                             .rect = mmRect(kLeft, 1, kWidth, kBandHeight),
                             .lines = {QStringLiteral("SCHEDA INFORMATIVA APPUNTAMENTO")},
                             .font = {kArial, 9},
                             .fill = Look::kLightSteelBlue,
                             .alignment = Qt::AlignCenter});
    for (int i = 0; i < kRowCount; ++i) {
        const double top = kFirstRowTop + i * kRowPitch;
        objects.push_back(Object{.name = rowName("shpRiga", i + 1),
                                 .kind = ObjectKind::Box,
                                 .rect = mmRect(kLeft, top, kWidth, kRowHeight),
                                 .frameColor = Qt::black});
        objects.push_back(Object{.name = rowName("lblRiga", i + 1),
                                 .rect = mmRect(kLabelLeft, top, kLabelWidth, kRowHeight),
                                 .lines = {QString::fromUtf8(kRows[i].label)},
                                 .font = {kArial, 7},
                                 .alignment = Qt::AlignLeft | Qt::AlignVCenter});
        // The value object starts without lines; filled sets its text later by name.
        objects.push_back(Object{.name = QLatin1String(kRows[i].object),
                                 .rect = mmRect(kValueLeft, top, kValueWidth, kRowHeight),
                                 .font = {kArial, 7},
                                 .alignment = Qt::AlignLeft | Qt::AlignVCenter});
    }
    // With 13 rows the last one ends at 7 + 12·5 + 4.6 = 71.6 mm, so the divider is 64.6 mm long
    // and stays above the foot at 76 mm.
    const double rowsBottom = kFirstRowTop + (kRowCount - 1) * kRowPitch + kRowHeight;
    objects.push_back(Object{.name = QStringLiteral("linSepara"),
                             .kind = ObjectKind::Line,
                             .rect = mmRect(kLineLeft, kFirstRowTop, 0, rowsBottom - kFirstRowTop)});
    objects.push_back(Object{.name = QStringLiteral("txtCalce"),
                             .rect = mmRect(kLeft, kFootTop, kWidth, kBandHeight),
                             .lines = {QStringLiteral("Data e ora stampa")},
                             .font = {kArial, 8},
                             .fill = Look::kGold,
                             .alignment = Qt::AlignCenter});
    return Report::Template{
        kName, page, {Report::sheetBand(QStringLiteral("Pagina"), page, std::move(objects))}};
}

Report::Template filled(const AppointmentRecord &card, const QDateTime &moment)
{
    Report::Template sheet = design();
    sheet.page.setOrientation(QPageLayout::Portrait);
    for (const Row &row : kRows) {
        // One line each: the texts are set as they are, not split.
        const bool found = sheet.setLines(QLatin1String(row.object), {valueOf(card, row)});
        Q_ASSERT(found);
        // Q_ASSERT disappears in release builds, where `found` would otherwise be unused.
        Q_UNUSED(found);
    }
    const bool found = sheet.setLines(QStringLiteral("txtCalce"), {Report::printedAtText(moment)});
    Q_ASSERT(found);
    Q_UNUSED(found);
    return sheet;
}

Report::PreparedReport prepared(const AppointmentRecord &card, const QDateTime &moment)
{
    // The print moment's date is handed to Report::prepare together with the filled template.
    return Report::prepare(filled(card, moment), moment.date());
}

} // namespace AppointmentSheet
