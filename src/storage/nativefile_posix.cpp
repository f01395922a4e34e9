/*
 * Wraps one POSIX descriptor so that each call returns errno or 0 and retries on EINTR. Reads and
 * writes use pread and pwrite at explicit offsets, so the descriptor's own file position is never
 * used and no seek is needed between calls. Locks are open-file-description byte-range locks set
 * with F_OFD_SETLK, which never waits.
 */
#include "storage/nativefile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NativeFile::~NativeFile()
{
    close();
}

int NativeFile::openOrCreate(const QString &path)
{
    close();
    const QByteArray name = QFile::encodeName(path);
    // A path that encodes to nothing is reported as ENOENT without calling open.
    if (name.isEmpty())
        return ENOENT;
    // No O_TRUNC: an existing archive is never emptied. No O_APPEND: appends go where the record
    // count says, over a trailing fragment if there is one.
    int fd;
    do {
        // The 0666 mode is reduced by the process umask, and O_CLOEXEC keeps the descriptor out of
        // child processes.
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno;
    m_fd = fd;
    return 0;
}

void NativeFile::close()
{
    if (m_fd >= 0) {
        // Data went out with fdatasync before any success was reported; an error here adds nothing.
        ::close(m_fd);
        m_fd = -1;
    }
}

int NativeFile::size(qint64 *size) const
{
    struct stat info;
    if (::fstat(m_fd, &info) != 0)
        return errno;
    *size = qint64(info.st_size);
    return 0;
}

int NativeFile::readAt(qint64 offset, char *data, qint64 length, qint64 *done) const
{
    qint64 total = 0;
    while (total < length) {
        const ssize_t n = ::pread(m_fd, data + total, size_t(length - total), off_t(offset + total));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *done = total;
            return errno;
        }
        // Zero bytes means end of file: 100 bytes asked at offset 950 of a 1000-byte file gives
        // 50, then 0, so *done is 50 and the result is still success.
        if (n == 0)
            break;
        total += n;
    }
    *done = total;
    return 0;
}

int NativeFile::writeAt(qint64 offset, const char *data, qint64 length)
{
    qint64 total = 0;
    while (total < length) {
        const ssize_t n = ::pwrite(m_fd, data + total, size_t(length - total), off_t(offset + total));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write that takes no bytes would otherwise loop for ever; it is reported as EIO.
        if (n == 0)
            return EIO;
        total += n;
    }
    return 0;
}

int NativeFile::syncData()
{
    int result;
    do {
        result = ::fdatasync(m_fd);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

static int setLock(int fd, short type, qint64 offset, qint64 length)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(offset);
    lock.l_len = off_t(length);
    lock.l_pid = 0; // required by F_OFD_SETLK
    int result;
    do {
        result = ::fcntl(fd, F_OFD_SETLK, &lock);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return 0;
    // A conflicting lock may come back as EACCES or as EAGAIN; both become EAGAIN so callers test
    // one value.
    return (errno == EACCES || errno == EAGAIN) ? EAGAIN : errno;
}

int NativeFile::tryLock(qint64 offset, qint64 length, LockKind kind)
{
    return setLock(m_fd, kind == LockKind::Exclusive ? F_WRLCK : F_RDLCK, offset, length);
}

int NativeFile::unlock(qint64 offset, qint64 length)
{
    return setLock(m_fd, F_UNLCK, offset, length);
}
