#include "base/savefile.h"

#include "base/nativefile.h"

#include <QIODevice>
#include <QRandomGenerator>

#include <cerrno>

namespace {
// The temporary file as the writer sees it: each write goes on to the file, and the system is asked to
// start putting it on disk at once, so that the sync before the rename has little left to wait for (an
// export of a big archive writes a hundred megabytes).
class WriteBack : public QIODevice
{
public:
    explicit WriteBack(NativeFile &file)
        : m_file(file)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (const int error = m_file.writeAt(m_offset, data, size)) {
            errno = error; // for failedErrno()
            return -1;
        }
        m_file.startWriteBack(m_offset, size);
        m_offset += size;
        return size;
    }

private:
    NativeFile &m_file;
    qint64 m_offset = 0;
};

// A name beside `path` that nothing has yet.
QString temporaryNameFor(const QString &path)
{
    return path + QStringLiteral(".") + QString::number(QRandomGenerator::system()->generate64(), 36) +
           QStringLiteral(".tmp");
}

StorageStatus replace(const QString &path, const std::function<StorageStatus(QIODevice &)> &write)
{
    // The document is a file of its folder. A link in its place is replaced by the new file, never the
    // file it points to (which may be anywhere, even a device); a folder, a FIFO, a device or a socket of
    // that name is left alone and the save fails.
    switch (NativeFile::kindOf(path)) {
    case NativeFile::Kind::Folder:
        return {StorageError::CannotOpen, EISDIR};
    case NativeFile::Kind::Other:
        return {StorageError::CannotOpen, EINVAL};
    case NativeFile::Kind::Missing:
    case NativeFile::Kind::Regular:
    case NativeFile::Kind::Link:
        break;
    }
    const QString temporary = temporaryNameFor(path);
    NativeFile file;
    bool created = false;
    if (const int error = file.createTruncated(temporary, &created))
        return {StorageError::CannotOpen, error};
    // A document replaced keeps who may read it.
    int error = file.copyModeOf(path);
    if (!error) {
        WriteBack device(file);
        if (StorageStatus status = write(device); !status) {
            file.close();
            (void)NativeFile::remove(temporary);
            return status;
        }
        error = file.syncData();
    }
    file.close();
    if (!error)
        error = NativeFile::rename(temporary, path);
    if (error) {
        (void)NativeFile::remove(temporary);
        return {StorageError::IoError, error};
    }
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
