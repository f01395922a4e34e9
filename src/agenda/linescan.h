#pragma once

#include "agenda/packedlines.h"
#include "app/text.h"
#include "storage/recordarchive.h"
#include "storage/storageresult.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <functional>
#include <optional>

// The lines of the lists, made from one chunked scan of an archive with a second thread where the
// machine has one: the lists must stay quick on big archives.
namespace LineScan {

// Makes the list lines of one raw record and appends them to `out`. `worker` is 0 or 1, one per thread
// at a time, so a maker can keep a scratch record for each; it may read shared data but change nothing
// shared.
using RawLineMaker = std::function<void(QByteArrayView raw, int worker, PackedLines &out)>;

// The lines of every record of an archive, in file order. On a failure, the lines of the records read
// before it are kept.
StorageStatus collect(const QString &archive, int recordSize, const RawLineMaker &make, PackedLines *lines);

// The same with a scratch record for each thread: `make` decodes what it needs into it.
template <class Record>
using LineMaker = std::function<void(QByteArrayView raw, Record &scratch, PackedLines &out)>;

template <class Record>
StorageStatus collectRecords(const QString &archive, const LineMaker<Record> &make, PackedLines *lines)
{
    std::array<Record, 2> scratch;
    return collect(
        archive, Record::Size,
        [&](QByteArrayView raw, int worker, PackedLines &out) { make(raw, scratch[worker], out); }, lines);
}

// A record a list found for its opener, and its 1-based number.
template <class Record> struct FoundRecord
{
    qint64 number = 0;
    Record record;
};

// What a double click on a list line finds, and how reading the archive went. When the archive fails
// partway, the last match read before the failure is kept.
template <class Record> struct [[nodiscard]] RecordLookup
{
    StorageStatus status;
    std::optional<FoundRecord<Record>> found;
};

// The record whose list line is `line`, compared without the blanks at its ends; when several records
// give the same line, the last of them in the archive wins. `matches(raw, scratch, wanted)` decodes
// what it needs into the scratch record and tells whether its line, trimmed, is `wanted`.
template <class Record, class Matches>
RecordLookup<Record> lookupRecordLine(const QString &archive, const QString &line, Matches &&matches)
{
    const QStringView wanted = Text::trimmedView(line);
    qint64 found = -1;
    QByteArray foundBytes;
    Record scratch;
    RecordLookup<Record> result;
    result.status = RecordArchive::scan(archive, Record::Size, [&](qint64 index, QByteArrayView raw) {
        if (matches(raw, scratch, wanted)) {
            found = index;
            foundBytes = raw.toByteArray();
        }
        return true;
    });
    if (found >= 0)
        result.found = FoundRecord<Record>{found + 1, Record::decode(foundBytes)};
    return result;
}

} // namespace LineScan
