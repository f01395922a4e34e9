#pragma once

#include <QString>
#include <QtGlobal>

// The one place that makes system calls on archive files. Results are errno values, 0 for
// success. A Windows port replaces nativefile_posix.cpp: CreateFile (OPEN_ALWAYS), ReadFile and
// WriteFile with explicit offsets, FlushFileBuffers, and LockFileEx on the same byte range.
class NativeFile
{
public:
    enum class LockKind { Shared, Exclusive };

    NativeFile() = default;
    ~NativeFile();
    Q_DISABLE_COPY_MOVE(NativeFile)

    // Opens for reading and writing; creates an empty file only when none exists.
    int openOrCreate(const QString &path);
    void close();
    bool isOpen() const { return m_fd >= 0; }

    int size(qint64 *size) const;
    // Stops short of length only at the end of the file; *done tells how far it got.
    int readAt(qint64 offset, char *data, qint64 length, qint64 *done) const;
    // One positioned write of all the bytes, repeated only for the rest of a short write.
    int writeAt(qint64 offset, const char *data, qint64 length);
    int syncData();

    // Never waits. Returns EAGAIN when another open file (in any process) holds a conflicting lock.
    // Locks belong to this open file, not to the process, so closing another descriptor of the
    // same file elsewhere in the program does not drop them.
    int tryLock(qint64 offset, qint64 length, LockKind kind);
    int unlock(qint64 offset, qint64 length);

private:
    int m_fd = -1;
};
