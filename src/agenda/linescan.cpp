#include "agenda/linescan.h"

#include "app/testing.h"
#include "app/timing.h"
#include "storage/recordarchive.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace LineScan {

namespace {
std::atomic<int> g_lineThreads{0};
} // namespace

void setThreadsForTests(int threads)
{
    g_lineThreads = threads;
}

StorageStatus collect(const QString &archive, int recordSize, const RawLineMaker &make, PackedLines *lines)
{
    ScopedTiming timing("list lines", archive);
    struct Chunk
    {
        qsizetype number;
        QByteArray records;
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Chunk> queue;
    std::vector<QByteArray> spare;    // buffers handed back for the next reads
    std::vector<PackedLines> results; // by chunk number, so the file order survives
    bool reading = true;
    constexpr std::size_t kMaxQueued = 8; // bounds the memory held by chunks read ahead

    auto makeLines = [&](const QByteArray &records, int worker) {
        PackedLines made;
        made.reserve(records.size() / recordSize);
        for (qsizetype at = 0; at + recordSize <= records.size(); at += recordSize)
            make(QByteArrayView(records.constData() + at, recordSize), worker, made);
        return made;
    };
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
            PackedLines made = makeLines(chunk.records, worker);
            std::lock_guard lock(mutex);
            results[size_t(chunk.number)] = std::move(made);
            spare.push_back(std::move(chunk.records));
        }
    };
    std::optional<std::thread> helper;
    if (g_lineThreads != 1 && std::thread::hardware_concurrency() > 1)
        helper.emplace(work, 1);

    qsizetype chunks = 0;
    const StorageStatus status =
        RecordArchive::scanChunks(archive, recordSize, [&](qint64, QByteArray &records) {
            if (!helper) { // a machine with one processor: chunks are turned into lines here
                results.push_back(makeLines(records, 0));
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
    qsizetype made = 0;
    for (PackedLines &part : results) {
        made += part.size();
        lines->append(std::move(part));
    }
    timing.setCount(made, "lines");
    return status;
}

} // namespace LineScan
