#pragma once

#include "base/nativefile.h"
#include "base/storageresult.h"

#include <QString>

#include <chrono>
#include <functional>

// A file made only of records of one fixed size: no header, no trailer. A trailing fragment
// shorter than a record is not a record; the next append writes over it. Indexes here are
// 0-based; the numbers users see are index + 1.
//
// Copies of the program that share an archive agree on one lock: the single byte at LockOffset,
// far beyond any record. Writers hold it exclusively from before they read the count until their
// record is synced; readers hold it shared while they read, so they never see half a record.
// The locks are open-file-description locks (F_OFD_SETLK), which closing another descriptor of
// the same file does not drop.
//
// A folder whose file system cannot lock (a network folder without a lock service: ENOLCK, or without
// byte-range locks: EOPNOTSUPP) is used without the lock, as a program without locking would, and the
// handler set with RecordLocking::setUnsupportedHandler is told once per run.
class RecordFile
{
public:
    enum class LockMode { Shared, Exclusive };

    static constexpr qint64 LockOffset = 0x7fff'ffff'0000'0000;
    static constexpr qint64 LockLength = 1;
    // The byte every copy passes before it waits for the lock (see lock()).
    static constexpr qint64 GateOffset = LockOffset + 1;
    static constexpr std::chrono::milliseconds DefaultLockTimeout{5000};

    RecordFile() = default;
    ~RecordFile();
    Q_DISABLE_COPY_MOVE(RecordFile)

    // Opens for reading and writing, creating an empty file only when none exists.
    StorageStatus openOrCreate(const QString &path, int recordSize);
    bool isOpen() const { return m_file.isOpen(); }
    int recordSize() const { return m_recordSize; }
    // Releases the lock as well.
    void close();

    // Waits up to the lock timeout, telling the thread's StorageProgress listener about every 50 ms of
    // the wait, then fails with Busy. Succeeds without a lock where the file system has none.
    StorageStatus lock(LockMode mode);
    void unlock();

    // Whole records now in the file; asks the system each time, as other copies may append.
    StorageResult<qint64> count() const;
    // 0..count; count is where the next append goes.
    StorageStatus seek(qint64 index);
    qint64 position() const { return m_position; }
    bool atEnd() const;

    // Reads recordSize() bytes at the position and moves to the next record.
    StorageStatus read(char *record);
    // Reads up to maxRecords whole records in one go; fewer only at the end of the file.
    StorageResult<qint64> readMany(char *records, qint64 maxRecords);
    // Writes recordSize() bytes at the position in one positioned write, syncs them to the disk,
    // then moves to the next record.
    StorageStatus write(const char *record);
    // Writes `count` records at the position, a few megabytes per positioned write, and syncs them once
    // at the end; then moves past them. On a failure `*written` tells how many whole records reached the
    // file (not necessarily the disk) before it.
    StorageStatus writeMany(const char *records, qint64 count, qint64 *written);

private:
    NativeFile m_file;
    QString m_path;
    int m_recordSize = 0;
    qint64 m_position = 0;
    bool m_locked = false;
};

namespace RecordLocking {
// `handler` is called, on the thread of the action, the first time in the run that an archive's folder
// turns out not to support locks; the action goes on without the lock. The storage layer shows nothing:
// the program's windows install a handler that tells the user.
void setUnsupportedHandler(std::function<void(const QString &path)> handler);
} // namespace RecordLocking
