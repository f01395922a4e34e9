/*
 * Exercises the fixed-size record archive on Linux through RecordArchive and RecordFile: appends,
 * in-place updates, reads and scans, the locks between copies, the journal that guards an update,
 * folder syncing, file-size limits and whole-file saves. Archives are built from records whose
 * bytes depend on their tag, so any misplaced or stale byte shows in a plain comparison of file
 * contents. Side effects are checked with snapshots of the folder tree and with counts of open
 * descriptors and threads read from /proc. Test hooks in RecordLocking, RecordArchive, FileSync
 * and FolderRules change timeouts, lock errors, stopping points and folder permissions, and
 * cleanup puts every one back so each row starts from the defaults.
 */
#include "base/nativefile.h"
#include "base/savefile.h"
#include "base/storageprogress.h"
#include "base/testing.h"
#include "filesizelimit.h"
#include "storage/appointmentrecord.h"
#include "storage/contactrecord.h"
#include "storage/recordarchive.h"
#include "storage/recordfile.h"
#include "storage/recordjournal.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The record size most tests use; the journal test reads it back as 1265 in the header.
constexpr int R = 1265;

// A record whose every byte depends on its tag, so a record written at the wrong place shows.
QByteArray recordBytes(int tag, int size = R)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((tag * 131 + i * 7 + (i >> 8)) & 0xFF);
    return bytes;
}

// Records take tags 1 to records, so record number n (counted from 1) equals recordBytes(n),
// followed by a fragment of 'F' bytes. For example, archiveBytes(3, 1) is 3 * 1265 + 1 = 3796
// bytes.
QByteArray archiveBytes(int records, int fragment = 0, int size = R)
{
    QByteArray bytes;
    for (int n = 1; n <= records; ++n)
        bytes += recordBytes(n, size);
    return bytes + QByteArray(fragment, 'F');
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A missing or unreadable file reads as empty, so a comparison cannot tell it from an empty file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Entries of /proc/self/fd, compared before and after an action to show that it closed every
// descriptor it opened.
int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size());
}

// Threads of this process, from /proc/self/task.
int runningThreads()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Counts what the storage layer tells a window while it works, and on which thread.
class ProgressCounter : public StorageProgress
{
public:
    // Sets itself as the progress sink for its lifetime and clears the sink on destruction, so a
    // test scopes it to the action it watches.
    ProgressCounter() { StorageProgressSink::set(this); }
    ~ProgressCounter() override { StorageProgressSink::set(nullptr); }
    void waitingForLock() override
    {
        ++waits;
        // m_thread is the thread that built the counter, which in the tests is the one running the
        // action.
        if (std::this_thread::get_id() != m_thread)
            ++elsewhere;
    }
    // Scan progress is not counted.
    void scanned(qint64, qint64) override {}

    int waits = 0;
    int elsewhere = 0; // calls on another thread than the action's

private:
    std::thread::id m_thread = std::this_thread::get_id();
};

// Names, kinds and sizes of everything under root, to show an action created or changed nothing.
QStringList treeSnapshot(const QString &root)
{
    QStringList entries;
    // Hidden and system entries are included and links are not followed, so a FIFO, a link or a
    // stray file anywhere under root shows up.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Links and folders get size 0, so only regular files' sizes count. isSymLink is asked
        // first, so a link to a folder is listed as a link.
        entries << QStringLiteral("%1 %2 %3")
                       .arg(info.filePath(), info.isSymLink() ? "link"
                                             : info.isDir()   ? "dir"
                                                              : "file")
                       .arg(info.isSymLink() || info.isDir() ? 0 : info.size());
    }
    // Sorted because the iteration order is not fixed and snapshots are compared as lists.
    entries.sort();
    return entries;
}

// The archive actions that table-driven rows pick from.
enum class Action { Scan, Count, Read, Update, Append };

// Runs one action with record size R and returns only its status. Update writes recordBytes(99)
// over record 1, Append adds it at the end, and the scan never stops early. The final return is
// reached only for a value outside the enum.
StorageStatus runAction(Action action, const QString &path)
{
    switch (action) {
    case Action::Scan:
        return RecordArchive::scan(path, R, [](qint64, QByteArrayView) { return true; });
    case Action::Count:
        return RecordArchive::countRecords(path, R).status();
    case Action::Read:
        return RecordArchive::readRecord(path, R, 1).status();
    case Action::Update:
        return RecordArchive::updateRecord(path, R, 1, recordBytes(99));
    case Action::Append:
        return RecordArchive::appendRecord(path, R, recordBytes(99)).status();
    }
    return StorageError::InvalidArgument;
}

} // namespace

namespace QTest {
// Lets QCOMPARE print a StorageStatus when two differ; QTest frees the returned string with
// delete[], hence qstrdup.
template <> char *toString(const StorageStatus &status)
{
    return qstrdup(status.toString().toUtf8().constData());
}
} // namespace QTest

class TestStorageRecordFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void appendWritesAtCountOverTrailingFragment_data();
    void appendWritesAtCountOverTrailingFragment();
    void updateLeavesEveryOtherByteUntouched_data();
    void updateLeavesEveryOtherByteUntouched();
    void numbersOutsideTheArchiveFail_data();
    void numbersOutsideTheArchiveFail();
    void emptyOrMissingArchiveScansAsEmpty_data();
    void emptyOrMissingArchiveScansAsEmpty();
    void scanVisitsEveryRecordInOrderAcrossChunks_data();
    void scanVisitsEveryRecordInOrderAcrossChunks();
    void unusablePathFailsWithoutSideEffects_data();
    void unusablePathFailsWithoutSideEffects();
    void heldLockMakesActionsBusy_data();
    void heldLockMakesActionsBusy();
    void waiterGetsTheLockWhenItIsFreed();
    void actionsGoOnWhereTheFolderCannotLock_data();
    void actionsGoOnWhereTheFolderCannotLock();
    void newFilesSyncTheirFolder_data();
    void newFilesSyncTheirFolder();
    void fileSizeLimitFailsTheAppendInsteadOfEndingTheProgram_data();
    void fileSizeLimitFailsTheAppendInsteadOfEndingTheProgram();
    void journalHoldsHeaderRecordAndChecksum();
    void nextActionCompletesOrDropsACutRewrite_data();
    void nextActionCompletesOrDropsACutRewrite();
    void updateWhoseJournalCannotBeWrittenChangesNothing_data();
    void updateWhoseJournalCannotBeWrittenChangesNothing();
    void updateInFolderWithoutWriteAccessRewritesInPlace();
    void saveIsNeverUndoneByAJournalThatCannotBeRemoved_data();
    void fileReplacedWholeReplacesALinkNeverItsTarget_data();
    void fileReplacedWholeReplacesALinkNeverItsTarget();
    void saveIsNeverUndoneByAJournalThatCannotBeRemoved();
    void linkInJournalPlaceIsNotFollowed();
    void readersOneAfterAnotherDoNotStarveAWriter();

