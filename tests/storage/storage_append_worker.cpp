// Appends records to one archive for tst_storage_concurrency, as one more copy of the program.
// Usage: storage_append_worker PATH WORKER COUNT lock|nolock PAUSE_MS
// Prints "ready", waits for a line on standard input so all workers start together, then appends.

#include "app/testing.h"
#include "storage/appointmentrecord.h"
#include "storage/recordarchive.h"
#include "storage/recordfile.h"
#include "workerrecord.h"

#include <QCoreApplication>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: %s PATH WORKER COUNT lock|nolock PAUSE_MS\n", argv[0]);
        return 2;
    }
    const QString path = args[1];
    const quint32 worker = args[2].toUInt();
    const quint32 count = args[3].toUInt();
    RecordLocking::setEnabledForTests(args[4] == QLatin1String("lock"));
    // A writer may queue behind all the others; the test is about correctness, not waiting.
    RecordLocking::setTimeoutForTests(std::chrono::seconds(60));
    RecordArchive::setAppendPauseForTests(std::chrono::milliseconds(args[5].toInt()));

    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);

    constexpr int Size = AppointmentRecord::Size;
    for (quint32 sequence = 0; sequence < count; ++sequence) {
        const StorageResult<qint64> number =
            RecordArchive::appendRecord(path, Size, WorkerRecord::make(worker, sequence, Size));
        if (!number) {
            std::fprintf(stderr, "worker %u: append %u failed: %s\n", worker, sequence,
                         qPrintable(number.status().toString()));
            return 1;
        }
    }
    return 0;
}
