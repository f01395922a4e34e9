#pragma once

#include "base/storageresult.h"

#include <QString>
#include <QUrl>

// Where the archives are published: `Sincronizzazione.ini` beside them, section [Server], with the URL of
// the calendar collection, that of the address-book collection and the user name. The password is never
// written there (ServerPassword).
namespace ServerSettings {

inline const QString kFile = QStringLiteral("Sincronizzazione.ini");
inline const QString kSection = QStringLiteral("Server");

struct Settings
{
    QString calendar;
    QString addressBook;
    QString user;

    // Whether there is anything to publish to.
    bool configured() const { return !calendar.isEmpty() || !addressBook.isEmpty(); }
    friend bool operator==(const Settings &, const Settings &) = default;
};

// The settings of the folder; empty ones when it has no settings file.
StorageResult<Settings> read(const QString &folder);
StorageStatus write(const QString &folder, const Settings &settings);

// The URL of a collection as typed: an http or https address with a host, ending with "/". An empty
// text when `text` is one, else what is wrong with it, in Italian; `*url` gets the address.
QString collectionProblem(const QString &text, QUrl *url);

} // namespace ServerSettings