private:
    // A fresh temporary folder for each test row, deleted in cleanup.
    std::unique_ptr<QTemporaryDir> m_dir;
    // agenda.dat in that folder, the archive most tests use.
    QString m_path;
};

void TestStorageRecordFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("agenda.dat"));
    // Tests shorten the lock wait, so each row starts again from the default.
    RecordLocking::setTimeoutForTests(RecordFile::DefaultLockTimeout);
}

void TestStorageRecordFile::cleanup()
{
    // Every hook a test can set returns to its default, so a failing row cannot leave a short
    // timeout, a forced lock error, a stopping point or folder rules to the next.
    RecordLocking::setTimeoutForTests(RecordFile::DefaultLockTimeout);
    RecordLocking::setLockErrorForTests(0);
    RecordLocking::setUnsupportedHandler({});
    RecordLocking::resetUnsupportedNoticeForTests();
    RecordArchive::setUpdateStopForTests(RecordArchive::UpdateStop::Never);
    FileSync::setFolderSyncObserverForTests({});
    FolderRules::setForTests({});
    // Deletes the folder and everything a row made in it.
    m_dir.reset();
}

void TestStorageRecordFile::appendWritesAtCountOverTrailingFragment_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("fragment");

    // Fragments range from none to R - 1 bytes, never a whole record.
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("fragment only") << 0 << 100;
    QTest::newRow("three records") << 3 << 0;
    QTest::newRow("three records and one byte") << 3 << 1;
    QTest::newRow("three records and all but one byte") << 3 << R - 1;
}

void TestStorageRecordFile::appendWritesAtCountOverTrailingFragment()
{
    QFETCH(int, records);
    QFETCH(int, fragment);
    writeFile(m_path, archiveBytes(records, fragment));

    {
        // This RecordFile is closed at the end of its block, before appendRecord opens the archive
        // itself.
        RecordFile file;
        QCOMPARE(file.openOrCreate(m_path, R), StorageStatus());
        // The count covers whole records only; the fragment is not counted.
        QCOMPARE(file.count().value(), qint64(records));
        // Positions count from 0: seek(records) is the end, one past the last record, and anything
        // beyond it is out of range.
        QCOMPARE(file.seek(records + 1).error(), StorageError::OutOfRange);
        QCOMPARE(file.seek(records), StorageStatus());
        QVERIFY(file.atEnd());
    }

    // The append returns the new record's number counted from 1 and writes the record at records *
    // R, over the fragment. For three records and one byte, the 3796-byte file becomes 4 * 1265 =
    // 5060 bytes with no 'F' left.
    const StorageResult<qint64> number = RecordArchive::appendRecord(m_path, R, recordBytes(99));
    QCOMPARE(number.status(), StorageStatus());
    QCOMPARE(number.value(), qint64(records + 1));
    QCOMPARE(readFile(m_path), archiveBytes(records) + recordBytes(99));
}

void TestStorageRecordFile::updateLeavesEveryOtherByteUntouched_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("fragment");
    QTest::addColumn<int>("number");

    QTest::newRow("first") << 5 << 0 << 1;
    QTest::newRow("middle") << 5 << 0 << 3;
    QTest::newRow("last") << 5 << 0 << 5;
    // The fragment after the last record must survive the update.
    QTest::newRow("last, fragment after it") << 5 << 300 << 5;
}

void TestStorageRecordFile::updateLeavesEveryOtherByteUntouched()
{
    QFETCH(int, records);
    QFETCH(int, fragment);
    QFETCH(int, number);
    const QByteArray before = archiveBytes(records, fragment);
    writeFile(m_path, before);

    QCOMPARE(RecordArchive::updateRecord(m_path, R, number, recordBytes(99)), StorageStatus());

    QByteArray expected = before;
    // Record number n, counted from 1, starts at (n - 1) * R; record 3 starts at byte 2530.
    expected.replace((number - 1) * R, R, recordBytes(99));
    QCOMPARE(readFile(m_path), expected);
    const StorageResult<QByteArray> back = RecordArchive::readRecord(m_path, R, number);
    QCOMPARE(back.status(), StorageStatus());
    QCOMPARE(back.value(), recordBytes(99));
    // A successful update leaves no journal behind.
    QVERIFY(!QFileInfo::exists(RecordJournal::pathFor(m_path)));
}

void TestStorageRecordFile::numbersOutsideTheArchiveFail_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("fragment");
    QTest::addColumn<bool>("update");
    QTest::addColumn<int>("number");

    // Numbers count from 1, so 0 is out of range just as count + 1 is, and a fragment never counts
    // as a record.
    QTest::newRow("read 0") << 3 << 0 << false << 0;
    QTest::newRow("read past the end") << 3 << 0 << false << 4;
    QTest::newRow("read the fragment") << 3 << 100 << false << 4;
    QTest::newRow("update 0") << 3 << 0 << true << 0;
    QTest::newRow("update past the end") << 3 << 0 << true << 4;
    QTest::newRow("update the fragment") << 3 << 100 << true << 4;
    QTest::newRow("read 1 of an empty archive") << 0 << 0 << false << 1;
}

void TestStorageRecordFile::numbersOutsideTheArchiveFail()
{
    QFETCH(int, records);
    QFETCH(int, fragment);
    QFETCH(bool, update);
    QFETCH(int, number);
    const QByteArray before = archiveBytes(records, fragment);
    writeFile(m_path, before);
    // Taken after the file is written, so only descriptors that the failing action leaves open
    // change the count.
    const int descriptors = openDescriptors();

    const StorageStatus status = update ? RecordArchive::updateRecord(m_path, R, number, recordBytes(99))
                                        : RecordArchive::readRecord(m_path, R, number).status();

    QCOMPARE(status.error(), StorageError::OutOfRange);
    QCOMPARE(readFile(m_path), before);
    QCOMPARE(openDescriptors(), descriptors);
}

void TestStorageRecordFile::emptyOrMissingArchiveScansAsEmpty_data()
{
    QTest::addColumn<bool>("exists");

    QTest::newRow("missing") << false;
    QTest::newRow("empty") << true;
}

void TestStorageRecordFile::emptyOrMissingArchiveScansAsEmpty()
{
    QFETCH(bool, exists);
    // Without exists no file is made, so the scan meets a missing archive.
    if (exists)
        writeFile(m_path, QByteArray());

    int visited = 0;
    const StorageStatus status = RecordArchive::scan(m_path, R, [&](qint64, QByteArrayView) {
        ++visited;
        return true;
    });

    QCOMPARE(status, StorageStatus());
    QCOMPARE(visited, 0);
    // A scan of a missing archive creates it empty rather than failing.
    QVERIFY(QFileInfo(m_path).isFile());
    QCOMPARE(QFileInfo(m_path).size(), 0);
    QCOMPARE(RecordArchive::readRecord(m_path, R, 1).error(), StorageError::OutOfRange);
}

