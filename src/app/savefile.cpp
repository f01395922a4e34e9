#include "app/savefile.h"

#include "storage/nativefile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {
// The temporary file as the writer sees it: each write goes on to the file, and the system is asked to
// start putting it on disk at once, so that the sync before the rename has little left to wait for (an
// export of a big archive writes a hundred megabytes).
class WriteBack : public QIODevice
{
public:
    explicit WriteBack(QSaveFile &file)
        : m_file(file)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 written = m_file.write(data, size); // errno stays as the failing call left it
        if (written > 0) {
            NativeFile::startWriteBack(m_file.handle(), m_offset, written);
            m_offset += written;
        }
        return written;
    }

private:
    QSaveFile &m_file;
    qint64 m_offset = 0;
};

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
    WriteBack device(file);
    if (StorageStatus status = write(device); !status)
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
