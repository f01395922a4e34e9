#pragma once

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <functional>

// The one place that makes system calls on the program's files. Results are errno values, 0 for
// success. A Windows port replaces nativefile_posix.cpp: CreateFile (OPEN_ALWAYS) and GetFileType,
// ReadFile and WriteFile with explicit offsets, FlushFileBuffers, DeleteFile, and LockFileEx on the same
// byte range (overlapped, cancelled with CancelIoEx at the deadline).
//
// Only regular files are opened: a FIFO, a device or a socket in a file's place could block the program
// on open or on the first read, or never end, so it is refused with EINVAL (EISDIR for a folder). Opens
// never wait: they ask for O_NONBLOCK and clear it once the file is known to be regular.
class NativeFile
{
public:
    enum class LockKind { Shared, Exclusive };
    using Deadline = std::chrono::steady_clock::time_point;

    NativeFile() = default;
    ~NativeFile();
    Q_DISABLE_COPY_MOVE(NativeFile)

    // Opens for reading and writing; creates an empty file only when none exists, and then syncs the
    // folder, so that the new file's entry survives a power cut.
    int openOrCreate(const QString &path);
    // Opens an existing regular file for reading only.
    int openForReading(const QString &path);
    // Opens for writing, emptied, creating it when none exists (*created then tells so; the caller syncs
    // the folder when it needs the new entry to last).
    int createTruncated(const QString &path, bool *created);
    // Opens an existing regular file for writing and empties it, without removing its name: for a folder
    // that lets this user write a file but not remove or create names (a read-only or immutable folder).
    // A link in its place is not followed (ELOOP), nor a file with other names (EMLINK).
    int emptyExisting(const QString &path);
    void close();
    bool isOpen() const { return m_fd >= 0; }

    int size(qint64 *size) const;
    // Stops short of length only at the end of the file; *done tells how far it got.
    int readAt(qint64 offset, char *data, qint64 length, qint64 *done) const;
    // One positioned write of all the bytes, repeated only for the rest of a short write.
    int writeAt(qint64 offset, const char *data, qint64 length);
    int syncData();
    // Cuts the file to `size` bytes.
    int truncate(qint64 size);
    // Asks the system to start writing these bytes to disk now (see startWriteBack below).
    void startWriteBack(qint64 offset, qint64 length);
    // Gives the file the permissions of the regular file `path` (when it is one), as a file that takes its
    // place should keep them.
    int copyModeOf(const QString &path);

    // Takes the lock, waiting for it until the deadline: EAGAIN when others still hold a conflicting lock
    // then (a deadline already past: one try, no wait). Locks belong to this open file, not to the
    // process, so closing another descriptor of the same file elsewhere in the program does not drop
    // them. The wait is the system's own, which wakes the waiters the moment the lock is released, so a
    // waiter does not depend on one of its tries falling in the instant between two other saves.
    // `waiting` runs on the calling thread about every 50 ms of the wait. A file system without
    // byte-range locks gives ENOLCK or EOPNOTSUPP.
    int lock(qint64 offset, qint64 length, LockKind kind, Deadline deadline,
             const std::function<void()> &waiting);
    int unlock(qint64 offset, qint64 length);

    // Opens an existing regular file by name without ever blocking on it; *fd is then the caller's.
    // ENOENT when nothing has the name, EISDIR for a folder, EINVAL for a FIFO, a device or a socket.
    // `write`: for reading and writing, else for reading only.
    static int openRegular(const QString &path, bool write, int *fd);

    // Syncs the folder that holds `path`, so that a file just created or renamed there keeps its entry
    // after a power cut. Some network file systems cannot sync a folder; callers go on anyway, as the
    // file itself is in place (a failure is logged in the orvella.storage category).
    static int syncFolderOf(const QString &path);

    // Asks the system to start writing these bytes of a file open for writing to disk now, without waiting
    // for it: a big file written block by block then has little left to write when it is synced. Only a
    // hint; nothing happens where the system has no such call.
    static void startWriteBack(int fd, qint64 offset, qint64 length);

    // True when a regular file has this name (one stat; links are followed).
    static bool isRegularFile(const QString &path);
    // Removes the name; 0 also when nothing had it.
    static int remove(const QString &path);
    // Gives the file `from` the name `to` in one step. Whatever had the name `to` loses it: a link is
    // replaced, not the file it points to.
    static int rename(const QString &from, const QString &to);

    // What has a name, without following a link.
    enum class Kind { Missing, Regular, Link, Folder, Other };
    static Kind kindOf(const QString &path);

private:
    int m_fd = -1;
};

// Writing past a file-size limit set by an administrator raises SIGXFSZ, which ends the process. Called
// once at start, it makes such a write fail with EFBIG instead, which the program reports as any other
// failed write.
void ignoreFileSizeSignal();