void TestStorageRecordFile::scanVisitsEveryRecordInOrderAcrossChunks_data()
{
    QTest::addColumn<int>("recordSize");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("fragment");
    QTest::addColumn<int>("stopAt"); // index whose visit returns false; -1 never

    // Rows sit on and around the chunk boundaries, whatever the chunk size is.
    const auto chunk = [](int recordSize) {
        // Mirrors the scan's chunk size in records: ScanChunkBytes / recordSize, but never fewer
        // than ScanChunkMinRecords, which matters for big records.
        return int(std::max(RecordArchive::ScanChunkMinRecords, RecordArchive::ScanChunkBytes / recordSize));
    };
    QTest::newRow("appointments, exactly one chunk") << 1265 << chunk(1265) << 0 << -1;
    QTest::newRow("appointments, one chunk and one record") << 1265 << chunk(1265) + 1 << 0 << -1;
    QTest::newRow("appointments, two chunks and a fragment") << 1265 << 2 * chunk(1265) + 5 << 17 << -1;
    QTest::newRow("contacts, across chunks") << 3372 << 2 * chunk(3372) + 1 << 0 << -1;
    QTest::newRow("big records, still many per read") << 20000 << 2 * chunk(20000) + 3 << 0 << -1;
    // The visit of index chunk + 10 returns false, so the scan ends there with success after chunk
    // + 11 visits.
    QTest::newRow("stopped in the second chunk") << 1265 << 2 * chunk(1265) << 0 << chunk(1265) + 10;
    QTest::newRow("stopped at the first") << 1265 << 10 << 0 << 0;
}

void TestStorageRecordFile::scanVisitsEveryRecordInOrderAcrossChunks()
{
    QFETCH(int, recordSize);
    QFETCH(int, records);
    QFETCH(int, fragment);
    QFETCH(int, stopAt);
    writeFile(m_path, archiveBytes(records, fragment, recordSize));

    qint64 expectedIndex = 0;
    int mismatches = 0;
    const StorageStatus status =
        RecordArchive::scan(m_path, recordSize, [&](qint64 index, QByteArrayView bytes) {
            // Indexes count from 0, so index i holds tag i + 1; a record that is out of order,
            // repeated or skipped counts as a mismatch.
            if (index != expectedIndex || bytes != recordBytes(int(index + 1), recordSize))
                ++mismatches;
            ++expectedIndex;
            // Returning false from the visitor ends the scan; with stopAt at -1 that never
            // happens.
            return index != stopAt;
        });

    QCOMPARE(status, StorageStatus());
    QCOMPARE(mismatches, 0);
    // A stop at stopAt means stopAt + 1 visits, so 1 visit for stopAt 0. Without a stop there is
    // one visit per whole record and none for the fragment.
    QCOMPARE(expectedIndex, stopAt < 0 ? qint64(records) : qint64(stopAt + 1));
}

void TestStorageRecordFile::unusablePathFailsWithoutSideEffects_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<Action>("action");
    QTest::addColumn<StorageError>("error");
    QTest::addColumn<int>("osError");

    // Count is not among these actions.
    const QList<QPair<QString, Action>> actions = {{"scan", Action::Scan},
                                                   {"read", Action::Read},
                                                   {"update", Action::Update},
                                                   {"append", Action::Append}};
    for (const auto &[name, action] : actions) {
        // Each of the four actions meets each unusable path and must report the given kind and
        // errno; EINVAL is what a name that is no regular file gives.
        QTest::addRow("archive name taken by a folder, %s", qPrintable(name))
            << "folder" << action << StorageError::CannotOpen << EISDIR;
        QTest::addRow("program folder is a regular file, %s", qPrintable(name))
            << "underFile" << action << StorageError::CannotOpen << ENOTDIR;
        // Not regular files: they could block on open or on reading, or never end.
        QTest::addRow("archive name taken by a FIFO, %s", qPrintable(name))
            << "fifo" << action << StorageError::CannotOpen << EINVAL;
        QTest::addRow("archive name links to /dev/zero, %s", qPrintable(name))
            << "zero" << action << StorageError::CannotOpen << EINVAL;
    }
    // Only an append can grow the archive past the limit, so this row has a single action.
    QTest::newRow("file-size limit reached, append")
        << "sizeLimit" << Action::Append << StorageError::IoError << EFBIG;
}

void TestStorageRecordFile::unusablePathFailsWithoutSideEffects()
{
    QFETCH(QString, setup);
    QFETCH(Action, action);
    QFETCH(StorageError, error);
    QFETCH(int, osError);

    const QString root = m_dir->path();
    QString path;
    if (setup == "folder") {
        // A folder takes the archive's own name.
        QVERIFY(QDir(root).mkdir(QStringLiteral("agenda.dat")));
        path = m_path;
    } else if (setup == "underFile") {
        // The archive's folder is a regular file of two records, so every path below it fails with
        // ENOTDIR.
        writeFile(root + QStringLiteral("/program"), archiveBytes(2));
        path = root + QStringLiteral("/program/agenda.dat");
    } else if (setup == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
        path = m_path;
    } else if (setup == "zero") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_path));
        path = m_path;
    } else {
        // The size-limit row uses a plain two-record archive.
        writeFile(m_path, archiveBytes(2));
        path = m_path;
    }
    // Snapshots taken before the action. readFile gives an empty array where no program file
    // exists, and it must still be empty afterwards.
    const QStringList tree = treeSnapshot(root);
    const QByteArray programFile = readFile(root + QStringLiteral("/program"));
    // Archive bytes are kept only for the size-limit row, where the archive is a regular file.
    const QByteArray archive = setup == "sizeLimit" ? readFile(m_path) : QByteArray();
    const int descriptors = openDescriptors();

    StorageStatus status;
    if (setup == "sizeLimit") {
        // The archive may not grow: the next record is refused whole, and nothing already there is lost.
        const FileSizeLimit limit(2 * R);
        // Two records are 2 * R bytes, so the limit equals the current size and the append has no
        // byte to spare. The limit object ends with this branch, before the checks below.
        QVERIFY(limit.ok());
        status = runAction(action, path);
    } else {
        status = runAction(action, path);
    }

    // Both the kind and the errno must match, for example CannotOpen with EISDIR in the folder
    // row.
    QCOMPARE(status.error(), error);
    QCOMPARE(status.osError(), osError);
    // The tree must be unchanged: no archive, journal or temporary file created, even by a scan.
    QCOMPARE(treeSnapshot(root), tree);
    QCOMPARE(readFile(root + QStringLiteral("/program")), programFile);
    if (setup == "sizeLimit")
        QCOMPARE(readFile(m_path), archive);
    QCOMPARE(openDescriptors(), descriptors);
}

