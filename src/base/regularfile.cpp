/*
 * Opens files by name through NativeFile::openRegular, which never blocks and refuses anything but
 * a regular file, then hands the descriptor to QFile.
 */
#include "base/regularfile.h"

#include "base/nativefile.h"

#include <cerrno>

#include <unistd.h>

StorageStatus openRegularFile(QFile &file, const QString &path, QIODevice::OpenMode mode)
{
    const bool write = mode.testFlag(QIODevice::WriteOnly);
    int fd = -1;
    if (const int error = NativeFile::openRegular(path, write, &fd))
        return {error == ENOENT ? StorageError::NotFound : StorageError::CannotOpen, error};
    file.setFileName(path);
    errno = 0;
    // On failure the descriptor is closed here; on success, AutoCloseHandle leaves closing it to
    // the QFile.
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        const int error = failedErrno();
        ::close(fd);
        return {StorageError::CannotOpen, error};
    }
    return {};
}

bool isReadableRegularFile(const QString &path)
{
    QFile file;
    return openRegularFile(file, path).ok();
}
