#include "contacts/attachments.h"

#include "app/environment.h"
#include "app/regularfile.h"
#include "storage/nativefile.h"
#include "storage/storageprogress.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace Attachments {

QString folder()
{
    return ProgramFolder::file(Files::kAttachments);
}

QString bareName(QStringView name)
{
    name = name.trimmed();
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    const QStringView bare = name.sliced(slash + 1);
    if (bare.isEmpty() || bare == u"." || bare == u".." || bare.contains(QChar(u'\0')))
        return {};
    return bare.toString();
}

QString path(QStringView name)
{
    const QString bare = bareName(name);
    return bare.isEmpty() ? QString() : QDir(folder()).filePath(bare);
}

namespace {

constexpr qint64 kChunk = 1 << 20;

CopyResult failed(CopyFailure failure, StorageStatus status, const char *action, const QString &path)
{
    return {failure, logFailure(action, path, status)};
}

} // namespace

CopyResult copyIn(const QString &source, const QString &bareName)
{
    Q_ASSERT(bareName == Attachments::bareName(bareName));
    QFile input;
    if (const StorageStatus opened = openRegularFile(input, source); !opened)
        return failed(CopyFailure::Source, opened, "read attachment", source);

    const QString folder = Attachments::folder();
    if (!QFileInfo(folder).isDir()) {
        errno = 0;
        if (!QDir().mkpath(folder))
            return failed(CopyFailure::Folder, {StorageError::CannotOpen, failedErrno()}, "create folder",
                          folder);
        (void)NativeFile::syncFolderOf(folder);
    }

    const QString target = QDir(folder).filePath(bareName);
    // QSaveFile refuses a folder without saying why.
    if (QFileInfo(target).isDir())
        return failed(CopyFailure::Copy, {StorageError::CannotOpen, EISDIR}, "copy attachment", target);
    QSaveFile output(target);
    // Unbuffered, so a short write (disk full) shows in write()'s result.
    errno = 0;
    if (!output.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(CopyFailure::Copy, {StorageError::CannotOpen, failedErrno()}, "copy attachment",
                      target);

    const qint64 total = input.size();
    std::vector<char> chunk(std::size_t(std::min(kChunk, std::max<qint64>(total, 1))));
    qint64 done = 0;
    for (;;) {
        errno = 0;
        const qint64 read = input.read(chunk.data(), qint64(chunk.size()));
        if (read < 0)
            return failed(CopyFailure::Source, {StorageError::IoError, failedErrno()}, "read attachment",
                          source);
        if (read == 0)
            break;
        errno = 0;
        if (output.write(chunk.data(), read) != read)
            return failed(CopyFailure::Copy, {StorageError::IoError, failedErrno()}, "copy attachment",
                          target);
        done += read;
        if (StorageProgress *progress = StorageProgressSink::current())
            progress->scanned(done, total);
    }
    errno = 0;
    if (!output.commit())
        return failed(CopyFailure::Copy, {StorageError::IoError, failedErrno()}, "copy attachment", target);
    (void)NativeFile::syncFolderOf(target);
    return {};
}

} // namespace Attachments
