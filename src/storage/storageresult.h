#pragma once

#include <QString>

#include <utility>

// Why an archive action failed. The windows show one box for all of them; the distinction is
// kept for logs and for a clearer message later.
enum class StorageError {
    None,
    CannotOpen,      // the archive cannot be opened or created (folder in the way, bad path, ...)
    Busy,            // another copy of the program kept the archive locked past the timeout
    IoError,         // a read, write, sync or lock call failed
    OutOfRange,      // the record number is not in 1..count
    InvalidArgument, // a caller bug: record size <= 0 or a buffer of the wrong size
};

class StorageStatus
{
public:
    constexpr StorageStatus() = default;
    constexpr StorageStatus(StorageError error, int osError = 0)
        : m_error(error)
        , m_osError(osError)
    {}

    constexpr bool ok() const { return m_error == StorageError::None; }
    constexpr explicit operator bool() const { return ok(); }
    constexpr StorageError error() const { return m_error; }
    // errno of the failing system call, 0 when the failure did not come from the system.
    constexpr int osError() const { return m_osError; }

    // For logs and test output, not for the user.
    QString toString() const;

    friend constexpr bool operator==(const StorageStatus &, const StorageStatus &) = default;

private:
    StorageError m_error = StorageError::None;
    int m_osError = 0;
};

const char *storageErrorName(StorageError error);

template <typename T> class StorageResult
{
public:
    StorageResult(StorageStatus status)
        : m_status(status)
    {}
    StorageResult(StorageError error, int osError = 0)
        : m_status(error, osError)
    {}
    StorageResult(T value)
        : m_value(std::move(value))
    {}

    bool ok() const { return m_status.ok(); }
    explicit operator bool() const { return ok(); }
    StorageStatus status() const { return m_status; }
    StorageError error() const { return m_status.error(); }
    // Meaningful only when ok().
    const T &value() const { return m_value; }
    T &value() { return m_value; }

private:
    StorageStatus m_status;
    T m_value{};
};
