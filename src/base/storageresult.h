#pragma once

#include <QLoggingCategory>
#include <QString>

#include <utility>

// The one result shape of file work: the archives, the INI and password files, any file replaced as a
// whole. A failure says what kind it is and carries the system's error (errno), so a log or a message
// can give the system's own text. Both types are [[nodiscard]]: a dropped failure is a warning, and fails
// the build where warnings are errors (continuous integration).

// Why a file action failed. The windows choose their box from it; the log shows it with the system's text.
enum class StorageError {
    None,
    NotFound,        // the file does not exist, and it should (the password file)
    CannotOpen,      // the file cannot be opened or created (folder in the way, no permission, bad path, ...)
    Busy,            // another copy of the program kept the archive locked past the timeout
    IoError,         // a read, write, sync, rename or lock call failed
    OutOfRange,      // the record number is not in 1..count
    InvalidArgument, // a caller bug: record size <= 0 or a buffer of the wrong size
    NoValue,         // the file lacks the value asked for (an INI section or key)
    BadValue,        // the value is there but cannot be decoded
    StaleJournal,    // an interrupted save left a journal of this record that this user can neither
                     // replace nor remove; saving the record would be undone when it is replayed
};

class [[nodiscard]] StorageStatus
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
    // The system's text for osError() ("No such file or directory"), empty when there is none.
    QString systemText() const;

    // For logs and test output, not for the user: "CannotOpen (Not a directory)".
    QString toString() const;

    friend constexpr bool operator==(const StorageStatus &, const StorageStatus &) = default;

private:
    StorageError m_error = StorageError::None;
    int m_osError = 0;
};

const char *storageErrorName(StorageError error);

// errno after a failed Qt file call (QFile, QSaveFile), which keeps it as the failing system call set
// it; a failure Qt finds by itself sets none, and EIO stands in. Clear errno before the call.
int failedErrno();

template <typename T> class [[nodiscard]] StorageResult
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
    // Only for a result that is ok(): asking a failure for its value is a fault of the caller, and stops
    // the program at once instead of going on with an empty value that looks read.
    const T &value() const
    {
        checkValue();
        return m_value;
    }
    T &value()
    {
        checkValue();
        return m_value;
    }

private:
    void checkValue() const
    {
        if (Q_UNLIKELY(!ok()))
            qFatal("StorageResult::value() asked of a failure (%s)", qPrintable(m_status.toString()));
    }

    StorageStatus m_status;
    T m_value{};
};

// Failed file actions are logged here: which action, which file, the kind and the system's text. Off by
// default; QT_LOGGING_RULES="orvella.storage.info=true" turns it on.
Q_DECLARE_LOGGING_CATEGORY(lcStorage)

// Logs `status` when it is a failure of `action` on `path`, and hands it back.
StorageStatus logFailure(const char *action, const QString &path, StorageStatus status);
template <typename T>
StorageResult<T> logFailure(const char *action, const QString &path, StorageResult<T> result)
{
    if (!result)
        (void)logFailure(action, path, result.status());
    return result;
}
