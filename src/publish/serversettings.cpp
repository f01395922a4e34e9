/*
 * Loads and saves the three server values of a folder's settings file, one key at a time through
 * IniFile, and checks a typed collection address, turning it into its normalised form.
 */
#include "publish/serversettings.h"

#include "base/inifile.h"

#include <QDir>

namespace ServerSettings {

namespace {

const QString kCalendar = QStringLiteral("Calendario");
const QString kAddressBook = QStringLiteral("Rubrica");
const QString kUser = QStringLiteral("Utente");

} // namespace

StorageResult<Settings> read(const QString &folder)
{
    const QString path = QDir(folder).filePath(kFile);
    Settings settings;
    for (const auto &[key, into] :
         {std::pair{&kCalendar, &settings.calendar}, std::pair{&kAddressBook, &settings.addressBook},
          std::pair{&kUser, &settings.user}}) {
        // A settings file that is missing ends the loop with the values read so far. A key that is
        // absent leaves its field empty. Any other error is returned.
        const StorageResult<QString> value = IniFile::readValue(path, kSection, *key);
        if (value)
            *into = value.value().trimmed();
        else if (value.error() == StorageError::NotFound)
            return settings;
        else if (value.error() != StorageError::NoValue)
            return value.status();
    }
    return settings;
}

StorageStatus write(const QString &folder, const Settings &settings)
{
    const QString path = QDir(folder).filePath(kFile);
    for (const auto &[key, value] :
         {std::pair{&kCalendar, &settings.calendar}, std::pair{&kAddressBook, &settings.addressBook},
          std::pair{&kUser, &settings.user}})
        if (const StorageStatus status = IniFile::writeValue(path, kSection, *key, value->trimmed()); !status)
            return status;
    return {};
}

QString collectionProblem(const QString &text, QUrl *url)
{
    const QUrl parsed(text.trimmed(), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return QStringLiteral("«%1» non è un indirizzo valido.").arg(text.trimmed());
    if (parsed.scheme() != u"https" && parsed.scheme() != u"http")
        return QStringLiteral("L'indirizzo «%1» deve cominciare con https:// (oppure http://).")
            .arg(text.trimmed());
    if (!parsed.userInfo().isEmpty())
        return QStringLiteral("L'indirizzo non deve contenere nome utente o password: indicarli nei campi "
                              "appositi.");
    QUrl normalised = parsed.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (!normalised.path().endsWith(u'/'))
        normalised.setPath(normalised.path() + u'/');
    *url = normalised;
    return {};
}

} // namespace ServerSettings
