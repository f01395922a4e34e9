/*
 * Builds RecordFile on NativeFile: a record index times the record size gives the byte offset of
 * every read and write, and the count is recomputed from the file size on each call. The lock uses
 * two bytes far past the data: a gate byte held only while waiting, and the lock byte held until
 * unlock or close. Process-wide atomics decide whether locking runs and how long it may wait. A
 * notice about unsupported locks goes out once per run through a handler guarded by a mutex.
 */
#include "storage/recordfile.h"

#include "base/storageprogress.h"
#include "base/testing.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>

namespace {

std::atomic<bool> lockingEnabled{true};
std::atomic<qint64> lockTimeoutMs{RecordFile::DefaultLockTimeout.count()};

std::mutex unsupportedMutex;
std::function<void(const QString &)> unsupportedHandler;
std::atomic<bool> unsupportedTold{false};

// Once per run, whichever thread gets there first.
void tellLockUnsupported(const QString &path, int error)
{
    // Only the caller that finds the flag still false logs and calls the handler;
    // resetUnsupportedNoticeForTests clears it again.
    if (unsupportedTold.exchange(true))
        return;
    qCInfo(lcStorage).noquote().nospace()
        << "lock \"" << QDir::toNativeSeparators(path) << "\" not supported (" << qt_error_string(error)
        << "): archives are used without locks";
    // The handler is copied under the mutex and called outside it, so a handler that calls
    // setUnsupportedHandler cannot deadlock on the non-recursive mutex.
    std::function<void(const QString &)> handler;
    {
        const std::lock_guard guard(unsupportedMutex);
        handler = unsupportedHandler;
    }
    if (handler)
        handler(path);
}

} // namespace

RecordFile::~RecordFile()
{
    close();
}

StorageStatus RecordFile::openOrCreate(const QString &path, int recordSize)
{
    close();
    // count() divides by the record size, so zero or less is refused here.
    if (recordSize <= 0)
        return StorageError::InvalidArgument;
    if (const int error = m_file.openOrCreate(path))
        return {StorageError::CannotOpen, error};
    m_path = path;
    m_recordSize = recordSize;
    m_position = 0;
    return {};
}

void RecordFile::close()
{
    unlock();
    m_file.close();
    m_position = 0;
}

StorageStatus RecordFile::lock(LockMode mode)
{
    if (!isOpen())
        return {StorageError::IoError, EBADF};
    // With locking disabled this reports success but leaves m_locked false, so unlock() does
    // nothing.
    if (!lockingEnabled.load())
        return {};
    // One deadline serves both the gate and the lock, so the whole wait stays within the timeout.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockTimeoutMs.load());
    const auto kind =
        mode == LockMode::Exclusive ? NativeFile::LockKind::Exclusive : NativeFile::LockKind::Shared;
    const auto waiting = [] {
        if (StorageProgress *progress = StorageProgressSink::current())
            progress->waitingForLock();
    };
    // New shared locks do not queue behind a waiting exclusive one: copies reading one after another could
    // keep a writer waiting until it gives up. So every copy first passes a gate, in the same mode, and
    // holds it only while it waits for the lock itself: a waiting writer holds the gate and the readers
    // that come after it stop there. A lock already held (a writer turning into a reader) needs no gate.
    const bool throughGate = !m_locked;
    if (throughGate) {
        const int gate = m_file.lock(GateOffset, LockLength, kind, deadline, waiting);
        if (gate == EAGAIN)
            return StorageError::Busy;
        // A file system that cannot lock the gate cannot lock at all: success is returned without
        // the lock byte, and m_locked stays false.
        if (gate == ENOLCK || gate == EOPNOTSUPP) {
            tellLockUnsupported(m_path, gate);
            return {};
        }
        if (gate != 0)
            return {StorageError::IoError, gate};
    }
    const int error = m_file.lock(LockOffset, LockLength, kind, deadline, waiting);
    // The gate is let go whatever the outcome, so a waiter that failed or timed out does not keep
    // later copies out.
    if (throughGate)
        m_file.unlock(GateOffset, LockLength);
    switch (error) {
    case 0:
        m_locked = true;
        return {};
    case EAGAIN:
        return StorageError::Busy;
    case ENOLCK:
    case EOPNOTSUPP:
        tellLockUnsupported(m_path, error);
        return {};
    default:
        return {StorageError::IoError, error};
    }
}

