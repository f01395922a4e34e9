/*
 * Turns every fixed-size record of an archive into packed list lines through collectParts,
 * appending the parts in the order collectParts hands them over and timing the whole scan. A test
 * can force a scan onto one thread through the shared atomic thread count.
 */
#include "lists/linescan.h"

#include "base/testing.h"
#include "base/timing.h"
#include "storage/recordarchive.h"

#include <atomic>
#include <thread>

namespace LineScan {

namespace {
std::atomic<int> g_lineThreads{0};
} // namespace

void setThreadsForTests(int threads)
{
    g_lineThreads = threads;
}

bool useHelperThread()
{
    // A count of 0, the default, leaves the choice to the machine; hardware_concurrency() returns
    // 0 when it cannot tell, which also means no helper.
    return g_lineThreads != 1 && std::thread::hardware_concurrency() > 1;
}

StorageStatus collect(const QString &archive, int recordSize, const RawLineMaker &make, PackedLines *lines)
{
    ScopedTiming timing("list lines", archive);
    qsizetype made = 0;
    const StorageStatus status = collectParts<PackedLines>(
        archive, recordSize,
        [&](const QByteArray &records, int worker) {
            PackedLines part;
            part.reserve(records.size() / recordSize);
            // A trailing piece shorter than recordSize is skipped, and the reserve above holds
            // exactly the whole records.
            for (qsizetype at = 0; at + recordSize <= records.size(); at += recordSize)
                make(QByteArrayView(records.constData() + at, recordSize), worker, part);
            return part;
        },
        [&](PackedLines &&part) {
            made += part.size();
            lines->append(std::move(part));
        });
    // The count is the number of lines, which can differ from the number of records, since a maker
    // may append any number per record.
    timing.setCount(made, "lines");
    return status;
}

} // namespace LineScan
