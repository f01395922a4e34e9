#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>

// Finding a user's calendars and address books from the address of their server, as the phones do
// (RFC 6764, 4791, 6352): the server's own address or its well-known addresses lead to the user's
// principal, the principal to the homes of the calendars and of the address books, and each home lists
// its collections.
namespace Discovery {

struct Collection
{
    QUrl url;
    QString name; // as the server shows it; may be empty
};

struct Result
{
    QString problem; // empty when the server answered as a CalDAV or CardDAV server
    bool wrongPassword = false;
    QList<Collection> calendars; // those that take events
    QList<Collection> addressBooks;
};

// `server` may lack its scheme ("cloud.example.it" is taken as https://cloud.example.it/).
Result discover(const QString &server, const QString &user, const QString &password,
                std::chrono::milliseconds timeout = std::chrono::seconds(30));

} // namespace Discovery
