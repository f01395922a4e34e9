/*
 * Reads and writes single keys of an INI file by loading it whole as lines. readLines turns the
 * bytes into a line list, findValue scans that list for the section and key, and writeValue edits
 * the same list and saves it through saveFileAtomically. Every call reads the file again; nothing
 * is kept between calls.
 */
#include "base/inifile.h"

#include "base/regularfile.h"
#include "base/savefile.h"

#include <QFile>
#include <QStringList>

#include <cerrno>

namespace IniFile {

namespace {

bool isSectionLine(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    // The size check keeps a lone "[", which both starts and ends with a bracket, from counting as
    // a section; "[]" still gives a section with an empty name.
    if (t.size() < 2 || !t.startsWith(u'[') || !t.endsWith(u']'))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool isKeyLine(const QString &line, const QString &key, QString *value)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

// Reads the file as lines; a missing file is NotFound.
StorageStatus readLines(const QString &path, QStringList *lines)
{
    QFile file;
    if (StorageStatus status = openRegularFile(file, path); !status)
        return status;
    // An INI file is small; anything bigger is not one.
    constexpr qint64 kMaxSize = 1 << 20;
    errno = 0;
    // Reading one byte past the limit tells a file of exactly 1 MiB (1048576 bytes, accepted) from
    // a bigger one (BadValue).
    const QByteArray bytes = file.read(kMaxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {StorageError::IoError, failedErrno()};
    if (bytes.size() > kMaxSize)
        return StorageError::BadValue;
    // Latin-1 maps each byte to one character, so any bytes decode, and writeValue's toLatin1
    // writes the untouched lines back byte for byte.
    QString text = QString::fromLatin1(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    *lines = text.split(u'\n');
    // Text ending in a line break splits with an empty last string. Dropping it keeps the final
    // "\r\n" that writeValue adds from growing a blank line on each save.
    if (!lines->isEmpty() && lines->last().isEmpty())
        lines->removeLast();
    return {};
}

StorageResult<QString> findValue(const QString &path, const QString &section, const QString &key)
{
    QStringList lines;
    if (StorageStatus status = readLines(path, &lines); !status)
        return status;
    bool inSection = false;
    for (const QString &line : lines) {
        QString name;
        if (isSectionLine(line, &name)) {
            // A repeated header of the same section turns matching on again, so the first matching
            // key in file order wins across all its occurrences.
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const QString t = line.trimmed();
        if (!inSection || t.startsWith(u';'))
            continue;
        QString value;
        if (isKeyLine(line, key, &value))
            return value;
    }
    return StorageError::NoValue;
}

} // namespace

StorageResult<QString> readValue(const QString &path, const QString &section, const QString &key)
{
    return logFailure("read INI value", path, findValue(path, section, key));
}

StorageStatus writeValue(const QString &path, const QString &section, const QString &key,
                         const QString &value)
{
    QStringList lines;
    // A missing file is made afresh.
    if (StorageStatus status = readLines(path, &lines); !status && status.error() != StorageError::NotFound)
        return logFailure("write INI value", path, status);

    const QString keyLine = key + u'=' + value;
    qsizetype sectionAt = -1;
    qsizetype sectionEnd = -1;
    bool done = false;
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        QString name;
        if (isSectionLine(lines.at(i), &name)) {
            // A second header after the matched one ends the section and the scan. Only the first
            // occurrence of the section is searched and extended here, unlike findValue.
            if (sectionAt >= 0) {
                sectionEnd = i;
                break;
            }
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                sectionAt = i;
            continue;
        }
        if (sectionAt >= 0 && !lines.at(i).trimmed().startsWith(u';') &&
            isKeyLine(lines.at(i), key, nullptr)) {
            lines[i] = keyLine;
            done = true;
        }
    }
    if (!done) {
        if (sectionAt < 0) {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines.append(QString());
            lines.append(u'[' + section + u']');
            lines.append(keyLine);
        } else {
            // Insert after the section's last non-blank line.
            qsizetype at = sectionEnd >= 0 ? sectionEnd : lines.size();
            // Example: lines "[S]", "a=1", "", "[T]" give sectionAt 0 and sectionEnd 3; at steps
            // back over the blank to 2, so the key goes before the blank line.
            while (at > sectionAt + 1 && lines.at(at - 1).trimmed().isEmpty())
                --at;
            lines.insert(at, keyLine);
        }
    }

    // Every line ends in "\r\n" on saving, whatever line ends the file had before.
    return saveFileAtomically(path, (lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toLatin1());
}

} // namespace IniFile
