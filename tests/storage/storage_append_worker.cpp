// Appends records to one archive for tst_storage_concurrency, as one more copy of the program.
// Usage: storage_append_worker PATH WORKER COUNT lock|nolock PAUSE_MS [SYNC_MS]
// Prints "ready", waits for a line on standard input so all workers start together, then appends.
// Without SYNC_MS a writer waits as long as it takes and any failure ends the worker. With SYNC_MS every
// sync takes that much longer (a slow disk) and the lock timeout is the program's own: appends that end
// Busy are counted, and the worker prints "busy N longest MS" (MS: the longest append, waiting included).

#include "base/testing.h"
#include "storage/appointmentrecord.h"
#include "storage/recordarchive.h"
#include "storage/recordfile.h"
#include "workerrecord.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6 && args.size() != 7) {
        std::fprintf(stderr, "usage: %s PATH WORKER COUNT lock|nolock PAUSE_MS [SYNC_MS]\n", argv[0]);
        return 2;
    }
    const QString path = args[1];
    const quint32 worker = args[2].toUInt();
    const quint32 count = args[3].toUInt();
    const bool slowDisk = args.size() == 7;
    RecordLocking::setEnabledForTests(args[4] == QLatin1String("lock"));
    RecordArchive::setAppendPauseForTests(std::chrono::milliseconds(args[5].toInt()));
    if (slowDisk)
        FileSync::setDataSyncDelayForTests(std::chrono::milliseconds(args[6].toInt()));
    else
        // A writer may queue behind all the others; the test is about correctness, not waiting.
        RecordLocking::setTimeoutForTests(std::chrono::seconds(60));

    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);

    constexpr int Size = AppointmentRecord::Size;
    int busy = 0;
    qint64 longest = 0;
    QElapsedTimer timer;
    for (quint32 sequence = 0; sequence < count; ++sequence) {
        timer.start();
        const StorageResult<qint64> number =
            RecordArchive::appendRecord(path, Size, WorkerRecord::make(worker, sequence, Size));
        longest = std::max(longest, timer.elapsed());
        if (slowDisk && number.error() == StorageError::Busy) {
            ++busy;
            continue;
        }
        if (!number) {
            std::fprintf(stderr, "worker %u: append %u failed: %s\n", worker, sequence,
                         qPrintable(number.status().toString()));
            return 1;
        }
    }
    if (slowDisk)
        std::printf("busy %d longest %lld\n", busy, longest);
    return 0;
}
