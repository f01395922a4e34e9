#include "app/savefile.h"

#include "storage/nativefile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {
StorageStatus replace(const QString &path, const std::function<StorageStatus(QIODevice &)> &write)
{
    // QSaveFile refuses a folder without saying why.
    if (QFileInfo(path).isDir())
        return {StorageError::CannotOpen, EISDIR};
    QSaveFile file(path);
    // Unbuffered, so a short write (disk full, file-size limit) shows in write()'s result: a buffered
    // QSaveFile can lose the error at flush time and still commit a cut file.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {StorageError::CannotOpen, failedErrno()};
    if (StorageStatus status = write(file); !status)
        return status; // QSaveFile drops the temporary file
    errno = 0;
    if (!file.commit())
        return {StorageError::IoError, failedErrno()};
    // The rename lives in the folder: without this, a power cut could bring the old file back, or no
    // file at all where there was none.
    (void)NativeFile::syncFolderOf(path);
    return {};
}
} // namespace

StorageStatus saveFileAtomically(const QString &path, const QByteArray &bytes)
{
    return saveFileAtomically(path, [&bytes](QIODevice &file) -> StorageStatus {
        errno = 0;
        if (file.write(bytes) != bytes.size())
            return {StorageError::IoError, failedErrno()};
        return {};
    });
}

StorageStatus saveFileAtomically(const QString &path, const std::function<StorageStatus(QIODevice &)> &write)
{
    return logFailure("replace", path, replace(path, write));
}
