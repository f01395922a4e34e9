#include "storage/appointmentrecord.h"
#include "storage/recordarchive.h"
#include "storage/recordjournal.h"
#include "workerrecord.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <optional>
#include <thread>

// A copy of the program can be killed at any moment. A worker appends and rewrites records and reports
// each one only after the archive call returned; this test kills it at random moments, again and again,
// keeping an exact picture of what the archive must hold: every reported write, and for the write under
// way at each kill, either nothing, all of it, or (for an append) a fragment that the next append covers.
// A rewrite is never seen half done: after each kill the archive is looked at through an action of the
// program, which completes a rewrite the kill cut from its journal. At the end the archive must be that
// picture byte for byte.

namespace {

constexpr int Size = AppointmentRecord::Size;
constexpr quint32 Appended = 1;
constexpr quint32 Rewritten = 2;
// The kill comes this long after the worker said it was ready: a few of its actions at most.
constexpr int MaxKillDelayUs = 8000;
// Every so many lives, the test leaves a fragment of a record at the end of the archive before the worker
// starts, as an append cut by a kill would (the kills themselves rarely manage it).
constexpr int FragmentEvery = 10;

int killsWanted()
{
    bool ok = false;
    const int kills = qEnvironmentVariableIntValue("ORVELLA_STRESS_KILLS", &ok);
    return ok && kills > 0 ? kills : 500;
}

quint32 seed()
{
    bool ok = false;
    const quint32 fixed = quint32(qEnvironmentVariableIntValue("ORVELLA_CRASH_SEED", &ok));
    return ok ? fixed : QRandomGenerator::global()->generate();
}

qint64 fileSize(const QString &path)
{
    return QFileInfo(path).size();
}

// Writes the start of a record right after the last whole record, over any fragment a kill left there, as
// an append cut by a kill does: added after such a fragment, the two could make up a whole record of
// nothing.
bool leaveFragment(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek(file.size() / Size * Size) &&
           file.write(bytes) == bytes.size();
}

QByteArray readRecordBytes(const QString &path, qint64 number)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek((number - 1) * Size))
        return {};
    return file.read(Size);
}

// A worker's line: "+ A SEQ", "+ U NUMBER SEQ" (about to write), "A NUMBER SEQ", "U NUMBER SEQ" (done).
struct Action
{
    bool done = false;
    quint32 kind = 0;
    qint64 number = 0; // 0 for an append not yet done
    quint32 sequence = 0;
};

std::optional<Action> parseLine(const QByteArray &line)
{
    QList<QByteArray> parts = line.split(' ');
    Action action;
    action.done = parts.first() != "+";
    if (!action.done)
        parts.removeFirst();
    if (parts.isEmpty() || (parts.first() != "A" && parts.first() != "U"))
        return std::nullopt;
    action.kind = parts.first() == "A" ? Appended : Rewritten;
    const bool hasNumber = action.done || action.kind == Rewritten;
    if (parts.size() != (hasNumber ? 3 : 2))
        return std::nullopt;
    action.number = hasNumber ? parts[1].toLongLong() : 0;
    action.sequence = parts.last().toUInt();
    return action;
}

} // namespace

class TestStorageCrash : public QObject
{
    Q_OBJECT

private slots:
    void killedWriterLosesNoReportedRecord();
    void killedBatchLeavesWholeRecordsOnly();
};

