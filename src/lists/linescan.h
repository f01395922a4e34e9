#pragma once

#include "base/storageresult.h"
#include "base/text.h"
#include "lists/packedlines.h"
#include "storage/recordarchive.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The lines of the lists, made from one chunked scan of an archive with a second thread where the
// machine has one: the lists must stay quick on big archives.
namespace LineScan {

// Whether scans share their work with a second thread: where the machine has more than one processor,
// unless a test asked for one thread.
bool useHelperThread();

// One chunked scan of an archive whose chunks of whole records are turned into parts (lines, rows) by
// `makePart(records, worker)`, on this thread and a helper where there is one; `worker` is 0 or 1, one per
// thread at a time. The parts are handed to `take`, on this thread, in file order, after the scan. On a
// failure the parts of the records read before it are handed over.
template <class Part>
StorageStatus collectParts(const QString &archive, int recordSize,
                           const std::function<Part(const QByteArray &records, int worker)> &makePart,
                           const std::function<void(Part &&part)> &take)
{
    struct Chunk
    {
        qsizetype number;
        QByteArray records;
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Chunk> queue;
    std::vector<QByteArray> spare;            // buffers handed back for the next reads
    std::vector<std::optional<Part>> results; // by chunk number, so the file order survives
    bool reading = true;
    constexpr std::size_t kMaxQueued = 8; // bounds the memory held by chunks read ahead

    // Worker 1 is the helper thread; worker 0 is this one, which reads and then helps.
    auto work = [&](int worker) {
        for (;;) {
            Chunk chunk;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return !queue.empty() || !reading; });
                if (queue.empty())
                    return;
                chunk = std::move(queue.front());
                queue.pop_front();
            }
            changed.notify_all();
            Part made = makePart(chunk.records, worker);
            std::lock_guard lock(mutex);
            results[std::size_t(chunk.number)] = std::move(made);
            spare.push_back(std::move(chunk.records));
        }
    };
    std::optional<std::thread> helper;
    if (useHelperThread())
        helper.emplace(work, 1);

    qsizetype chunks = 0;
    const StorageStatus status =
        RecordArchive::scanChunks(archive, recordSize, [&](qint64, QByteArray &records) {
            if (!helper) { // a machine with one processor: chunks are turned into parts here
                results.emplace_back(makePart(records, 0));
                return true;
            }
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return queue.size() < kMaxQueued; });
            results.emplace_back();
            queue.push_back({chunks++, std::move(records)});
            records = QByteArray();
            if (!spare.empty()) {
                records = std::move(spare.back());
                spare.pop_back();
            }
            lock.unlock();
            changed.notify_all();
            return true;
        });
    {
        std::lock_guard lock(mutex);
        reading = false;
    }
    changed.notify_all();
    work(0); // this thread helps with what is left
    if (helper)
        helper->join();
    for (std::optional<Part> &part : results)
        take(std::move(*part));
    return status;
}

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