void TestStorageRecordFile::heldLockMakesActionsBusy_data()
{
    QTest::addColumn<RecordFile::LockMode>("held");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("busy");

    // A shared lock held elsewhere blocks only append and update; an exclusive one blocks all four
    // actions.
    const auto Exclusive = RecordFile::LockMode::Exclusive;
    const auto Shared = RecordFile::LockMode::Shared;
    QTest::newRow("writer holds it: append") << Exclusive << Action::Append << true;
    QTest::newRow("writer holds it: update") << Exclusive << Action::Update << true;
    QTest::newRow("writer holds it: read") << Exclusive << Action::Read << true;
    QTest::newRow("writer holds it: scan") << Exclusive << Action::Scan << true;
    QTest::newRow("reader holds it: append") << Shared << Action::Append << true;
    QTest::newRow("reader holds it: update") << Shared << Action::Update << true;
    QTest::newRow("reader holds it: read") << Shared << Action::Read << false;
    QTest::newRow("reader holds it: scan") << Shared << Action::Scan << false;
}

void TestStorageRecordFile::heldLockMakesActionsBusy()
{
    QFETCH(RecordFile::LockMode, held);
    QFETCH(Action, action);
    QFETCH(bool, busy);
    const QByteArray before = archiveBytes(3);
    writeFile(m_path, before);

    // A second open file of the same archive stands for another copy of the program: its lock
    // conflicts with ours even inside one process.
    RecordFile holder;
    QCOMPARE(holder.openOrCreate(m_path, R), StorageStatus());
    QCOMPARE(holder.lock(held), StorageStatus());

    constexpr auto timeout = 300ms;
    // A short wait, so busy rows end quickly; init and cleanup restore the default.
    RecordLocking::setTimeoutForTests(timeout);
    // Counted after the holder has opened and locked the archive, so only what the action leaves
    // behind changes them.
    const int descriptors = openDescriptors();
    const int threads = runningThreads();
    QElapsedTimer timer;
    StorageStatus status;
    int waits = 0;
    {
        // Scoped so the counter is no longer the sink by the time its counts are read.
        const ProgressCounter progress;
        timer.start();
        status = runAction(action, m_path);
        waits = progress.waits;
        // Every notice must come on the thread running the action.
        QCOMPARE(progress.elsewhere, 0);
    }
    const qint64 elapsed = timer.elapsed();
    // Nothing of the wait is left behind: no descriptor, no thread still waiting for the lock.
    QCOMPARE(openDescriptors(), descriptors);
    // (A joined thread leaves /proc a moment after the join returns, later on a busy machine.)
    QTRY_COMPARE_WITH_TIMEOUT(runningThreads(), threads, 2000);

    if (busy) {
        QCOMPARE(status.error(), StorageError::Busy);
        // The action gave up only after the whole wait, with 20 ms of slack for timer rounding.
        QVERIFY2(elapsed >= timeout.count() - 20, qPrintable(QString::number(elapsed)));
        // A busy action changed nothing in the archive.
        QCOMPARE(readFile(m_path), before);
        // Told about every 50 ms of the 300 ms wait, so a window can show that it is waiting.
        QVERIFY2(waits >= 3 && waits <= 7, qPrintable(QString::number(waits)));
    } else {
        QCOMPARE(status, StorageStatus());
        // A reader beside another reader never waits, so it sends no notice.
        QCOMPARE(waits, 0);
    }

    // Once the holder lets go, the same action goes through.
    holder.unlock();
    QCOMPARE(runAction(action, m_path), StorageStatus());
}

void TestStorageRecordFile::waiterGetsTheLockWhenItIsFreed()
{
    writeFile(m_path, archiveBytes(3));
    RecordFile holder;
    QCOMPARE(holder.openOrCreate(m_path, R), StorageStatus());
    QCOMPARE(holder.lock(RecordFile::LockMode::Exclusive), StorageStatus());
    // Releases the exclusive lock 200 ms in, while the append below is waiting under the default
    // timeout set by init.
    std::thread releaser([&holder] {
        std::this_thread::sleep_for(200ms);
        holder.unlock();
    });
    QElapsedTimer timer;
    timer.start();
    const StorageResult<qint64> number = RecordArchive::appendRecord(m_path, R, recordBytes(99));
    const qint64 elapsed = timer.elapsed();
    // Joined before any check, because a failing QCOMPARE returns, and destroying a joinable
    // std::thread calls std::terminate.
    releaser.join();
    QCOMPARE(number.status(), StorageStatus());
    // Three records were there, so the append is number 4.
    QCOMPARE(number.value(), qint64(4));
    // The append waited for the release (150 ms allows timer slack) and got through within a
    // second.
    QVERIFY2(elapsed >= 150 && elapsed < 1000, qPrintable(QString::number(elapsed)));
    QCOMPARE(readFile(m_path), archiveBytes(3) + recordBytes(99));
}

void TestStorageRecordFile::actionsGoOnWhereTheFolderCannotLock_data()
{
    QTest::addColumn<int>("lockError");
    QTest::newRow("no lock service (ENOLCK)") << ENOLCK;
    QTest::newRow("no byte-range locks (EOPNOTSUPP)") << EOPNOTSUPP;
}

void TestStorageRecordFile::actionsGoOnWhereTheFolderCannotLock()
{
    QFETCH(int, lockError);
    QStringList told;
    // Collects each path the storage layer reports as unable to lock.
    RecordLocking::setUnsupportedHandler([&told](const QString &path) { told << path; });
    // From here on, every lock attempt fails with this errno.
    RecordLocking::setLockErrorForTests(lockError);
    writeFile(m_path, archiveBytes(2));

    // Every action works as a program without locking would, and the user is told once per run.
    const StorageResult<qint64> number = RecordArchive::appendRecord(m_path, R, recordBytes(3));
    QCOMPARE(number.status(), StorageStatus());
    // Two records were there, so the append is number 3 and holds tag 3.
    QCOMPARE(number.value(), qint64(3));
    QCOMPARE(RecordArchive::updateRecord(m_path, R, 1, recordBytes(7)), StorageStatus());
    const StorageResult<QByteArray> read = RecordArchive::readRecord(m_path, R, 2);
    QCOMPARE(read.status(), StorageStatus());
    QCOMPARE(read.value(), recordBytes(2));
    QList<qint64> scanned;
    QCOMPARE(RecordArchive::scan(m_path, R,
                                 [&](qint64 index, QByteArrayView) {
                                     scanned << index;
                                     return true;
                                 }),
             StorageStatus());
    QCOMPARE(scanned, (QList<qint64>{0, 1, 2}));
    const QString other = m_dir->filePath(QStringLiteral("contatti.dat"));
    // A second archive in the same folder; it must not bring a second notice.
    QCOMPARE(RecordArchive::appendRecord(other, R, recordBytes(1)).status(), StorageStatus());

    // Only the first path is reported; cleanup resets the once-per-run notice, so the next row is
    // told again.
    QCOMPARE(told, QStringList{m_path});
    // Record 1 now holds tag 7, record 2 is as written, and record 3 was appended.
    QCOMPARE(readFile(m_path), recordBytes(7) + recordBytes(2) + recordBytes(3));
}

