#include "app/testing.h"
#include "storage/recordarchive.h"
#include "storage/recordfile.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace std::chrono_literals;

namespace {

constexpr int R = 1265;

// A record whose every byte depends on its tag, so a record written at the wrong place shows.
QByteArray recordBytes(int tag, int size = R)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((tag * 131 + i * 7 + (i >> 8)) & 0xFF);
    return bytes;
}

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

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size());
}

// Names, kinds and sizes of everything under root, to show an action created or changed nothing.
QStringList treeSnapshot(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << QStringLiteral("%1 %2 %3")
                       .arg(info.filePath(), info.isSymLink() ? "link"
                                             : info.isDir()   ? "dir"
                                                              : "file")
                       .arg(info.isSymLink() || info.isDir() ? 0 : info.size());
    }
    entries.sort();
    return entries;
}

enum class Action { Scan, Read, Update, Append };

StorageStatus runAction(Action action, const QString &path)
{
    switch (action) {
    case Action::Scan:
        return RecordArchive::scan(path, R, [](qint64, QByteArrayView) { return true; });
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

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestStorageRecordFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("agenda.dat"));
    RecordLocking::setTimeoutForTests(RecordFile::DefaultLockTimeout);
}

void TestStorageRecordFile::cleanup()
{
    RecordLocking::setTimeoutForTests(RecordFile::DefaultLockTimeout);
    m_dir.reset();
}

void TestStorageRecordFile::appendWritesAtCountOverTrailingFragment_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("fragment");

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
        RecordFile file;
        QCOMPARE(file.openOrCreate(m_path, R), StorageStatus());
        QCOMPARE(file.count().value(), qint64(records));
        QCOMPARE(file.seek(records + 1).error(), StorageError::OutOfRange);
        QCOMPARE(file.seek(records), StorageStatus());
        QVERIFY(file.atEnd());
    }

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
    expected.replace((number - 1) * R, R, recordBytes(99));
    QCOMPARE(readFile(m_path), expected);
    const StorageResult<QByteArray> back = RecordArchive::readRecord(m_path, R, number);
    QCOMPARE(back.status(), StorageStatus());
    QCOMPARE(back.value(), recordBytes(99));
}

void TestStorageRecordFile::numbersOutsideTheArchiveFail_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("fragment");
    QTest::addColumn<bool>("update");
    QTest::addColumn<int>("number");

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
    if (exists)
        writeFile(m_path, QByteArray());

    int visited = 0;
    const StorageStatus status = RecordArchive::scan(m_path, R, [&](qint64, QByteArrayView) {
        ++visited;
        return true;
    });

    QCOMPARE(status, StorageStatus());
    QCOMPARE(visited, 0);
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
        return int(std::max(RecordArchive::ScanChunkMinRecords, RecordArchive::ScanChunkBytes / recordSize));
    };
    QTest::newRow("appointments, exactly one chunk") << 1265 << chunk(1265) << 0 << -1;
    QTest::newRow("appointments, one chunk and one record") << 1265 << chunk(1265) + 1 << 0 << -1;
    QTest::newRow("appointments, two chunks and a fragment") << 1265 << 2 * chunk(1265) + 5 << 17 << -1;
    QTest::newRow("contacts, across chunks") << 3372 << 2 * chunk(3372) + 1 << 0 << -1;
    QTest::newRow("big records, still many per read") << 20000 << 2 * chunk(20000) + 3 << 0 << -1;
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
            if (index != expectedIndex || bytes != recordBytes(int(index + 1), recordSize))
                ++mismatches;
            ++expectedIndex;
            return index != stopAt;
        });

    QCOMPARE(status, StorageStatus());
    QCOMPARE(mismatches, 0);
    QCOMPARE(expectedIndex, stopAt < 0 ? qint64(records) : qint64(stopAt + 1));
}

void TestStorageRecordFile::unusablePathFailsWithoutSideEffects_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<Action>("action");
    QTest::addColumn<StorageError>("error");
    QTest::addColumn<int>("osError");

    const QList<QPair<QString, Action>> actions = {{"scan", Action::Scan},
                                                   {"read", Action::Read},
                                                   {"update", Action::Update},
                                                   {"append", Action::Append}};
    for (const auto &[name, action] : actions) {
        QTest::addRow("archive name taken by a folder, %s", qPrintable(name))
            << "folder" << action << StorageError::CannotOpen << EISDIR;
        QTest::addRow("program folder is a regular file, %s", qPrintable(name))
            << "underFile" << action << StorageError::CannotOpen << ENOTDIR;
    }
    QTest::newRow("device full, append") << "deviceFull" << Action::Append << StorageError::IoError << ENOSPC;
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
        QVERIFY(QDir(root).mkdir(QStringLiteral("agenda.dat")));
        path = m_path;
    } else if (setup == "underFile") {
        writeFile(root + QStringLiteral("/program"), archiveBytes(2));
        path = root + QStringLiteral("/program/agenda.dat");
    } else {
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), m_path));
        path = m_path;
    }
    const QStringList tree = treeSnapshot(root);
    const QByteArray programFile = readFile(root + QStringLiteral("/program"));
    const int descriptors = openDescriptors();

    const StorageStatus status = runAction(action, path);

    QCOMPARE(status.error(), error);
    QCOMPARE(status.osError(), osError);
    QCOMPARE(treeSnapshot(root), tree);
    QCOMPARE(readFile(root + QStringLiteral("/program")), programFile);
    QCOMPARE(openDescriptors(), descriptors);
}

void TestStorageRecordFile::heldLockMakesActionsBusy_data()
{
    QTest::addColumn<RecordFile::LockMode>("held");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("busy");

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
    RecordLocking::setTimeoutForTests(timeout);
    const int descriptors = openDescriptors();
    QElapsedTimer timer;
    timer.start();
    const StorageStatus status = runAction(action, m_path);
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(openDescriptors(), descriptors);

    if (busy) {
        QCOMPARE(status.error(), StorageError::Busy);
        QVERIFY2(elapsed >= timeout.count() - 20, qPrintable(QString::number(elapsed)));
        QCOMPARE(readFile(m_path), before);
    } else {
        QCOMPARE(status, StorageStatus());
    }

    // Once the holder lets go, the same action goes through.
    holder.unlock();
    QCOMPARE(runAction(action, m_path), StorageStatus());
}

QTEST_GUILESS_MAIN(TestStorageRecordFile)
#include "tst_storage_recordfile.moc"
