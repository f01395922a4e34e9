#pragma once

#include "agenda/packedlines.h"
#include "storage/storageresult.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <functional>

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

} // namespace LineScan