void TestStorageRecordFile::newFilesSyncTheirFolder_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("syncs");

    QTest::newRow("append creates the archive") << "append" << false << 1;
    QTest::newRow("scan creates the archive") << "scan" << false << 1;
    // Appending to an existing archive adds no name to the folder, so there is no sync.
    QTest::newRow("append to an existing archive") << "append" << true << 0;
    // The rewrite's journal is a new file each time.
    QTest::newRow("update of an existing archive") << "update" << true << 1;
    QTest::newRow("new file written whole") << "replace" << false << 1;
    QTest::newRow("file replaced whole") << "replace" << true << 1;
}

void TestStorageRecordFile::newFilesSyncTheirFolder()
{
    QFETCH(QString, what);
    QFETCH(bool, exists);
    QFETCH(int, syncs);
    if (exists)
        writeFile(m_path, archiveBytes(2));
    QStringList synced;
    // Collects each folder the storage layer syncs.
    FileSync::setFolderSyncObserverForTests([&synced](const QString &folder) { synced << folder; });

    StorageStatus status;
    if (what == "append")
        status = RecordArchive::appendRecord(m_path, R, recordBytes(9)).status();
    else if (what == "scan")
        status = runAction(Action::Scan, m_path);
    else if (what == "update")
        status = RecordArchive::updateRecord(m_path, R, 1, recordBytes(9));
    else
        status = saveFileAtomically(m_path, "nuovo");
    // Removed right after the action, so nothing later adds to the list.
    FileSync::setFolderSyncObserverForTests({});

    QCOMPARE(status, StorageStatus());
    // Expects syncs copies of the folder's absolute path: every sync is of the archive's own
    // folder.
    QCOMPARE(synced, QStringList(syncs, QDir(m_dir->path()).absolutePath()));
}

void TestStorageRecordFile::fileSizeLimitFailsTheAppendInsteadOfEndingTheProgram_data()
{
    QTest::addColumn<bool>("startUp"); // the program's start-up has run
    QTest::newRow("without the start-up, the signal ends the process") << false;
    QTest::newRow("after the start-up, the save fails and nothing is lost") << true;
}

void TestStorageRecordFile::fileSizeLimitFailsTheAppendInsteadOfEndingTheProgram()
{
    QFETCH(bool, startUp);
    const QByteArray before = archiveBytes(2);
    writeFile(m_path, before);

    // In a child process, since the signal's default ends it.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The child starts from the default action for SIGXFSZ, which ends the process, whatever
        // it inherited.
        std::signal(SIGXFSZ, SIG_DFL);
        // ignoreFileSizeSignal is the start-up step under test; with it in place, the write must
        // fail with EFBIG instead.
        if (startUp)
            ignoreFileSizeSignal();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // The soft limit is the archive's current size, so the append cannot write a single byte
        // of its record.
        limit.rlim_cur = rlim_t(before.size());
        // Exit code 3 means the limit could not be set, which the parent reads as a failed run.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(3);
        // Exit code 0 only for IoError with EFBIG, 1 for anything else; _exit skips the exit
        // handlers and the QTest teardown the child copied from the parent.
        const StorageStatus status = RecordArchive::appendRecord(m_path, R, recordBytes(99)).status();
        ::_exit(status == StorageStatus(StorageError::IoError, EFBIG) ? 0 : 1);
    }
    int wstatus = 0;
    QCOMPARE(::waitpid(child, &wstatus, 0), child);
    if (startUp) {
        QVERIFY2(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0, qPrintable(QString::number(wstatus)));
    } else {
        QVERIFY(WIFSIGNALED(wstatus));
        QCOMPARE(WTERMSIG(wstatus), SIGXFSZ);
    }
    // Neither outcome changes the archive.
    QCOMPARE(readFile(m_path), before);
}