// An import appends its records as one batch; a kill in the middle of it leaves the records before the cut
// whole and nothing else that counts (a fragment at the end is not a record), and the next batch goes on
// right after them. Every batch reported done is there.
void TestStorageCrash::killedBatchLeavesWholeRecordsOnly()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("agenda.dat"));
    QRandomGenerator random(seed());
    int cutInside = 0;
    for (int life = 0; life < 40; ++life) {
        const qint64 before = fileSize(path) / Size;
        QProcess worker;
        worker.start(
            QStringLiteral(CRASH_WORKER_PATH),
            {path, QStringLiteral("0"), QString::number(random.generate()), QStringLiteral("batch")});
        QVERIFY2(worker.waitForStarted(10000), qPrintable(worker.errorString()));
        while (!worker.canReadLine() && worker.state() == QProcess::Running)
            worker.waitForReadyRead(10000);
        QVERIFY2(worker.readLine() == "ready\n", worker.readAllStandardError().constData());
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(60000)));
        worker.kill();
        QVERIFY(worker.waitForFinished(10000));

        qint64 reported = before;
        for (const QByteArray &line : worker.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() == 3 && words[0] == "B")
                reported = words[1].toLongLong() - 1 + words[2].toLongLong();
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const qint64 whole = bytes.size() / Size;
        QVERIFY2(whole >= reported,
                 qPrintable(QStringLiteral("%1 records reported, %2 whole").arg(reported).arg(whole)));
        cutInside += (whole - before) % 4000 != 0 || bytes.size() % Size != 0;
        for (qint64 k = 0; k < whole; ++k) {
            quint32 worker = 0;
            quint32 sequence = 0;
            QVERIFY2(WorkerRecord::parse(QByteArrayView(bytes).sliced(k * Size, Size), &worker, &sequence) &&
                         worker == 3 && sequence == quint32(k),
                     qPrintable(QStringLiteral("record %1 is not whole").arg(k + 1)));
        }
        // A fresh archive now and then keeps the file small.
        if (whole > 20000)
            QVERIFY(QFile::remove(path));
    }
    qInfo("40 kills, %d of them inside a batch", cutInside);
}