void RecordFile::unlock()
{
    if (m_locked) {
        m_file.unlock(LockOffset, LockLength);
        m_locked = false;
    }
}

StorageResult<qint64> RecordFile::count() const
{
    if (!isOpen())
        return {StorageError::IoError, EBADF};
    qint64 size = 0;
    if (const int error = m_file.size(&size))
        return {StorageError::IoError, error};
    // Integer division drops a trailing fragment: a 1030-byte file with 100-byte records holds 10
    // records.
    return size / m_recordSize;
}

StorageStatus RecordFile::seek(qint64 index)
{
    const StorageResult<qint64> records = count();
    if (!records)
        return records.status();
    // The index may equal the count, which is the append position, but not go past it.
    if (index < 0 || index > records.value())
        return StorageError::OutOfRange;
    m_position = index;
    return {};
}

bool RecordFile::atEnd() const
{
    const StorageResult<qint64> records = count();
    // A count that fails is taken as the end, so a loop on atEnd() stops.
    return !records || m_position >= records.value();
}

StorageStatus RecordFile::read(char *record)
{
    const StorageResult<qint64> got = readMany(record, 1);
    if (!got)
        return got.status();
    if (got.value() != 1)
        return StorageError::OutOfRange;
    return {};
}

StorageResult<qint64> RecordFile::readMany(char *records, qint64 maxRecords)
{
    if (!isOpen())
        return {StorageError::IoError, EBADF};
    qint64 done = 0;
    const int error = m_file.readAt(m_position * m_recordSize, records, maxRecords * m_recordSize, &done);
    if (error)
        return {StorageError::IoError, error};
    // Only whole records count and move the position: 250 bytes read with 100-byte records gives
    // 2.
    const qint64 whole = done / m_recordSize;
    m_position += whole;
    return whole;
}

StorageStatus RecordFile::write(const char *record)
{
    if (!isOpen())
        return {StorageError::IoError, EBADF};
    if (const int error = m_file.writeAt(m_position * m_recordSize, record, m_recordSize))
        return {StorageError::IoError, error};
    if (const int error = m_file.syncData())
        return {StorageError::IoError, error};
    // The position moves only after the sync succeeds, so a failed write leaves it on the same
    // record.
    ++m_position;
    return {};
}

StorageStatus RecordFile::writeMany(const char *records, qint64 count, qint64 *written)
{
    *written = 0;
    if (!isOpen())
        return {StorageError::IoError, EBADF};
    // About 4 MiB per write: 100-byte records give 41943 per write, and a record larger than 4 MiB
    // still goes one per write.
    const qint64 perWrite = std::max<qint64>(1, (4 << 20) / m_recordSize);
    while (*written < count) {
        const qint64 now = std::min(perWrite, count - *written);
        // Offsets are taken from m_position plus what is already written, and m_position itself
        // stays put until everything is synced.
        if (const int error = m_file.writeAt((m_position + *written) * m_recordSize,
                                             records + *written * m_recordSize, now * m_recordSize))
            return {StorageError::IoError, error};
        *written += now;
        if (StorageProgress *progress = StorageProgressSink::current())
            progress->scanned(*written * m_recordSize, count * m_recordSize);
    }
    // If this sync fails, *written already equals count while m_position has not moved.
    if (const int error = m_file.syncData())
        return {StorageError::IoError, error};
    m_position += count;
    return {};
}

namespace RecordLocking {

void setEnabledForTests(bool enabled)
{
    lockingEnabled.store(enabled);
}

void setTimeoutForTests(std::chrono::milliseconds timeout)
{
    lockTimeoutMs.store(timeout.count());
}

void setUnsupportedHandler(std::function<void(const QString &path)> handler)
{
    const std::lock_guard guard(unsupportedMutex);
    unsupportedHandler = std::move(handler);
}

void resetUnsupportedNoticeForTests()
{
    unsupportedTold.store(false);
}

} // namespace RecordLocking