void TestStorageRecordFile::journalHoldsHeaderRecordAndChecksum()
{
    // The standard check value of CRC-32 (IEEE), as zlib and every other implementation give it.
    QCOMPARE(RecordJournal::crc32("123456789"), 0xCBF4'3926u);

    const QByteArray journal = RecordJournal::encode(R, 0x0102'0304'0506, recordBytes(5));
    // A 24-byte header, the record, then a 4-byte checksum: 1293 bytes for R = 1265.
    QCOMPARE(journal.size(), 24 + R + 4);
    QCOMPARE(journal.first(8), QByteArray("ORVJRNL\0", 8));
    QCOMPARE(journal.sliced(8, 4), QByteArray("\x01\x00\x00\x00", 4));  // format version
    QCOMPARE(journal.sliced(12, 4), QByteArray("\xf1\x04\x00\x00", 4)); // record size 1265
    // The record number, 8 bytes with the low byte first: 0x010203040506 is stored as 06 05 04 03
    // 02 01 00 00.
    QCOMPARE(journal.sliced(16, 8), QByteArray("\x06\x05\x04\x03\x02\x01\x00\x00", 8));
    QCOMPARE(journal.sliced(24, R), recordBytes(5));
    QByteArray crc(4, '\0');
    // The checksum covers the header and the record and is stored with the low byte first.
    qToLittleEndian<quint32>(RecordJournal::crc32(journal.first(24 + R)), crc.data());
    QCOMPARE(journal.last(4), crc);

    // What a rewrite leaves when it stops right after its journal is the same bytes.
    writeFile(m_path, archiveBytes(3));
    // The update stops on purpose right after writing its journal and reports ECANCELED; the
    // archive is not touched yet.
    RecordArchive::setUpdateStopForTests(RecordArchive::UpdateStop::AfterJournal);
    QCOMPARE(RecordArchive::updateRecord(m_path, R, 2, recordBytes(5)),
             StorageStatus(StorageError::IoError, ECANCELED));
    // The journal sits beside the archive, under its name plus "-journal", here holding record 2.
    QCOMPARE(readFile(m_path + QStringLiteral("-journal")), RecordJournal::encode(R, 2, recordBytes(5)));
    QCOMPARE(readFile(m_path), archiveBytes(3));
}

void TestStorageRecordFile::nextActionCompletesOrDropsACutRewrite_data()
{
    QTest::addColumn<QString>("journal");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("completed"); // record 2 ends up new, else it stays old
    QTest::addColumn<int>("lockError");

    const QList<QPair<QString, bool>> journals = {
        // Killed after the journal was synced: before the in-place write, in the middle of it, or after it.
        {"whole, record untouched", true},
        {"whole, record half written", true},
        {"whole, record written", true},
        // Killed while writing the journal, or a journal that is not this archive's: the record was
        // never touched.
        {"empty", false},
        {"cut short", false},
        {"wrong checksum", false},
        {"other record size", false},
        {"record beyond the archive", false},
        {"record number 0", false},
    };
    const QList<QPair<QString, Action>> actions = {{"scan", Action::Scan},
                                                   {"count", Action::Count},
                                                   {"read", Action::Read},
                                                   {"update", Action::Update},
                                                   {"append", Action::Append}};
    // Every journal state meets every action, all with working locks.
    for (const auto &[journal, completed] : journals) {
        for (const auto &[name, action] : actions)
            QTest::addRow("%s, %s", qPrintable(journal), qPrintable(name))
                << journal << action << completed << 0;
    }
    // Where the folder cannot lock, a journal is replayed all the same.
    QTest::newRow("no lock service, whole, record half written, read")
        << "whole, record half written" << Action::Read << true << ENOLCK;
    QTest::newRow("no lock service, cut short, scan") << "cut short" << Action::Scan << false << ENOLCK;
}

void TestStorageRecordFile::nextActionCompletesOrDropsACutRewrite()
{
    QFETCH(QString, journal);
    QFETCH(Action, action);
    QFETCH(bool, completed);
    QFETCH(int, lockError);
    const QString journalPath = m_dir->filePath(QStringLiteral("agenda.dat-journal"));
    const QByteArray newRecord = recordBytes(50);
    writeFile(m_path, archiveBytes(3));

    // The rewrite of record 2 as a kill leaves it.
    RecordArchive::setUpdateStopForTests(journal == "whole, record written"
                                             ? RecordArchive::UpdateStop::AfterInPlaceWrite
                                             : RecordArchive::UpdateStop::AfterJournal);
    // The stopped update reports IoError. The journal it leaves is whole in every row and is then
    // altered below.
    QCOMPARE(RecordArchive::updateRecord(m_path, R, 2, newRecord).error(), StorageError::IoError);
    RecordArchive::setUpdateStopForTests(RecordArchive::UpdateStop::Never);
    QByteArray journalBytes = readFile(journalPath);
    // A whole journal of 24 + R + 4 bytes, checked before any row alters it.
    QCOMPARE(journalBytes.size(), 24 + R + 4);
    // Writes half the new record over record 2's old bytes, as a kill during the in-place write
    // would leave them.
    if (journal == "whole, record half written") {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(R));
        QCOMPARE(file.write(newRecord.first(R / 2)), qint64(R / 2));
    } else if (journal == "empty") {
        journalBytes.clear();
    } else if (journal == "cut short") {
        // One byte short of a whole journal.
        journalBytes.chop(1);
    } else if (journal == "wrong checksum") {
        // Flips the lowest bit of the record's last byte, so the stored checksum no longer
        // matches.
        journalBytes[24 + R - 1] = char(journalBytes[24 + R - 1] ^ 1);
    } else if (journal == "other record size") {
        // Of this archive's length and with a right checksum, but saying another record size.
        journalBytes = RecordJournal::encode(R - 1, 2, newRecord);
    } else if (journal == "record beyond the archive") {
        // Record 4 of a three-record archive.
        journalBytes = RecordJournal::encode(R, 4, newRecord);
    } else if (journal == "record number 0") {
        journalBytes = RecordJournal::encode(R, 0, newRecord);
    }
    writeFile(journalPath, journalBytes);

    QByteArray expected = archiveBytes(3);
    // A replay writes the journal's record over record 2, at byte R.
    if (completed)
        expected.replace(R, R, newRecord);
    // Where no replay is due, the archive must still hold its original bytes before the action
    // runs.
    if (!completed && journal != "whole, record half written")
        QCOMPARE(readFile(m_path), archiveBytes(3));

    // Zero leaves locking working; ENOLCK makes it fail, for the action only.
    RecordLocking::setLockErrorForTests(lockError);
    QList<QByteArray> seen;
    StorageStatus status;
    switch (action) {
    case Action::Scan:
        status = RecordArchive::scan(m_path, R, [&](qint64, QByteArrayView record) {
            seen << record.toByteArray();
            return true;
        });
        // A replay does not change the count: there are still three records, with record 2 either
        // new or old.
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen.at(1), expected.sliced(R, R));
        break;
    case Action::Count: {
        const StorageResult<qint64> count = RecordArchive::countRecords(m_path, R);
        status = count.status();
        QCOMPARE(count.value(), qint64(3));
        break;
    }
    case Action::Read: {
        const StorageResult<QByteArray> read = RecordArchive::readRecord(m_path, R, 2);
        status = read.status();
        QCOMPARE(read.value(), expected.sliced(R, R));
        break;
    }
    // The update of record 1 lands on top of whatever the journal left for record 2.
    case Action::Update:
        status = RecordArchive::updateRecord(m_path, R, 1, recordBytes(99));
        expected.replace(0, R, recordBytes(99));
        break;
    case Action::Append:
        status = RecordArchive::appendRecord(m_path, R, recordBytes(99)).status();
        expected += recordBytes(99);
        break;
    }
    // Each action succeeds, leaves the archive as expected and removes the journal, whether it was
    // replayed or not.
    QCOMPARE(status, StorageStatus());
    QCOMPARE(readFile(m_path), expected);
    QVERIFY(!QFileInfo::exists(journalPath));
}

void TestStorageRecordFile::updateWhoseJournalCannotBeWrittenChangesNothing_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<StorageStatus>("failure");

    QTest::newRow("folder in the journal's place")
        << "folder" << StorageStatus(StorageError::CannotOpen, EISDIR);
    QTest::newRow("FIFO in the journal's place") << "fifo" << StorageStatus(StorageError::CannotOpen, EINVAL);
    // The limit falls inside the record: written in place straight away, the record would be cut there.
    QTest::newRow("file-size limit") << "sizeLimit" << StorageStatus(StorageError::IoError, EFBIG);
}