void TestStorageCrash::killedWriterLosesNoReportedRecord()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("agenda.dat"));
    const int lives = killsWanted();
    const quint32 runSeed = seed();
    qInfo("%d kills, seed %u (ORVELLA_CRASH_SEED repeats the choices, not the kill times)", lives, runSeed);
    QRandomGenerator random(runSeed);

    // What the whole records of the archive must be: every reported write, and what the kills let through.
    QByteArray expected;
    quint32 nextSequence = 0;
    int appends = 0;
    int rewrites = 0;
    int doneUnreported = 0;
    int appendsCut = 0;
    int rewritesCut = 0;      // found half written on disk, completed from the journal
    int journalsReplayed = 0; // journals a kill left, which the next action replayed or discarded
    int fragmentsMade = 0;
    const QString journal = RecordJournal::pathFor(path);

    QElapsedTimer timer;
    timer.start();
    for (int life = 0; life < lives; ++life) {
        if (life % FragmentEvery == FragmentEvery / 2) {
            const int length = 1 + int(random.bounded(Size - 1));
            QVERIFY(leaveFragment(path, WorkerRecord::make(Appended, 999999, Size).left(length)));
            ++fragmentsMade;
        }
        const qint64 sizeBefore = fileSize(path);
        QCOMPARE(sizeBefore / Size, expected.size() / Size);

        QProcess worker;
        worker.start(QStringLiteral(CRASH_WORKER_PATH),
                     {path, QString::number(nextSequence), QString::number(random.generate())});
        QVERIFY2(worker.waitForStarted(10000), qPrintable(worker.errorString()));
        while (!worker.canReadLine() && worker.state() == QProcess::Running)
            worker.waitForReadyRead(10000);
        QVERIFY2(worker.readLine() == "ready\n", worker.readAllStandardError().constData());
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(MaxKillDelayUs)));
        worker.kill();
        QVERIFY(worker.waitForFinished(10000));
        QVERIFY2(worker.exitStatus() == QProcess::CrashExit, worker.readAllStandardError().constData());

        // Every line the worker flushed before it died is still in the pipe.
        std::optional<Action> pending;
        const QList<QByteArray> lines = worker.readAllStandardOutput().split('\n');
        for (const QByteArray &line : lines) {
            if (line.isEmpty())
                continue;
            const std::optional<Action> action = parseLine(line);
            QVERIFY2(action, line.constData());
            if (!action->done) {
                QVERIFY2(!pending && action->sequence == nextSequence, line.constData());
                pending = action;
                ++nextSequence;
                continue;
            }
            QVERIFY2(pending && pending->kind == action->kind && pending->sequence == action->sequence,
                     line.constData());
            const QByteArray record = WorkerRecord::make(action->kind, action->sequence, Size);
            if (action->kind == Appended) {
                // Right after the last whole record, over any fragment a kill or the test left.
                QCOMPARE(action->number, expected.size() / Size + 1);
                expected += record;
                ++appends;
            } else {
                QCOMPARE(action->number, pending->number);
                QVERIFY2(action->number >= 1 && action->number <= expected.size() / Size, line.constData());
                expected.replace((action->number - 1) * Size, Size, record);
                ++rewrites;
            }
            pending.reset();
        }

        // What the kill left on disk, then what the program makes of it: its next action replays a journal
        // the kill left, so a rewrite is either done or not, never half.
        const QByteArray raw =
            pending && pending->kind == Rewritten ? readRecordBytes(path, pending->number) : QByteArray();
        const bool journalLeft = QFileInfo::exists(journal);
        const StorageResult<qint64> counted = RecordArchive::countRecords(path, Size);
        QVERIFY2(counted, qPrintable(counted.status().toString()));
        QVERIFY(!QFileInfo::exists(journal));
        if (journalLeft) {
            QVERIFY2(pending && pending->kind == Rewritten, "a journal outlived its rewrite");
            ++journalsReplayed;
        }
        if (!pending)
            continue;
        // The write under way when the kill came: see how far it got.
        const QByteArray record = WorkerRecord::make(pending->kind, pending->sequence, Size);
        const qint64 size = fileSize(path);
        if (pending->kind == Appended) {
            const qint64 number = expected.size() / Size + 1;
            if (size >= number * Size) {
                QVERIFY2(readRecordBytes(path, number) == record, "an append wrote something else");
                expected += record;
                ++doneUnreported;
            } else if (size != sizeBefore && size % Size != 0) {
                ++appendsCut; // a fragment, which the next append covers
            }
            continue;
        }
        const QByteArray before = expected.sliced((pending->number - 1) * Size, Size);
        const QByteArray found = readRecordBytes(path, pending->number);
        if (found == record) {
            expected.replace((pending->number - 1) * Size, Size, record);
            ++doneUnreported;
            if (raw != record && raw != before)
                ++rewritesCut;
        } else {
            QVERIFY2(found == before,
                     qPrintable(QStringLiteral("record %1 is torn: neither its last write nor the one cut "
                                               "by the kill")
                                    .arg(pending->number)));
        }
    }
    const qint64 killTime = timer.elapsed();

    // After the last kill, an append still lands right after the last whole record.
    const qint64 whole = fileSize(path) / Size;
    QCOMPARE(whole, expected.size() / Size);
    const QByteArray last = WorkerRecord::make(Appended, nextSequence, Size);
    const StorageResult<qint64> appended = RecordArchive::appendRecord(path, Size, last);
    QVERIFY2(appended, qPrintable(appended.status().toString()));
    QCOMPARE(appended.value(), whole + 1);
    expected += last;

    qInfo("%d kills in %lld ms: %d appends and %d rewrites reported, %d more done but not reported; %lld "
          "records; %d appends cut by kills; %d journals left by kills and replayed, %d of them over a "
          "rewrite the kill had cut; %d fragments made by the test; 0 torn records",
          lives, killTime, appends, rewrites, doneUnreported, qlonglong(expected.size() / Size), appendsCut,
          journalsReplayed, rewritesCut, fragmentsMade);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size(), expected.size());
    for (qint64 number = 1; number <= expected.size() / Size; ++number) {
        const QByteArrayView found = QByteArrayView(bytes).sliced((number - 1) * Size, Size);
        const QByteArrayView wanted = QByteArrayView(expected).sliced((number - 1) * Size, Size);
        quint32 kind = 0;
        quint32 sequence = 0;
        const bool parsed = WorkerRecord::parse(found, &kind, &sequence);
        QVERIFY2(found == wanted,
                 qPrintable(QStringLiteral("record %1 lost its last write; it holds %2")
                                .arg(number)
                                .arg(parsed ? QStringLiteral("write %1 (kind %2)").arg(sequence).arg(kind)
                                            : QStringLiteral("torn bytes"))));
    }
    QVERIFY2(appends > 0 && rewrites > 0, "the kills came before the worker did anything");
}

QTEST_GUILESS_MAIN(TestStorageCrash)
#include "tst_storage_crash.moc"
