#include "storage/attachments.h"

#include "base/environment.h"
#include "base/nativefile.h"
#include "base/regularfile.h"
#include "base/savefile.h"
#include "base/storageprogress.h"

#include <QDir>
#include <QFileInfo>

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
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    // Blanks around the name are no part of it: a slot keeps its name trimmed, so the copy, the slot, the
    // record and the file opened all say the same name.
    const QStringView bare = name.sliced(slash + 1).trimmed();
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
    // The copy is a file of the folder, written whole before it takes the name: a link of that name is
    // replaced, never followed.
    bool sourceFailed = false;
    const StorageStatus copied = saveFileAtomically(target, [&](QIODevice &output) -> StorageStatus {
        const qint64 total = input.size();
        std::vector<char> chunk(std::size_t(std::min(kChunk, std::max<qint64>(total, 1))));
        qint64 done = 0;
        for (;;) {
            errno = 0;
            const qint64 read = input.read(chunk.data(), qint64(chunk.size()));
            if (read < 0) {
                sourceFailed = true;
                return {StorageError::IoError, failedErrno()};
            }
            if (read == 0)
                return {};
            errno = 0;
            if (output.write(chunk.data(), read) != read)
                return {StorageError::IoError, failedErrno()};
            done += read;
            if (StorageProgress *progress = StorageProgressSink::current())
                progress->scanned(done, total);
        }
    });
    if (!copied)
        return sourceFailed ? failed(CopyFailure::Source, copied, "read attachment", source)
                            : failed(CopyFailure::Copy, copied, "copy attachment", target);
    return {};
}

} // namespace Attachments
