#include "storage/recordarchive.h"

#include "base/storageprogress.h"
#include "base/testing.h"
#include "base/timing.h"
#include "storage/recordfile.h"
#include "storage/recordjournal.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>

namespace {

std::atomic<qint64> appendPauseMs{0};
std::atomic<RecordArchive::UpdateStop> updateStop{RecordArchive::UpdateStop::Never};

} // namespace

namespace RecordArchive {

namespace {

// Takes the lock, and first makes whole a record whose rewrite a killed copy left unfinished. The journal
// is looked for under the lock: a copy killed while it held the lock may have left one just now. Replaying
// needs the exclusive lock; a reader then keeps the lock, turned back to a shared one.
StorageStatus lockWhole(RecordFile &file, const QString &path, RecordFile::LockMode mode)
{
    if (StorageStatus status = file.lock(mode); !status)
        return status;
    if (!RecordJournal::pending(path))
        return {};
    if (mode == RecordFile::LockMode::Shared) {
        // Let go first: two readers turning their shared locks into exclusive ones would wait for each other.
        file.unlock();
        if (StorageStatus status = file.lock(RecordFile::LockMode::Exclusive); !status)
            return status;
    }
    // A scan goes on from where it was.
    const qint64 position = file.position();
    if (StorageStatus status = RecordJournal::replay(file, path); !status)
        return status;
    if (StorageStatus status = file.seek(position); !status)
        return status;
    return mode == RecordFile::LockMode::Shared ? file.lock(RecordFile::LockMode::Shared) : StorageStatus();
}

StorageStatus scanChunksUnlogged(const QString &path, int recordSize, const ChunkVisitor &visit)
{
    ScopedTiming timing("scan", path);
    RecordFile file;
    if (StorageStatus status = file.openOrCreate(path, recordSize); !status)
        return status;

    const qint64 chunkRecords = std::max(ScanChunkMinRecords, ScanChunkBytes / recordSize);
    QByteArray chunk;
    qint64 total = -1;
    qint64 index = 0;
    for (;;) {
        if (StorageStatus status = lockWhole(file, path, RecordFile::LockMode::Shared); !status)
            return status;
        if (total < 0) {
            const StorageResult<qint64> records = file.count();
            if (!records)
                return records.status();
            total = records.value();
        }
        const qint64 wanted = std::min(chunkRecords, total - index);
        if (wanted <= 0)
            break;
        chunk.resize(wanted * recordSize); // keeps the capacity of a buffer handed back
        const StorageResult<qint64> got = file.readMany(chunk.data(), wanted);
        file.unlock();
        if (!got)
            return got.status();
        chunk.truncate(got.value() * recordSize);
        timing.setCount(index + got.value(), "records");
        if (!visit(index, chunk))
            return {};
        index += got.value();
        if (StorageProgress *progress = StorageProgressSink::current())
            progress->scanned(index * recordSize, total * recordSize);
        // Shorter than asked: the file shrank behind our back; what was read is all there is.
        if (got.value() < wanted)
            break;
    }
    return {};
}

} // namespace

StorageStatus scanChunks(const QString &path, int recordSize, const ChunkVisitor &visit)
{
    return logFailure("scan", path, scanChunksUnlogged(path, recordSize, visit));
}

StorageStatus scan(const QString &path, int recordSize, const RecordVisitor &visit)
{
    // The chunk stays with the scan, so one buffer serves every read.
    return scanChunks(path, recordSize, [&](qint64 first, QByteArray &chunk) {
        const qint64 count = chunk.size() / recordSize;
        for (qint64 k = 0; k < count; ++k) {
            if (!visit(first + k, QByteArrayView(chunk.constData() + k * recordSize, recordSize)))
                return false;
        }
        return true;
    });
}

namespace {
// Opens the archive under the lock and makes record `number` (1-based) the current one.
StorageStatus openAtRecord(RecordFile &file, const QString &path, int recordSize, qint64 number,
                           RecordFile::LockMode mode)
{
    if (StorageStatus status = file.openOrCreate(path, recordSize); !status)
        return status;
    if (StorageStatus status = lockWhole(file, path, mode); !status)
        return status;
    const StorageResult<qint64> records = file.count();
    if (!records)
        return records.status();
    if (number < 1 || number > records.value())
        return StorageError::OutOfRange;
    return file.seek(number - 1);
}

StorageResult<qint64> countUnlogged(const QString &path, int recordSize)
{
    RecordFile file;
    if (StorageStatus status = file.openOrCreate(path, recordSize); !status)
        return status;
    if (StorageStatus status = lockWhole(file, path, RecordFile::LockMode::Shared); !status)
        return status;
    return file.count();
}

StorageResult<QByteArray> readUnlogged(const QString &path, int recordSize, qint64 number)
{
    RecordFile file;
    if (StorageStatus status = openAtRecord(file, path, recordSize, number, RecordFile::LockMode::Shared);
        !status)
        return status;
    QByteArray bytes(recordSize, Qt::Uninitialized);
    if (StorageStatus status = file.read(bytes.data()); !status)
        return status;
    return bytes;
}

StorageStatus updateUnlogged(const QString &path, int recordSize, qint64 number, QByteArrayView record)
{
    if (record.size() != recordSize)
        return StorageError::InvalidArgument;
    RecordFile file;
    if (StorageStatus status = openAtRecord(file, path, recordSize, number, RecordFile::LockMode::Exclusive);
        !status)
        return status;
    // The new bytes go to the journal first: a kill during the in-place write can leave the record half
    // new, and the next action then completes it from the journal.
    const qint64 index = file.position();
    bool journaled = true;
    if (StorageStatus status = RecordJournal::write(path, recordSize, index + 1, record); !status) {
        // A folder where only the archives may be written (the program folder of some installations)
        // takes no journal: the record is rewritten in place as it always was.
        const int error = status.osError();
        if (status.error() != StorageError::CannotOpen ||
            (error != EACCES && error != EPERM && error != EROFS))
            return status;
        // Unless a journal this user can neither replace nor remove names this very record: every
        // later action would replay it over the new bytes, undoing the save.
        const StorageResult<qint64> named = RecordJournal::recordNamed(file, path);
        if (!named)
            return named.status();
        if (named.value() == index + 1)
            return {StorageError::StaleJournal, error};
        if (StorageStatus status = file.seek(index); !status)
            return status;
        journaled = false;
    }
    if (updateStop.load() == UpdateStop::AfterJournal)
        return {StorageError::IoError, ECANCELED};
    // A failed write or sync keeps the journal, so the next action does not find the record cut.
    if (StorageStatus status = file.write(record.data()); !status)
        return status;
    if (updateStop.load() == UpdateStop::AfterInPlaceWrite)
        return {StorageError::IoError, ECANCELED};
    // The record is saved: a journal that cannot be removed is logged, and the next action replays the
    // same bytes, which does no harm.
    if (journaled)
        (void)RecordJournal::remove(path);
    return {};
}

StorageResult<qint64> appendManyUnlogged(const QString &path, int recordSize, QByteArrayView records,
                                         qint64 *written)
{
    *written = 0;
    if (recordSize <= 0 || records.size() % recordSize != 0)
        return StorageError::InvalidArgument;
    RecordFile file;
    if (StorageStatus status = file.openOrCreate(path, recordSize); !status)
        return status;
    if (StorageStatus status = lockWhole(file, path, RecordFile::LockMode::Exclusive); !status)
        return status;
    // The count is read under the exclusive lock, so no other copy can append between it and our write.
    const StorageResult<qint64> before = file.count();
    if (!before)
        return before.status();
    if (const qint64 pause = appendPauseMs.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    if (StorageStatus status = file.seek(before.value()); !status)
        return status;
    qint64 reached = 0;
    const StorageStatus status = file.writeMany(records.data(), records.size() / recordSize, &reached);
    *written = reached;
    if (!status) {
        // What stands whole in the file now is what the next reader sees.
        const StorageResult<qint64> after = file.count();
        *written = after ? std::clamp<qint64>(after.value() - before.value(), 0, records.size() / recordSize)
                         : reached;
        return status;
    }
    return before.value() + 1;
}

} // namespace

StorageResult<qint64> appendRecord(const QString &path, int recordSize, QByteArrayView record)
{
    if (record.size() != recordSize)
        return logFailure("append record", path, StorageResult<qint64>(StorageError::InvalidArgument));
    qint64 written = 0;
    return logFailure("append record", path, appendManyUnlogged(path, recordSize, record, &written));
}

StorageResult<qint64> appendRecords(const QString &path, int recordSize, QByteArrayView records,
                                    qint64 *written)
{
    return logFailure("append records", path, appendManyUnlogged(path, recordSize, records, written));
}

StorageResult<qint64> countRecords(const QString &path, int recordSize)
{
    return logFailure("count records", path, countUnlogged(path, recordSize));
}

StorageResult<QByteArray> readRecord(const QString &path, int recordSize, qint64 number)
{
    return logFailure("read record", path, readUnlogged(path, recordSize, number));
}

StorageStatus updateRecord(const QString &path, int recordSize, qint64 number, QByteArrayView record)
{
    return logFailure("update record", path, updateUnlogged(path, recordSize, number, record));
}

void setAppendPauseForTests(std::chrono::milliseconds pause)
{
    appendPauseMs.store(pause.count());
}

void setUpdateStopForTests(UpdateStop stop)
{
    updateStop.store(stop);
}

} // namespace RecordArchive
