#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

class QNetworkAccessManager;

// The largest answer taken: a listing of ten thousand resources is a few megabytes.
inline constexpr qint64 kMaxAnswerBytes = qint64(64) << 20;

// HTTP for WebDAV, CalDAV and CardDAV over Qt Network, on the thread that makes the client: requests go
// out a few at a time over kept-alive connections, and the caller waits for them in a local event loop,
// so that the same code serves the command line, a background thread and a test. Certificates are those
// of the system, and a certificate error ends the request: it is reported, never ignored.
struct DavReply
{
    QUrl url;
    int status = 0; // the HTTP status; 0 when the server gave no answer
    QByteArray reason;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    QStringList certificateErrors;
    bool timedOut = false;
    bool tooLarge = false; // cut off at kMaxAnswerBytes
    QByteArray etag;
    QUrl location; // where a redirection points
    QByteArray body;

    bool succeeded() const { return status >= 200 && status < 300; }
};

class DavClient
{
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    using Done = std::function<void(const DavReply &)>;

    DavClient(const QString &user, const QString &password, std::chrono::milliseconds timeout);
    ~DavClient();
    Q_DISABLE_COPY_MOVE(DavClient)

    // Starts a request; `done` runs from wait() or send() when it ends.
    void start(const QByteArray &method, const QUrl &url, const QByteArray &body, const Headers &headers,
               Done done);
    // Waits until at most `inFlight` requests are still going.
    void wait(int inFlight = 0);
    int inFlight() const { return m_inFlight; }
    // One request, waited for.
    DavReply send(const QByteArray &method, const QUrl &url, const QByteArray &body = {},
                  const Headers &headers = {});

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
    QByteArray m_authorization;
    std::chrono::milliseconds m_timeout;
    int m_inFlight = 0;
};

namespace Dav {

// What a failed request means for the user, in Italian.
QString failureText(const DavReply &reply);

// A PROPFIND asking for these properties (each "namespace name", as "DAV: resourcetype").
QByteArray propfind(const QList<std::pair<QByteArray, QByteArray>> &properties);

// One <response> of a multistatus answer: its address and the properties it found.
struct Resource
{
    QUrl href; // resolved against the address asked
    bool calendar = false;
    bool addressBook = false;
    bool eventsAllowed = true; // false when a calendar lists its components and VEVENT is not among them
    QString displayName;
    QList<QUrl> principal;       // current-user-principal
    QList<QUrl> calendarHome;    // calendar-home-set
    QList<QUrl> addressBookHome; // addressbook-home-set
};
QList<Resource> multistatus(const QByteArray &body, const QUrl &base);

} // namespace Dav
