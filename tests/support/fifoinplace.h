#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO in a file's place. Opening it for reading the ordinary way waits for a writer, for ever: so
// that a test shows such a hang instead of hanging, a watchdog opens the FIFO for writing once `patience`
// has passed, which lets the stuck reader go on (it reads an empty file), and remembers that it had to.
class FifoInPlace
{
public:
    explicit FifoInPlace(const QString &path, std::chrono::milliseconds patience = std::chrono::seconds(3))
        : m_name(QFile::encodeName(path))
    {
        m_ok = ::mkfifo(m_name.constData(), 0600) == 0;
        if (m_ok)
            m_watchdog = std::thread([this, patience] { watch(patience); });
    }
    ~FifoInPlace()
    {
        {
            const std::lock_guard guard(m_mutex);
            m_stop = true;
        }
        m_stopped.notify_all();
        if (m_watchdog.joinable())
            m_watchdog.join();
    }
    FifoInPlace(const FifoInPlace &) = delete;
    FifoInPlace &operator=(const FifoInPlace &) = delete;

    bool ok() const { return m_ok; }
    // Someone opened the FIFO and waited on it until the watchdog let it go.
    bool blockedSomeone() const { return m_released.load(); }
    // The name is still a FIFO: nothing was written or made in its place.
    bool stillInPlace() const
    {
        struct stat info;
        return ::lstat(m_name.constData(), &info) == 0 && S_ISFIFO(info.st_mode);
    }

private:
    void watch(std::chrono::milliseconds patience)
    {
        std::unique_lock guard(m_mutex);
        if (m_stopped.wait_for(guard, patience, [this] { return m_stop; }))
            return;
        for (;;) {
            // Succeeds only while a reader has the FIFO open, or is waiting to.
            const int fd = ::open(m_name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                m_released.store(true);
            }
            if (m_stopped.wait_for(guard, std::chrono::milliseconds(100), [this] { return m_stop; }))
                return;
        }
    }

    QByteArray m_name;
    bool m_ok = false;
    std::atomic<bool> m_released{false};
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stop = false;
    std::thread m_watchdog;
};
