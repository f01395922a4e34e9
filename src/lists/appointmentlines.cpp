/*
 * Decides which appointment records go into the agenda and status lists, and writes their
 * fixed-column lines. Every list scan goes through collectLines, which hands each raw record to a
 * LineMaker. The maker decodes only the fields it needs into a scratch record, tests it with
 * isImminent or inStatus, and appends an agenda or summary line. The imminent list is then
 * reordered by LineOrder::byCode, while the status lists keep file order. lookupSummaryLine works
 * the other way: it rebuilds each record's summary line to find the record a list shows.
 */
#include "lists/appointmentlines.h"

#include "base/environment.h"
#include "base/text.h"
#include "lists/lineorder.h"
#include "lists/linewriter.h"
#include "storage/appointmentarchive.h"

namespace AppointmentLines {

using R = AppointmentRecord;

std::optional<int> readWholeNumber(QStringView text)
{
    text = text.trimmed();
    // At most nine digits stay below 2,147,483,647, so this direct conversion cannot overflow an
    // int.
    if (Text::isAsciiDigits(text) && text.size() <= 9)
        return Text::asciiDigitsValue(text); // the usual case, quickly
    // Signed or longer text, such as "-2" or "+12", goes to toInt; text it rejects, including a
    // value past the int range, gives nullopt.
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<bool> isImminent(const AppointmentRecord &record, const QDate &today)
{
    const std::optional<QDate> date = Formats::readDate(record.view(R::Data));
    const std::optional<int> days = readWholeNumber(record.view(R::Avviso));
    if (!date || !days)
        return std::nullopt;
    // Past dates still pass the date test, so an undone appointment stays imminent after its day
    // until it is marked "No" no longer. With 3 warning days it becomes imminent three days before
    // its date.
    return date->addDays(-*days) <= today && record.view(R::Ottemperata) == YesNo::No;
}

std::optional<bool> inStatus(Status status, const AppointmentRecord &record, const QDate &today)
{
    const QStringView done = record.view(R::Ottemperata);
    switch (status) {
    case Status::ToDo:
        return done == YesNo::No;
    case Status::Done:
        return done == YesNo::Yes;
    case Status::Overdue: {
        const std::optional<QDate> date = Formats::readDate(record.view(R::Data));
        if (!date)
            return std::nullopt;
        // The comparison is strict, so an appointment due today is to do but not yet overdue.
        return *date < today && done == YesNo::No;
    }
    }
    // Reached only for a Status value outside the enum.
    return false;
}

// The appointment code: year, month and day of the date, hour and minute, trimmed as a whole.
void writeAppointmentCode(const AppointmentRecord &record, LineWriter &line)
{
    // Trimming the date first keeps the positions 6, 3 and 0 on year, month and day even when the
    // field is padded.
    const QStringView date = Text::trimmedView(record.view(R::Data));
    const QStringView hour = record.view(R::Ore);
    const QStringView minute = record.view(R::Minuti);
    // The usual record, ten characters of date and two each of hour and minute with nothing to trim,
    // takes its twelve characters in one piece: the lists write a code for every record.
    if (date.size() == 10 && hour.size() == 2 && minute.size() == 2 && date[6] > u' ' && hour[0] > u' ' &&
        hour[1] > u' ' && minute[0] > u' ' && minute[1] > u' ') {
        // The characters are laid out as dd/mm/yyyy: 6-9 are the year, 3-4 the month and 0-1 the
        // day. The space checks make this give exactly what the slow path's per-piece and whole
        // trims would.
        const char16_t code[12] = {date[6].unicode(), date[7].unicode(),   date[8].unicode(),
                                   date[9].unicode(), date[3].unicode(),   date[4].unicode(),
                                   date[0].unicode(), date[1].unicode(),   hour[0].unicode(),
                                   hour[1].unicode(), minute[0].unicode(), minute[1].unicode()};
        line.literal(QStringView(code, 12));
        return;
    }
    // mid() shortens the pieces of a short date rather than failing. Hour and minute are trimmed
    // each, so an hour of " 9" yields an 11-character code.
    LineWriter pieces;
    pieces.literal(date.mid(6, 4));
    pieces.literal(date.mid(3, 2));
    pieces.literal(date.mid(0, 2));
    pieces.trimmed(record.view(R::Ore));
    pieces.trimmed(record.view(R::Minuti));
    line.trimmed(pieces.view());
}

QString appointmentCode(const AppointmentRecord &record)
{
    LineWriter code;
    writeAppointmentCode(record, code);
    return code.text();
}

namespace {
// Both list lines end with the contact, cut to 30 characters, and the whole mobile number.
void writeContactColumns(const AppointmentRecord &record, LineWriter &line)
{
    // Padding or cutting the contact to 30 keeps the mobile number at a fixed column. The number
    // comes last and is only trimmed, so it is never cut.
    line.literal(u"  Contatto: ");
    line.padCut(record.view(R::Contatto), 30);
    line.literal(u" Cel. ");
    line.trimmed(record.view(R::Cel));
}

void writeAgendaLine(const AppointmentRecord &record, LineWriter &line)
{
    line.literal(u"ID: ");
    writeAppointmentCode(record, line);
    line.literal(u"  Data: ");
    line.padCut(record.view(R::Data), 10);
    line.literal(u"  Ora: ");
    line.padCut(record.view(R::Ora), 5);
    line.literal(u"  ");
    line.padCut(record.view(R::Causale), 45);
    writeContactColumns(record, line);
}

void writeSummaryLine(const AppointmentRecord &record, LineWriter &line)
{
    line.literal(u"Data: ");
    line.padCut(record.view(R::Data), 10);
    line.literal(u"  Ora: ");
    line.padCut(record.view(R::Ora), 5);
    line.literal(u"  Causale: ");
    // The 54 characters here match the agenda line's "ID: " and its 12-character code. Both lines
    // reach the contact column at 93 characters: 4+12+8+10+7+5+2+45 against 6+10+7+5+11+54.
    line.padCut(record.view(R::Causale), 54);
    writeContactColumns(record, line);
}
} // namespace

QString agendaLine(const AppointmentRecord &record)
{
    LineWriter line;
    writeAgendaLine(record, line);
    return line.text();
}

QString summaryLine(const AppointmentRecord &record)
{
    LineWriter line;
    writeSummaryLine(record, line);
    return line.text();
}

// Writes into the packed lines from the writer's view, without building a QString per line.
void appendAgendaLine(const AppointmentRecord &record, PackedLines &out)
{
    LineWriter line;
    writeAgendaLine(record, line);
    out.append(line.view());
}

void appendSummaryLine(const AppointmentRecord &record, PackedLines &out)
{
    LineWriter line;
    writeSummaryLine(record, line);
    out.append(line.view());
}

StorageStatus collectLines(const QString &archive, const LineMaker &make, PackedLines *lines)
{
    return LineScan::collectRecords<AppointmentRecord>(archive, make, lines);
}

StorageStatus imminent(const QString &folder, const QDate &today, PackedLines *lines)
{
    PackedLines found;
    const StorageStatus status = collectLines(
        AppointmentArchive(folder).path(),
        [today](QByteArrayView raw, R &record, PackedLines &out) {
            // Data, Avviso and Ottemperata serve the imminence test; the other fields are the ones
            // writeAgendaLine prints.
            R::decodeFieldsInto(raw,
                                {R::Data, R::Ore, R::Minuti, R::Ora, R::Avviso, R::Causale, R::Contatto,
                                 R::Cel, R::Ottemperata},
                                record);
            if (isImminent(record, today).value_or(false))
                appendAgendaLine(record, out);
        },
        &found);
    // On a failure `*lines` is left as it was and the partial lines are dropped. Only a complete
    // scan is sorted and stored.
    if (!status)
        return status;
    *lines = found.reordered(LineOrder::byCode(found));
    return {};
}

namespace {
// The fields printed by the summary line, plus Ottemperata and Data, which inStatus reads for
// every status.
constexpr std::initializer_list<R::Field> kSummaryLineFields = {R::Data,     R::Ora, R::Causale,
                                                                R::Contatto, R::Cel, R::Ottemperata};
}

StorageStatus summaryLines(const QString &folder,
                           const std::function<std::optional<bool>(const AppointmentRecord &)> &selects,
                           PackedLines *lines, bool allFields)
{
    return collectLines(
        AppointmentArchive(folder).path(),
        [&](QByteArrayView raw, R &record, PackedLines &out) {
            // A full decode lets selectors read fields that the summary line does not print.
            if (allFields)
                R::decodeInto(raw, record);
            else
                R::decodeFieldsInto(raw, kSummaryLineFields, record);
            // A nullopt from the selector, such as an unreadable date in the overdue check, counts
            // as not selected.
            if (selects(record).value_or(false))
                appendSummaryLine(record, out);
        },
        lines);
}

StorageStatus statusLines(const QString &folder, Status status, const QDate &today, PackedLines *lines)
{
    return summaryLines(
        folder, [&](const R &record) { return inStatus(status, record, today); }, lines);
}

LineLookup lookupSummaryLine(const QString &folder, const QString &line)
{
    return LineScan::lookupRecordLine<R>(AppointmentArchive(folder).path(), line,
                                         [](QByteArrayView raw, R &record, QStringView wanted) {
                                             R::decodeFieldsInto(raw, kSummaryLineFields, record);
                                             // The rebuilt line is trimmed before comparing, so
                                             // trailing padding does not matter. Records that
                                             // produce identical summary lines cannot be told
                                             // apart by this test.
                                             return Text::trimmedView(summaryLine(record)) == wanted;
                                         });
}

} // namespace AppointmentLines
