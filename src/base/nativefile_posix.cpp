#include "base/nativefile.h"

#include "base/storageresult.h"
#include "base/testing.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

std::atomic<int> simulatedLockError{0};
std::atomic<qint64> extraSyncDelayMs{0};
std::atomic<qint64> dataSyncs{0};

std::mutex folderSyncObserverMutex;
std::function<void(const QString &)> folderSyncObserver;

std::mutex folderRuleMutex;
std::function<int(FolderRules::Change, const QString &)> folderRule;

// What a test's folder rule says of this change (0: the system decides).
int ruledOut(FolderRules::Change change, const QString &path)
{
    const std::lock_guard guard(folderRuleMutex);
    return folderRule ? folderRule(change, path) : 0;
}

// No open waits: not for a FIFO without a writer, not for a device. Reads and writes wait again once
// the file is known to be regular (keepRegular).
constexpr int NoWaitFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

int openNoWait(const QByteArray &name, int flags, mode_t mode, int *fd)
{
    int result;
    do {
        result = ::open(name.constData(), flags | NoWaitFlags, mode);
    } while (result < 0 && errno == EINTR);
    if (result < 0)
        return errno;
    *fd = result;
    return 0;
}

int refusedType(mode_t mode)
{
    if (S_ISREG(mode))
        return 0;
    return S_ISDIR(mode) ? EISDIR : EINVAL;
}

// Refuses what is not a regular file before opening it: opening some devices already does something.
int refuseSpecialByName(const QByteArray &name)
{
    struct stat info;
    if (::stat(name.constData(), &info) != 0)
        return 0; // missing (it may be created) or unreachable: open says why
    return refusedType(info.st_mode);
}

// Keeps `fd` only when it is a regular file (it may have been swapped since the name was checked), and
// lets its reads and writes wait as usual from now on. Closes it otherwise.
int keepRegular(int fd)
{
    struct stat info;
    int error = 0;
    if (::fstat(fd, &info) != 0) {
        error = errno;
    } else if (const int refused = refusedType(info.st_mode)) {
        error = refused;
    } else {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
            error = errno;
    }
    if (error)
        ::close(fd);
    return error;
}

// One lock call, F_OFD_SETLK or F_OFD_SETLKW; EINTR is left to the caller.
int setLock(int fd, int command, short type, qint64 offset, qint64 length)
{
    if (const int simulated = simulatedLockError.load())
        return simulated;
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(offset);
    lock.l_len = off_t(length);
    lock.l_pid = 0; // required by open-file-description locks
    if (::fcntl(fd, command, &lock) == 0)
        return 0;
    return (errno == EACCES || errno == EAGAIN) ? EAGAIN : errno;
}

int setLockNoWait(int fd, short type, qint64 offset, qint64 length)
{
    int error;
    do {
        error = setLock(fd, F_OFD_SETLK, type, offset, length);
    } while (error == EINTR);
    return error;
}

// Sent to a helper thread blocked in F_OFD_SETLKW to call its wait off. The handler does nothing; it is
// installed without SA_RESTART, so the lock call returns EINTR.
int wakeSignal()
{
    return SIGRTMIN + 4;
}

void onWake(int)
{}

void installWakeHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action = {};
        action.sa_handler = onWake;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(wakeSignal(), &action, nullptr);
    });
}

struct LockWait
{
    std::mutex mutex;
    std::condition_variable finishedChanged;
    bool finished = false;
    int result = EAGAIN;
    std::atomic<bool> calledOff{false};
};

