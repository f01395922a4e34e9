#include "exchange/archiveidentity.h"

#include "base/inifile.h"
#include "base/savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace ArchiveIdentity {

namespace {

const QString kSection = QStringLiteral("Archivi");

QString keyOf(Archive archive)
{
    return archive == Archive::Appointments ? QStringLiteral("Appuntamenti") : QStringLiteral("Contatti");
}

// Both identities are made at once and the file is put in place only where none is (a link never
// replaces a name), so two copies starting together end up reading the same file.
bool makeFile(const QString &path)
{
    QTemporaryFile temporary(path + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return false;
    const QByteArray text = "[" + kSection.toUtf8() +
                            "]\r\nAppuntamenti=" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) +
                            "\r\nContatti=" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "\r\n";
    if (temporary.write(text) != text.size() || !temporary.flush() || fsync(temporary.handle()) != 0)
        return false;
    const QByteArray from = QFile::encodeName(temporary.fileName());
    const QByteArray to = QFile::encodeName(path);
    if (::link(from.constData(), to.constData()) == 0 || errno == EEXIST)
        return true;
    // A network folder without hard links: the file is made only where none is, and written at once.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EXDEV)
        return false;
    const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == EEXIST;
    const bool written =
        ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    return written;
}

} // namespace

QUuid of(const QString &folder, Archive archive)
{
    const QString path = QDir(folder).filePath(kFile);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const StorageResult<QString> stored = IniFile::readValue(path, kSection, keyOf(archive));
        if (stored) {
            const QUuid id = QUuid::fromString(stored.value().trimmed());
            if (!id.isNull())
                return id;
            break; // damaged: not made again over what another copy may rely on
        }
        if (stored.error() != StorageError::NotFound || !makeFile(path))
            break;
    }
    const QString name = QFileInfo(QDir(folder).absolutePath()).canonicalFilePath();
    return QUuid::createUuidV5(QUuid(), QStringLiteral("orvella:") + name + u'/' + keyOf(archive));
}

QString recordUid(const QUuid &archive, qint64 number)
{
    return QUuid::createUuidV5(archive, QString::number(number)).toString(QUuid::WithoutBraces);
}

} // namespace ArchiveIdentity
