#pragma once

#include "publish/serversettings.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>

// Publishing a folder's archives to a CalDAV calendar and a CardDAV address book, one way: each
// appointment is one event resource, each contact one vCard resource, named by the record's UID. A new
// record is created only where nothing has its name (If-None-Match: *), a changed one replaced only if
// the server still holds what was last sent (If-Match), an unchanged one not sent at all; nothing is ever
// deleted. A resource someone changed on the server is reported and left as it is.
namespace Publishing {

struct Options
{
    int inFlight = 4; // requests going at once, over kept-alive connections
    std::chrono::milliseconds timeout{30000};
    std::chrono::milliseconds lockWait{120000}; // for another publish of the same folder to end
    const std::atomic<bool> *stop = nullptr;    // set: no new request is started
};

struct Report
{
    enum class Failure { None, NotConfigured, State, Busy, Archive, WrongPassword, Server, Stopped };
    Failure failure = Failure::None;
    QString message; // the failure, in Italian

    qint64 created = 0;
    qint64 updated = 0;
    qint64 unchanged = 0;
    qint64 unsent = 0;     // records that did not go
    QStringList notSent;   // why, a line per record (or per group left when the publish stopped)
    qint64 refused = 0;    // of those, the ones the server refused
    QStringList conflicts; // resources changed on the server, left as they are
    QStringList notes;     // payment data left out of what was sent

    bool ok() const { return failure == Failure::None; }
    // The counts, a line each ("Creati sul server: 3").
    QStringList counts() const;
    // One line for the status strip of a window.
    QString summary() const;
};

Report publish(const QString &folder, const ServerSettings::Settings &settings, const QString &password,
               const Options &options = {});

// Whether the collections of the settings can be reached with this password and are what they should be.
Report checkConnection(const ServerSettings::Settings &settings, const QString &password,
                       const Options &options = {});

} // namespace Publishing