void TestStorageRecordFile::updateWhoseJournalCannotBeWrittenChangesNothing()
{
    QFETCH(QString, obstacle);
    QFETCH(StorageStatus, failure);
    const QString journalPath = RecordJournal::pathFor(m_path);
    const QByteArray before = archiveBytes(3);
    writeFile(m_path, before);
    // A folder or a FIFO takes the journal's name before the update.
    if (obstacle == "folder")
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("agenda.dat-journal")));
    else if (obstacle == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(journalPath).constData(), 0600), 0);
    // Snapshot with the obstacle in place: afterwards it must still be there, with nothing added
    // beside it.
    const QStringList tree = treeSnapshot(m_dir->path());

    StorageStatus status;
    if (obstacle == "sizeLimit") {
        // R / 2 = 632 bytes, below the journal's 1293 bytes and inside record 1.
        const FileSizeLimit limit(R / 2);
        QVERIFY(limit.ok());
        status = RecordArchive::updateRecord(m_path, R, 1, recordBytes(99));
    } else {
        status = RecordArchive::updateRecord(m_path, R, 1, recordBytes(99));
    }
    // The update reports the journal's failure and leaves the archive's bytes as they were.
    QCOMPARE(status, failure);
    QCOMPARE(readFile(m_path), before);
    QCOMPARE(treeSnapshot(m_dir->path()), tree);

    // What is in the journal's place holds no rewrite: the other actions go on.
    const StorageResult<QByteArray> read = RecordArchive::readRecord(m_path, R, 1);
    QCOMPARE(read.status(), StorageStatus());
    QCOMPARE(read.value(), recordBytes(1));
    QCOMPARE(RecordArchive::appendRecord(m_path, R, recordBytes(4)).status(), StorageStatus());
    QCOMPARE(readFile(m_path), before + recordBytes(4));
}

void TestStorageRecordFile::updateInFolderWithoutWriteAccessRewritesInPlace()
{
    // Where only the archive files may be written, an update works as it did before journals: in place.
    writeFile(m_path, archiveBytes(3));
    // Installs folder rules that refuse only the creation of new names, with the given errno, and
    // allow every other change.
    const auto refuseCreate = [](int error) {
        FolderRules::setForTests([error](FolderRules::Change change, const QString &) {
            return change == FolderRules::Change::Create ? error : 0;
        });
    };
    // With EACCES the folder takes no new name, so the update goes on without a journal.
    refuseCreate(EACCES);
    const StorageStatus status = RecordArchive::updateRecord(m_path, R, 2, recordBytes(99));
    QCOMPARE(status, StorageStatus());
    QCOMPARE(readFile(m_path), recordBytes(1) + recordBytes(99) + recordBytes(3));
    // No journal was made.
    QVERIFY(!QFileInfo::exists(RecordJournal::pathFor(m_path)));
    // Any other failure to make the journal still stops the update.
    refuseCreate(ENOSPC);
    // ENOSPC is not a lack of access, so the update stops with CannotOpen before writing.
    const StorageStatus full = RecordArchive::updateRecord(m_path, R, 2, recordBytes(98));
    FolderRules::setForTests({});
    QCOMPARE(full.error(), StorageError::CannotOpen);
    // Record 2 keeps the tag 99 that the first update wrote.
    QCOMPARE(readFile(m_path), recordBytes(1) + recordBytes(99) + recordBytes(3));
}

void TestStorageRecordFile::saveIsNeverUndoneByAJournalThatCannotBeRemoved_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("recordSize");
    QTest::addColumn<int>("saved"); // the record the user saves after the kill
    QTest::addColumn<StorageError>("outcome");

    // Both real record sizes, from the appointment and contact record types.
    const QList<QPair<const char *, int>> archives = {{"appointments", AppointmentRecord::Size},
                                                      {"contacts", ContactRecord::Size}};
    for (const auto &[archive, size] : archives) {
        // The journal's own record, then another one.
        for (const int saved : {2, 3}) {
            // This user may write the journal's file: it takes the new bytes, and replaying them is harmless.
            QTest::addRow("%s, read-only folder, record %d", archive, saved)
                << "read-only" << size << saved << StorageError::None;
            QTest::addRow("%s, immutable folder, record %d", archive, saved)
                << "immutable" << size << saved << StorageError::None;
        }
        // Another user's journal in a shared folder with the sticky bit: neither replaced nor removed. Its
        // record cannot be saved without being undone; the others can.
        QTest::addRow("%s, sticky folder, another user's journal, its record", archive)
            << "sticky" << size << 2 << StorageError::StaleJournal;
        QTest::addRow("%s, sticky folder, another user's journal, another record", archive)
            << "sticky" << size << 3 << StorageError::None;
    }
}

void TestStorageRecordFile::saveIsNeverUndoneByAJournalThatCannotBeRemoved()
{
    QFETCH(QString, folder);
    QFETCH(int, recordSize);
    QFETCH(int, saved);
    QFETCH(StorageError, outcome);
    const QString journal = RecordJournal::pathFor(m_path);
    const QByteArray killed = recordBytes(50, recordSize); // what the killed copy was saving over record 2
    const QByteArray edit = recordBytes(60, recordSize);   // what this user saves afterwards
    writeFile(m_path, archiveBytes(3, 0, recordSize));

    // A copy killed between its journal and its in-place write.
    RecordArchive::setUpdateStopForTests(RecordArchive::UpdateStop::AfterJournal);
    QCOMPARE(RecordArchive::updateRecord(m_path, recordSize, 2, killed).error(), StorageError::IoError);
    RecordArchive::setUpdateStopForTests(RecordArchive::UpdateStop::Never);
    // The stopped update leaves a journal for record 2 holding `killed`.
    QVERIFY(QFileInfo::exists(journal));

    // Rules return the errno for a change, or 0 to allow it. Read-only and immutable folders allow
    // only writing into existing files; the sticky folder refuses only removing or writing the
    // journal itself.
    FolderRules::setForTests([folder, journal](FolderRules::Change change, const QString &path) {
        if (folder == "read-only")
            return change == FolderRules::Change::WriteExisting ? 0 : EACCES;
        if (folder == "immutable")
            return change == FolderRules::Change::WriteExisting ? 0 : EPERM;
        // Sticky: names may be made, but the other user's journal neither removed nor written.
        if (path != journal)
            return 0;
        return change == FolderRules::Change::Remove          ? EPERM
               : change == FolderRules::Change::WriteExisting ? EACCES
                                                              : 0;
    });

    QByteArray expected = archiveBytes(3, 0, recordSize);
    expected.replace(recordSize, recordSize, killed); // the first action completes the killed rewrite
    const StorageStatus save = RecordArchive::updateRecord(m_path, recordSize, saved, edit);
    // StaleJournal only when record 2 is saved in the sticky folder, since the journal that cannot
    // be rewritten would put `killed` back over the edit.
    QCOMPARE(save.error(), outcome);
    // A StorageStatus tests true on success.
    if (save)
        expected.replace((saved - 1) * recordSize, recordSize, edit);
    QCOMPARE(readFile(m_path), expected);
    // No row can remove the journal, so it is still there.
    QVERIFY(QFileInfo::exists(journal));

    // Two further actions, as browsing and a list would make them: what was saved stays saved.
    const StorageResult<QByteArray> read = RecordArchive::readRecord(m_path, recordSize, saved);
    QCOMPARE(read.status(), StorageStatus());
    QCOMPARE(read.value(), expected.sliced((saved - 1) * recordSize, recordSize));
    QList<QByteArray> scanned;
    QCOMPARE(RecordArchive::scan(m_path, recordSize,
                                 [&](qint64, QByteArrayView record) {
                                     scanned << record.toByteArray();
                                     return true;
                                 }),
             StorageStatus());
    // The scanned records joined together must equal the whole expected archive.
    QCOMPARE(scanned.join(), expected);
    QCOMPARE(readFile(m_path), expected);

    // Once the journal can go again (its owner's copy, an administrator), the next action removes it and
    // the record can be saved.
    FolderRules::setForTests({});
    // With the rules gone, the update removes the journal and record 2 takes the edit.
    QCOMPARE(RecordArchive::updateRecord(m_path, recordSize, 2, edit), StorageStatus());
    QVERIFY(!QFileInfo::exists(journal));
    expected.replace(recordSize, recordSize, edit);
    QCOMPARE(readFile(m_path), expected);
}

