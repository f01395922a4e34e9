#include "storage/appointmentrecord.h"
#include "workerrecord.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

constexpr int Workers = 4;
constexpr int RecordsPerWorker = 250;
constexpr int Size = AppointmentRecord::Size;
// Between reading the count and writing: harmless under the lock, a certain collision without.
constexpr int PauseMs = 2;

struct Tally
{
    qint64 fileSize = 0;
    int torn = 0;       // records that are no worker's record
    int duplicates = 0; // (worker, sequence) seen more than once
    int missing = 0;    // (worker, sequence) never seen
};

Tally tally(const QByteArray &bytes)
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
    for (quint32 w = 0; w < Workers; ++w) {
        for (quint32 s = 0; s < RecordsPerWorker; ++s) {
            if (!seen.contains((quint64(w) << 32) | s))
                ++t.missing;
        }
    }
    return t;
}

} // namespace

class TestStorageConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void appendsFromManyProcessesLoseNothing_data();
    void appendsFromManyProcessesLoseNothing();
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
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("agenda.dat"));

    std::vector<std::unique_ptr<QProcess>> workers;
    for (int w = 0; w < Workers; ++w) {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(WORKER_PATH),
                       {path, QString::number(w), QString::number(RecordsPerWorker),
                        locking ? QStringLiteral("lock") : QStringLiteral("nolock"),
                        QString::number(PauseMs)});
        QVERIFY2(process->waitForStarted(10000), qPrintable(process->errorString()));
        workers.push_back(std::move(process));
    }
    // Everyone is waiting at the start line before anyone appends.
    for (auto &process : workers) {
        while (!process->canReadLine())
            QVERIFY2(process->waitForReadyRead(10000), "worker never got ready");
        QCOMPARE(process->readLine().trimmed(), QByteArray("ready"));
    }
    QElapsedTimer timer;
    timer.start();
    // QProcess only writes from its own wait calls: flush each one now, or the workers would
    // start one after another as each earlier one is waited for.
    for (auto &process : workers)
        process->write("go\n");
    for (auto &process : workers) {
        QVERIFY(process->waitForBytesWritten(10000));
        process->closeWriteChannel();
    }
    for (auto &process : workers) {
        QVERIFY2(process->waitForFinished(120000), "worker did not finish");
        QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
                 process->readAllStandardError().constData());
    }
    qInfo("%d workers appended %d records each in %lld ms", Workers, RecordsPerWorker, timer.elapsed());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Tally t = tally(file.readAll());
    const QByteArray summary =
        QStringLiteral("size %1 bytes (%2 records), torn %3, duplicated %4, missing %5")
            .arg(t.fileSize)
            .arg(double(t.fileSize) / Size)
            .arg(t.torn)
            .arg(t.duplicates)
            .arg(t.missing)
            .toUtf8();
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

QTEST_GUILESS_MAIN(TestStorageConcurrency)
#include "tst_storage_concurrency.moc"