// A blocking lock call cannot time out, so a helper thread makes it while the calling thread waits for
// it in slices, telling `waiting` after each, up to the deadline; then the helper is interrupted. The
// helper is always joined before returning: it never outlives the open file. A lock granted while the
// wait is being called off is kept and reported: the caller holds it and releases it as any other.
int waitForLock(int fd, short type, qint64 offset, qint64 length, NativeFile::Deadline deadline,
                const std::function<void()> &waiting)
{
    using Clock = std::chrono::steady_clock;
    installWakeHandler();
    LockWait wait;
    std::thread helper;
    try {
        helper = std::thread([&wait, fd, type, offset, length] {
            sigset_t wake;
            sigemptyset(&wake);
            sigaddset(&wake, wakeSignal());
            pthread_sigmask(SIG_UNBLOCK, &wake, nullptr);
            int result = EAGAIN;
            while (!wait.calledOff.load()) {
                result = setLock(fd, F_OFD_SETLKW, type, offset, length);
                if (result != EINTR)
                    break;
                result = EAGAIN;
            }
            const std::lock_guard guard(wait.mutex);
            wait.result = result;
            wait.finished = true;
            wait.finishedChanged.notify_all();
        });
    } catch (const std::system_error &error) {
        return error.code().value() != 0 ? error.code().value() : EAGAIN;
    }

    std::unique_lock guard(wait.mutex);
    const auto finished = [&wait] { return wait.finished; };
    for (;;) {
        const auto now = Clock::now();
        if (now >= deadline)
            break;
        if (wait.finishedChanged.wait_for(guard, std::min<Clock::duration>(50ms, deadline - now), finished))
            break;
        if (waiting) {
            guard.unlock();
            waiting();
            guard.lock();
        }
    }
    if (!wait.finished) {
        wait.calledOff.store(true);
        // The signal may arrive just before the helper enters the lock call; send it until it is seen.
        do {
            pthread_kill(helper.native_handle(), wakeSignal());
        } while (!wait.finishedChanged.wait_for(guard, 2ms, finished));
    }
    const int result = wait.result;
    guard.unlock();
    helper.join();
    return result;
}

} // namespace

namespace {
// The file name as the system wants it, refused when it names something other than a regular file.
int usableName(const QString &path, QByteArray *name)
{
    *name = QFile::encodeName(path);
    if (name->isEmpty())
        return ENOENT;
    return refuseSpecialByName(*name);
}
} // namespace

NativeFile::~NativeFile()
{
    close();
}

int NativeFile::openOrCreate(const QString &path)
{
    close();
    QByteArray name;
    if (const int error = usableName(path, &name))
        return error;
    // No O_TRUNC: an existing archive is never emptied. No O_APPEND: appends go where the record
    // count says, over a trailing fragment if there is one. The file is created with O_EXCL, so that
    // only the call that really made it syncs the folder.
    int fd = -1;
    bool created = false;
    for (int attempt = 0;; ++attempt) {
        int error = openNoWait(name, O_RDWR, 0, &fd);
        if (error == 0)
            break;
        if (error != ENOENT)
            return error;
        // EEXIST: another copy made it meanwhile; open theirs. A link to a missing file keeps giving
        // EEXIST: the last try follows it and creates the file it names.
        error = openNoWait(name, O_RDWR | O_CREAT | (attempt < 2 ? O_EXCL : 0), 0666, &fd);
        if (error == 0) {
            created = true;
            break;
        }
        if (error != EEXIST)
            return error;
    }
    if (const int error = keepRegular(fd))
        return error;
    m_fd = fd;
    if (created)
        (void)syncFolderOf(path);
    return 0;
}

int NativeFile::openForReading(const QString &path)
{
    close();
    return openRegular(path, false, &m_fd);
}

int NativeFile::createTruncated(const QString &path, bool *created)
{
    close();
    *created = false;
    QByteArray name;
    if (const int error = usableName(path, &name))
        return error;
    // Always a new file: what is there is removed first, and O_EXCL with O_NOFOLLOW never opens (let
    // alone empties) a file that a link in its place points to.
    if (const int error = remove(path))
        return error;
    if (const int ruled = ruledOut(FolderRules::Change::Create, path))
        return ruled;
    int fd = -1;
    if (const int error = openNoWait(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666, &fd))
        return error;
    *created = true;
    if (const int refused = keepRegular(fd))
        return refused;
    m_fd = fd;
    return 0;
}

int NativeFile::emptyExisting(const QString &path)
{
    close();
    QByteArray name;
    if (const int error = usableName(path, &name))
        return error;
    if (const int ruled = ruledOut(FolderRules::Change::WriteExisting, path))
        return ruled;
    int fd = -1;
    if (const int error = openNoWait(name, O_WRONLY | O_NOFOLLOW, 0, &fd))
        return error;
    if (const int refused = keepRegular(fd))
        return refused;
    struct stat info;
    int error = 0;
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (info.st_nlink != 1)
        error = EMLINK;
    else if (::ftruncate(fd, 0) != 0)
        error = errno;
    if (error) {
        ::close(fd);
        return error;
    }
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
        if (n == 0)
            return EIO;
        total += n;
    }
    return 0;
}

