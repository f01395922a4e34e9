#include "lists/appointmentexport.h"

#include "base/environment.h"
#include "lists/appointmentlines.h"
#include "lists/lineorder.h"
#include "lists/linescan.h"
#include "lists/packedlines.h"
#include "storage/appointmentarchive.h"
#include "storage/recordarchive.h"

#include <QVarLengthArray>

#include <cstring>

namespace AppointmentExport {

namespace {

// QStringView::mid() for bytes: empty when `from` is past the end, cut at the end.
QByteArrayView mid(QByteArrayView text, qsizetype from, qsizetype length)
{
    if (from >= text.size())
        return {};
    return text.sliced(from, qMin(length, text.size() - from));
}

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && uchar(text.front()) <= 32)
        text = text.sliced(1);
    while (!text.isEmpty() && uchar(text.back()) <= 32)
        text.chop(1);
    return text;
}

QByteArrayView stored(const char *raw, R::Field field)
{
    const FieldDef &def = R::fieldDef(field);
    return ShortText::storedText(raw + def.offset, def.capacity);
}

// The appointment code (AppointmentLines::appointmentCode) from the stored bytes: year, month and day of
// the date, hour and minute, trimmed as a whole.
constexpr qsizetype kCodeBytes = 4 + 2 + 2 + 2 + 2;
void addCode(const char *raw, PackedRows &rows)
{
    const QByteArrayView date = stored(raw, R::Data);
    char code[kCodeBytes];
    qsizetype size = 0;
    for (const QByteArrayView piece :
         {mid(date, 6, 4), mid(date, 3, 2), mid(date, 0, 2), stored(raw, R::Ore), stored(raw, R::Minuti)}) {
        std::memcpy(code + size, piece.data(), std::size_t(piece.size()));
        size += piece.size();
    }
    rows.add(trimmed(QByteArrayView(code, size)));
}

// The rows of the records `selects` takes from their raw bytes, with a scratch record to decode into,
// numbered by their place in the file or among those selected. Runs on two threads: `selects` changes
// nothing shared.
template <class Selects>
StorageStatus collect(std::span<const ExportColumn> columns, bool numberedInFile, const Selects &selects,
                      PackedRows *rows)
{
    const int columnCount = int(columns.size());
    const qsizetype maxBytes = ExportGrid::maxRowBytes<R>(columns, kCodeBytes);
    std::array<R, 2> scratch;
    struct Part
    {
        PackedRows rows;
        qint64 records = 0; // read, selected or not
    };
    PackedRows made(columnCount);
    qint64 recordsBefore = 0;
    const StorageStatus status = LineScan::collectParts<Part>(
        AppointmentArchive().path(), R::Size,
        [&](const QByteArray &records, int worker) {
            Part part{PackedRows(columnCount), records.size() / R::Size};
            for (qsizetype k = 0; k < part.records; ++k) {
                const QByteArrayView raw(records.constData() + k * R::Size, R::Size);
                if (selects(raw, scratch[std::size_t(worker)]))
                    ExportGrid::appendRecord<R>(part.rows, numberedInFile ? k + 1 : part.rows.size() + 1,
                                                maxBytes, raw.data(), columns, addCode);
            }
            return part;
        },
        [&](Part &&part) {
            made.append(std::move(part.rows), numberedInFile ? recordsBefore : made.size());
            recordsBefore += part.records;
        });
    *rows = std::move(made);
    return status;
}

StorageStatus collectSorted(const std::function<bool(QByteArrayView raw, R &scratch)> &selects,
                            PackedRows *rows)
{
    const StorageStatus status = collect(kColumns, false, selects, rows);
    // Cut short, the rows stay in the order they were read.
    if (status)
        sortByCode(*rows);
    return status;
}

} // namespace

StorageStatus collectImminent(const QDate &today, PackedRows *rows)
{
    return collectSorted(
        [&](QByteArrayView raw, R &scratch) {
            R::decodeFieldsInto(raw, {R::Data, R::Avviso, R::Ottemperata}, scratch);
            return AppointmentLines::isImminent(scratch, today).value_or(false);
        },
        rows);
}

StorageStatus collectDay(const QDate &day, PackedRows *rows)
{
    if (!day.isValid()) { // no day chosen: no appointment, not those without a date
        *rows = PackedRows(int(kColumns.size()));
        return {};
    }
    const QByteArray wanted = Formats::dateText(day).toLatin1();
    return collectSorted([&](QByteArrayView raw, R &) { return stored(raw.data(), R::Data) == wanted; },
                         rows);
}

StorageStatus collectMonth(const QDate &month, PackedRows *rows)
{
    if (!month.isValid()) {
        *rows = PackedRows(int(kColumns.size()));
        return {};
    }
    const QByteArray date = Formats::dateText(month).toLatin1();
    const QByteArrayView wantedMonth = mid(date, 3, 2);
    const QByteArrayView wantedYear = mid(date, 6, 4);
    return collectSorted(
        [&](QByteArrayView raw, R &) {
            const QByteArrayView data = stored(raw.data(), R::Data);
            return mid(data, 3, 2) == wantedMonth && mid(data, 6, 4) == wantedYear;
        },
        rows);
}

StorageStatus collectArchive(PackedRows *rows)
{
    return collect(
        kArchiveColumns, true, [](QByteArrayView, R &) { return true; }, rows);
}

void sortByCode(PackedRows &rows)
{
    // The codes alone, as lines, ordered by the lists' one engine: as numbers where they are 12 digits.
    PackedLines codes;
    codes.reserve(rows.size());
    std::vector<LineOrder::CodeKey> keys(std::size_t(rows.size()));
    QVarLengthArray<char16_t, 64> text;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QByteArrayView code = rows.cell(r, kCodeColumn);
        text.resize(code.size());
        Cp1252::decodeInto(code, text.data());
        codes.append(QStringView(text.data(), text.size()));
        keys[std::size_t(r)].code = LineOrder::codeNumber(codes.at(codes.size() - 1));
    }
    rows = rows.reordered(LineOrder::byCode(codes, keys, /*codeEnd=*/12));
}

} // namespace AppointmentExport
