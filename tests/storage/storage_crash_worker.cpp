// Appends and rewrites records of one archive for tst_storage_crash until it is killed.
// Usage: storage_crash_worker PATH FIRST_SEQUENCE SEED [batch]
// Prints "ready", then two lines per action, each flushed at once: before the archive call what it is about
// to write ("+ A SEQUENCE" for an append, "+ U NUMBER SEQUENCE" for a rewrite), and after the call returned
// that it is done ("A NUMBER SEQUENCE", "U NUMBER SEQUENCE"). Record contents are
// WorkerRecord::make(kind, sequence) with kind 1 for appends and 2 for rewrites; sequences count up from
// FIRST_SEQUENCE, one per action.

#include "storage/appointmentrecord.h"
#include "storage/recordarchive.h"
#include "workerrecord.h"

#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char **argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s PATH FIRST_SEQUENCE SEED [batch]\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    quint32 sequence = quint32(std::strtoul(argv[2], nullptr, 10));
    std::mt19937 random(quint32(std::strtoul(argv[3], nullptr, 10)));

    constexpr int Size = AppointmentRecord::Size;
    const StorageResult<qint64> counted = RecordArchive::countRecords(path, Size);
    if (!counted) {
        std::fprintf(stderr, "count failed: %s\n", qPrintable(counted.status().toString()));
        return 1;
    }
    qint64 records = counted.value();
    std::printf("ready\n");
    std::fflush(stdout);

    // With "batch": appends batches of records as an import does (one lock, one sync), each record's
    // sequence its 0-based place in the archive, and reports "B FIRST_NUMBER COUNT" after each.
    if (argc == 5) {
        constexpr int Batch = 4000; // about 5 MB: two writes and a sync
        for (int action = 0; action < 1000; ++action) {
            QByteArray records;
            for (int k = 0; k < Batch; ++k)
                records +=
                    WorkerRecord::make(3, quint32(counted.value()) + quint32(action * Batch + k), Size);
            qint64 written = 0;
            const StorageResult<qint64> first = RecordArchive::appendRecords(path, Size, records, &written);
            if (!first) {
                std::fprintf(stderr, "batch failed: %s\n", qPrintable(first.status().toString()));
                return 1;
            }
            std::printf("B %lld %d\n", qlonglong(first.value()), Batch);
            std::fflush(stdout);
        }
        return 0;
    }

    // Bounded, so a worker the test forgot to kill ends by itself.
    for (int action = 0; action < 100000; ++action, ++sequence) {
        if (records > 0 && random() % 3 == 0) {
            const qint64 number = 1 + qint64(random() % quint64(records));
            std::printf("+ U %lld %u\n", qlonglong(number), sequence);
            std::fflush(stdout);
            const StorageStatus status =
                RecordArchive::updateRecord(path, Size, number, WorkerRecord::make(2, sequence, Size));
            if (!status) {
                std::fprintf(stderr, "rewrite failed: %s\n", qPrintable(status.toString()));
                return 1;
            }
            std::printf("U %lld %u\n", qlonglong(number), sequence);
        } else {
            std::printf("+ A %u\n", sequence);
            std::fflush(stdout);
            const StorageResult<qint64> number =
                RecordArchive::appendRecord(path, Size, WorkerRecord::make(1, sequence, Size));
            if (!number) {
                std::fprintf(stderr, "append failed: %s\n", qPrintable(number.status().toString()));
                return 1;
            }
            records = number.value();
            std::printf("A %lld %u\n", qlonglong(records), sequence);
        }
        std::fflush(stdout);
    }
    return 0;
}