int NativeFile::syncData()
{
    dataSyncs.fetch_add(1);
    if (const qint64 delay = extraSyncDelayMs.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    int result;
    do {
        result = ::fdatasync(m_fd);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

void NativeFile::startWriteBack(qint64 offset, qint64 length)
{
    startWriteBack(m_fd, offset, length);
}

int NativeFile::copyModeOf(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (name.isEmpty() || ::lstat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    return ::fchmod(m_fd, info.st_mode & 0777) == 0 ? 0 : errno;
}

int NativeFile::lock(qint64 offset, qint64 length, LockKind kind, Deadline deadline,
                     const std::function<void()> &waiting)
{
    const short type = kind == LockKind::Exclusive ? F_WRLCK : F_RDLCK;
    // Most locks are free: no thread for them.
    const int error = setLockNoWait(m_fd, type, offset, length);
    if (error != EAGAIN || std::chrono::steady_clock::now() >= deadline)
        return error;
    return waitForLock(m_fd, type, offset, length, deadline, waiting);
}

int NativeFile::truncate(qint64 size)
{
    return ::ftruncate(m_fd, off_t(size)) == 0 ? 0 : errno;
}

int NativeFile::unlock(qint64 offset, qint64 length)
{
    return setLockNoWait(m_fd, F_UNLCK, offset, length);
}

int NativeFile::openRegular(const QString &path, bool write, int *fd)
{
    QByteArray name;
    if (const int error = usableName(path, &name))
        return error;
    int opened = -1;
    if (const int error = openNoWait(name, write ? O_RDWR : O_RDONLY, 0, &opened))
        return error;
    if (const int error = keepRegular(opened))
        return error;
    *fd = opened;
    return 0;
}

void NativeFile::startWriteBack(int fd, qint64 offset, qint64 length)
{
#if defined(Q_OS_LINUX)
    (void)::sync_file_range(fd, offset, length, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(fd);
    Q_UNUSED(offset);
    Q_UNUSED(length);
#endif
}

int NativeFile::syncFolderOf(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    int error = 0;
    int fd;
    do {
        fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = errno;
    } else {
        if (::fsync(fd) != 0)
            error = errno;
        ::close(fd);
    }
    {
        const std::lock_guard guard(folderSyncObserverMutex);
        if (folderSyncObserver)
            folderSyncObserver(folder);
    }
    if (error)
        (void)logFailure("sync folder", folder, StorageStatus(StorageError::IoError, error));
    return error;
}

bool NativeFile::isRegularFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    return !name.isEmpty() && ::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

int NativeFile::remove(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return 0;
    if (const int ruled = ruledOut(FolderRules::Change::Remove, path)) {
        struct stat info;
        if (::lstat(name.constData(), &info) == 0)
            return ruled;
    }
    if (::unlink(name.constData()) == 0 || errno == ENOENT)
        return 0;
    return errno;
}

int NativeFile::rename(const QString &from, const QString &to)
{
    const QByteArray fromName = QFile::encodeName(from);
    const QByteArray toName = QFile::encodeName(to);
    if (fromName.isEmpty() || toName.isEmpty())
        return ENOENT;
    return ::rename(fromName.constData(), toName.constData()) == 0 ? 0 : errno;
}

NativeFile::Kind NativeFile::kindOf(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (name.isEmpty() || ::lstat(name.constData(), &info) != 0)
        return Kind::Missing;
    if (S_ISREG(info.st_mode))
        return Kind::Regular;
    if (S_ISLNK(info.st_mode))
        return Kind::Link;
    return S_ISDIR(info.st_mode) ? Kind::Folder : Kind::Other;
}

void ignoreFileSizeSignal()
{
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}

namespace RecordLocking {

void setLockErrorForTests(int error)
{
    simulatedLockError.store(error);
}

} // namespace RecordLocking

namespace FileSync {

qint64 dataSyncsForTests()
{
    return dataSyncs.load();
}

void setDataSyncDelayForTests(std::chrono::milliseconds delay)
{
    extraSyncDelayMs.store(delay.count());
}

void setFolderSyncObserverForTests(std::function<void(const QString &folder)> observer)
{
    const std::lock_guard guard(folderSyncObserverMutex);
    folderSyncObserver = std::move(observer);
}

} // namespace FileSync

namespace FolderRules {

void setForTests(std::function<int(Change change, const QString &path)> rule)
{
    const std::lock_guard guard(folderRuleMutex);
    folderRule = std::move(rule);
}

} // namespace FolderRules
