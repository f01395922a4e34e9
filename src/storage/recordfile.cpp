#include "storage/recordfile.h"

#include "app/testing.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>

namespace {

std::atomic<bool> lockingEnabled{true};
std::atomic<qint64> lockTimeoutMs{RecordFile::DefaultLockTimeout.count()};

} // namespace

RecordFile::~RecordFile()
{
    close();
}

StorageStatus RecordFile::openOrCreate(const QString &path, int recordSize)
{
    close();
    if (recordSize <= 0)
        return StorageError::InvalidArgument;
    if (const int error = m_file.openOrCreate(path))
        return {StorageError::CannotOpen, error};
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
    if (!lockingEnabled.load())
        return {};
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(lockTimeoutMs.load());
    const auto kind =
        mode == LockMode::Exclusive ? NativeFile::LockKind::Exclusive : NativeFile::LockKind::Shared;
    // Polling rather than a blocking wait: a blocking fcntl cannot time out without signals.
    // Short first sleeps keep a queue of writers moving; the cap keeps the polling cheap.
    std::chrono::milliseconds pause{1};
    for (;;) {
        const int error = m_file.tryLock(LockOffset, LockLength, kind);
        if (error == 0) {
            m_locked = true;
            return {};
        }
        if (error != EAGAIN)
            return {StorageError::IoError, error};
        const auto now = Clock::now();
        if (now >= deadline)
            return StorageError::Busy;
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(10));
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
    return size / m_recordSize;
}

StorageStatus RecordFile::seek(qint64 index)
{
    const StorageResult<qint64> records = count();
    if (!records)
        return records.status();
    if (index < 0 || index > records.value())
        return StorageError::OutOfRange;
    m_position = index;
    return {};
}

bool RecordFile::atEnd() const
{
    const StorageResult<qint64> records = count();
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
    ++m_position;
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

} // namespace RecordLocking