void TestStorageRecordFile::fileReplacedWholeReplacesALinkNeverItsTarget_data()
{
    QTest::addColumn<QString>("inPlace"); // what has the document's name before the save
    QTest::addColumn<bool>("saved");
    QTest::newRow("link to a file elsewhere") << "link to file" << true;
    QTest::newRow("link to a FIFO") << "link to fifo" << true;
    QTest::newRow("link to nothing") << "dangling link" << true;
    QTest::newRow("link to a folder") << "link to folder" << true;
    // Only a FIFO itself is refused; every kind of link is replaced by the saved file.
    QTest::newRow("a FIFO itself") << "fifo" << false;
}

void TestStorageRecordFile::fileReplacedWholeReplacesALinkNeverItsTarget()
{
    QFETCH(QString, inPlace);
    QFETCH(bool, saved);
    const QString document = m_dir->filePath(QStringLiteral("Contatto.pdf"));
    // Link targets live in a separate temporary folder, so its snapshot shows any change made
    // through a link.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("altro"));
    if (inPlace == "link to file")
        writeFile(target, "someone else's");
    else if (inPlace == "link to fifo" || inPlace == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(inPlace == "fifo" ? document : target).constData(), 0600), 0);
    else if (inPlace == "link to folder")
        QVERIFY(QDir(elsewhere.path()).mkdir(QStringLiteral("altro")));
    // Every row except the FIFO puts a link in the document's place; for the dangling link,
    // nothing is made at the target.
    if (inPlace != "fifo")
        QVERIFY(QFile::link(target, document));
    const QStringList before = treeSnapshot(elsewhere.path());

    const StorageStatus status = saveFileAtomically(document, "%PDF nuovo");

    // Whatever the link pointed to is as it was.
    QCOMPARE(treeSnapshot(elsewhere.path()), before);
    if (inPlace == "link to file")
        QCOMPARE(readFile(target), QByteArray("someone else's"));
    if (saved) {
        QCOMPARE(status, StorageStatus());
        // The name now holds a regular file, no longer a link.
        QCOMPARE(NativeFile::kindOf(document), NativeFile::Kind::Regular);
        QCOMPARE(readFile(document), QByteArray("%PDF nuovo"));
    } else {
        QCOMPARE(status, StorageStatus(StorageError::CannotOpen, EINVAL));
        // The FIFO is still there: it exists but is no regular file.
        QVERIFY(QFileInfo(document).isFile() == false && QFileInfo::exists(document));
    }
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList{QStringLiteral("Contatto.pdf")});
}

void TestStorageRecordFile::linkInJournalPlaceIsNotFollowed()
{
    // A link in the journal's place must not make an update empty or overwrite what it points to.
    writeFile(m_path, archiveBytes(3));
    const QString other = m_dir->filePath(QStringLiteral("other.txt"));
    writeFile(other, "keep me");
    // Before the update, the journal's name is a link to other.txt.
    QVERIFY(QFile::link(other, RecordJournal::pathFor(m_path)));
    QCOMPARE(RecordArchive::updateRecord(m_path, R, 1, recordBytes(99)), StorageStatus());
    QCOMPARE(readFile(other), QByteArray("keep me"));
    // The update went through despite the link, and record 1 now holds tag 99.
    QCOMPARE(readFile(m_path), recordBytes(99) + recordBytes(2) + recordBytes(3));
    QVERIFY(!QFileInfo(RecordJournal::pathFor(m_path)).isSymLink());
    QVERIFY(!QFileInfo::exists(RecordJournal::pathFor(m_path)));
}

void TestStorageRecordFile::readersOneAfterAnotherDoNotStarveAWriter()
{
    // Two copies scan a big archive again and again, their shared locks overlapping, while a third saves.
    // New shared locks do not queue behind a waiting writer by themselves: the saves must still get
    // through, each within its wait.
    QByteArray big;
    // 8000 records of 1265 bytes, about 10 MB, with tags cycling from 0 to 96, so each scan reads
    // many chunks.
    for (int n = 0; n < 8000; ++n)
        big += recordBytes(n % 97);
    writeFile(m_path, big);
    // Each save may wait up to a second for the readers' locks.
    RecordLocking::setTimeoutForTests(std::chrono::milliseconds(1000));
    std::atomic<bool> stop{false};
    std::atomic<int> scans{0};
    // Scans until told to stop, counting only the scans that succeed; a scan that fails simply
    // runs again.
    auto reader = [&] {
        while (!stop.load()) {
            const StorageStatus status =
                RecordArchive::scan(m_path, R, [](qint64, QByteArrayView) { return true; });
            if (status)
                ++scans;
        }
    };
    std::vector<std::thread> readers;
    // Four threads scan at once, so their shared locks overlap.
    for (int i = 0; i < 4; ++i)
        readers.emplace_back(reader);
    // Gives the readers time to start before the saves.
    QTest::qWait(100);
    int busy = 0;
    for (int i = 0; i < 10; ++i) {
        // Ten appends under the readers' load, none of which may give up as busy.
        if (RecordArchive::appendRecord(m_path, R, recordBytes(200 + i)).error() == StorageError::Busy)
            ++busy;
    }
    stop = true;
    // Stopped and joined before the check, so no reader outlives the test.
    for (std::thread &t : readers)
        t.join();
    // The number of scans is only reported, not checked.
    qInfo("%d scans ran alongside", scans.load());
    QCOMPARE(busy, 0);
}

QTEST_GUILESS_MAIN(TestStorageRecordFile)
#include "tst_storage_recordfile.moc"
