/*
 * Gives storage results their names and texts for logs. Each StorageError maps to its own name,
 * and a status carrying a system error adds the system's text in brackets. logFailure writes only
 * failures to the lcStorage category at info level, then hands the status back unchanged, so it
 * can wrap a return.
 */
#include "base/storageresult.h"

#include <QDir>

#include <cerrno>

Q_LOGGING_CATEGORY(lcStorage, "orvella.storage", QtWarningMsg)

const char *storageErrorName(StorageError error)
{
    switch (error) {
    case StorageError::None:
        return "None";
    case StorageError::NotFound:
        return "NotFound";
    case StorageError::CannotOpen:
        return "CannotOpen";
    case StorageError::Busy:
        return "Busy";
    case StorageError::IoError:
        return "IoError";
    case StorageError::OutOfRange:
        return "OutOfRange";
    case StorageError::InvalidArgument:
        return "InvalidArgument";
    case StorageError::NoValue:
        return "NoValue";
    case StorageError::BadValue:
        return "BadValue";
    case StorageError::StaleJournal:
        return "StaleJournal";
    }
    // Reached only for a value outside the enumerators, since each named one returns above.
    return "Unknown";
}

int failedErrno()
{
    // A failure with errno still 0 came from Qt itself rather than the system, so EIO is reported
    // instead.
    return errno != 0 ? errno : EIO;
}

QString StorageStatus::systemText() const
{
    return m_osError != 0 ? qt_error_string(m_osError) : QString();
}

QString StorageStatus::toString() const
{
    QString text = QString::fromLatin1(storageErrorName(m_error));
    if (m_osError != 0)
        text += QLatin1String(" (") + systemText() + QLatin1Char(')');
    return text;
}

StorageStatus logFailure(const char *action, const QString &path, StorageStatus status)
{
    if (!status)
        qCInfo(lcStorage).noquote().nospace()
            << action << " \"" << QDir::toNativeSeparators(path) << "\" failed: " << status.toString();
    return status;
}
