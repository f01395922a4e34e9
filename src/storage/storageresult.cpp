/*
 * Turns storage failures into log text: the error's name, then the system's message for the saved
 * errno when there is one.
 */
#include "storage/storageresult.h"

#include <cstring>

const char *storageErrorName(StorageError error)
{
    switch (error) {
    case StorageError::None:
        return "None";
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
    }
    // Reached only by a value outside the listed enumerators, such as one cast from an integer.
    return "Unknown";
}

QString StorageStatus::toString() const
{
    QString text = QString::fromLatin1(storageErrorName(m_error));
    if (m_osError != 0)
        text += QLatin1String(" (") + QString::fromLocal8Bit(std::strerror(m_osError)) + QLatin1Char(')');
    return text;
}
