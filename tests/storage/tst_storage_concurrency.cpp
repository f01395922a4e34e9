#include "storage/appointmentrecord.h"
#include "workerrecord.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int Size = AppointmentRecord::Size;

struct Tally
{
    qint64 fileSize = 0;
    int torn = 0;       // records that are no worker's record
    int duplicates = 0; // (worker, sequence) seen more than once
    int missing = 0;    // (worker, sequence) never seen
};

Tally tally(const QByteArray &bytes, int workers, int recordsPerWorker)
{
    Tally t;
    t.fileSize = bytes.size();
    QSet<quint64> seen;
    for (qsizetype offset = 0; offset + Size <= bytes.size(); offset += Size) {
        quint32 worker = 0;
        quint32 sequence = 0;
        if (!WorkerRecord::parse(QByteArrayView(bytes).sliced(offset, Size), &worker, &sequence)) {
            ++t.torn;
            continue;
        }
        const quint64 key = (quint64(worker) << 32) | sequence;
        if (seen.contains(key))
            ++t.duplicates;
        seen.insert(key);
    }
    for (quint32 w = 0; w < quint32(workers); ++w) {
        for (quint32 s = 0; s < quint32(recordsPerWorker); ++s) {
            if (!seen.contains((quint64(w) << 32) | s))
                ++t.missing;
        }
    }
    return t;
}

QByteArray describe(const Tally &t)
{
    return QStringLiteral("size %1 bytes (%2 records), torn %3, duplicated %4, missing %5")
        .arg(t.fileSize)
        .arg(double(t.fileSize) / Size)
        .arg(t.torn)
        .arg(t.duplicates)
        .arg(t.missing)
        .toUtf8();
}

// Starts `workers` copies of the append worker on `path` with `arguments` after their number and count,
// lets them go at once and waits for them. Hands back what each printed after "ready". Callers check
// QTest::currentTestFailed() after it.
void runWorkers(const QString &path, int workers, int recordsPerWorker, const QStringList &arguments,
                QList<QByteArray> *outputs = nullptr)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int w = 0; w < workers; ++w) {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(WORKER_PATH),
                       QStringList{path, QString::number(w), QString::number(recordsPerWorker)} + arguments);
        QVERIFY2(process->waitForStarted(10000), qPrintable(process->errorString()));
        processes.push_back(std::move(process));
    }
    // Everyone is waiting at the start line before anyone appends.
    for (auto &process : processes) {
        while (!process->canReadLine())
            QVERIFY2(process->waitForReadyRead(10000), "worker never got ready");
        QCOMPARE(process->readLine().trimmed(), QByteArray("ready"));
    }
    QElapsedTimer timer;
    timer.start();
    // QProcess only writes from its own wait calls: flush each one now, or the workers would
    // start one after another as each earlier one is waited for.
    for (auto &process : processes)
        process->write("go\n");
    for (auto &process : processes) {
        QVERIFY(process->waitForBytesWritten(10000));
        process->closeWriteChannel();
    }
    for (auto &process : processes) {
        QVERIFY2(process->waitForFinished(120000), "worker did not finish");
        QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
                 process->readAllStandardError().constData());
        if (outputs)
            *outputs << process->readAllStandardOutput().trimmed();
    }
    qInfo("%d workers appended %d records each in %lld ms", workers, recordsPerWorker, timer.elapsed());
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestStorageConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void appendsFromManyProcessesLoseNothing_data();
    void appendsFromManyProcessesLoseNothing();
    void slowDiskSavesFromEightCopiesNeverEndBusy();
};

void TestStorageConcurrency::appendsFromManyProcessesLoseNothing_data()
{
    QTest::addColumn<bool>("locking");

    QTest::newRow("locked") << true;
    // The same run with the lock switched off must lose records, or the lock is not what keeps
    // the locked run whole.
    QTest::newRow("unlocked, records are lost") << false;
}

void TestStorageConcurrency::appendsFromManyProcessesLoseNothing()
{
    QFETCH(bool, locking);
    constexpr int Workers = 4;
    constexpr int RecordsPerWorker = 250;
    // Between reading the count and writing: harmless under the lock, a certain collision without.
    constexpr int PauseMs = 2;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("agenda.dat"));

    runWorkers(path, Workers, RecordsPerWorker,
               {locking ? QStringLiteral("lock") : QStringLiteral("nolock"), QString::number(PauseMs)});
    if (QTest::currentTestFailed())
        return;

    const Tally t = tally(readAll(path), Workers, RecordsPerWorker);
    const QByteArray summary = describe(t);
    qInfo("%s", summary.constData());
    if (locking) {
        QCOMPARE(t.fileSize, qint64(Workers) * RecordsPerWorker * Size);
        QCOMPARE(t.torn, 0);
        QCOMPARE(t.duplicates, 0);
        QCOMPARE(t.missing, 0);
    } else {
        QVERIFY2(t.missing + t.torn > 0, summary.constData());
    }
}

// Eight copies save back to back on a disk that takes 20 ms per sync, with the program's own 5 s lock
// timeout: the lock is busy nearly all the time, but each waiter must get its turn well within it.
void TestStorageConcurrency::slowDiskSavesFromEightCopiesNeverEndBusy()
{
    constexpr int Workers = 8;
    constexpr int RecordsPerWorker = 100;
    constexpr int SyncMs = 20;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("agenda.dat"));

    QList<QByteArray> outputs;
    runWorkers(path, Workers, RecordsPerWorker,
               {QStringLiteral("lock"), QStringLiteral("0"), QString::number(SyncMs)}, &outputs);
    if (QTest::currentTestFailed())
        return;

    int busy = 0;
    qint64 longest = 0;
    for (const QByteArray &output : outputs) {
        const QList<QByteArray> words = output.split(' ');
        QVERIFY2(words.size() == 4 && words[0] == "busy" && words[2] == "longest", output.constData());
        busy += words[1].toInt();
        longest = std::max(longest, words[3].toLongLong());
    }
    qInfo("saves that ended busy: %d of %d; longest save, waiting included: %lld ms", busy,
          Workers * RecordsPerWorker, longest);
    const Tally t = tally(readAll(path), Workers, RecordsPerWorker);
    QVERIFY2(t.torn == 0 && t.duplicates == 0 && t.missing == busy, describe(t).constData());
    QCOMPARE(busy, 0);
}

QTEST_GUILESS_MAIN(TestStorageConcurrency)
#include "tst_storage_concurrency.moc"
