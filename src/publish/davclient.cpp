#include "publish/davclient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSslError>
#include <QXmlStreamReader>

DavClient::DavClient(const QString &user, const QString &password, std::chrono::milliseconds timeout)
    : m_manager(std::make_unique<QNetworkAccessManager>())
    , m_timeout(timeout)
{
    // Sent with every request, so a server asks no second round for it; the program speaks to one server.
    if (!user.isEmpty() || !password.isEmpty())
        m_authorization = "Basic " + (user + u':' + password).toUtf8().toBase64();
    // A redirection is followed only where the caller asks for it (discovery): a PUT must not land elsewhere.
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

DavClient::~DavClient()
{
    // Replies still going end with the manager; their callbacks are not run.
    m_manager.reset();
}

void DavClient::start(const QByteArray &method, const QUrl &url, const QByteArray &body,
                      const Headers &headers, Done done)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(int(m_timeout.count()));
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Orvella"));
    if (!m_authorization.isEmpty())
        request.setRawHeader("Authorization", m_authorization);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply *reply = m_manager->sendCustomRequest(request, method, body);
    ++m_inFlight;
    auto certificateErrors = std::make_shared<QStringList>();
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                     [certificateErrors](const QList<QSslError> &errors) {
                         for (const QSslError &error : errors)
                             certificateErrors->append(error.errorString());
                     });
    // No answer of a calendar server is this big; a server sending more is cut off rather than filling
    // the memory.
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, tooLarge](qint64 received, qint64) {
                         if (received > kMaxAnswerBytes && !*tooLarge) {
                             *tooLarge = true;
                             reply->abort();
                         }
                     });
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [this, reply, certificateErrors, tooLarge, done = std::move(done)] {
                         --m_inFlight;
                         DavReply result;
                         result.url = reply->url();
                         result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                         result.reason =
                             reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
                         result.error = reply->error();
                         result.errorText = reply->errorString();
                         result.certificateErrors = *certificateErrors;
                         // A transfer timeout ends the reply as cancelled; nobody else cancels here.
                         result.tooLarge = *tooLarge;
                         if (result.tooLarge)
                             result.status = 0; // what came is not the answer
                         result.timedOut =
                             !result.tooLarge && reply->error() == QNetworkReply::OperationCanceledError;
                         result.etag = reply->rawHeader("ETag");
                         if (const QByteArray location = reply->rawHeader("Location"); !location.isEmpty())
                             result.location = reply->url().resolved(QUrl::fromEncoded(location));
                         if (reply->isOpen())
                             result.body = reply->readAll();
                         reply->deleteLater();
                         if (done)
                             done(result);
                     });
}

void DavClient::wait(int inFlight)
{
    QEventLoop loop;
    while (m_inFlight > inFlight)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

DavReply DavClient::send(const QByteArray &method, const QUrl &url, const QByteArray &body,
                         const Headers &headers)
{
    DavReply result;
    bool finished = false;
    start(method, url, body, headers, [&](const DavReply &reply) {
        result = reply;
        finished = true;
    });
    QEventLoop loop;
    while (!finished)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return result;
}

namespace Dav {

namespace {

QString serverName(const QUrl &url)
{
    return url.port() > 0 ? QStringLiteral("%1:%2").arg(url.host()).arg(url.port()) : url.host();
}

QString noAnswerReason(const DavReply &reply)
{
    if (reply.timedOut)
        return QStringLiteral("nessuna risposta entro il tempo previsto");
    switch (reply.error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("la connessione è stata rifiutata (il server è spento o l'indirizzo è errato)");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("il nome del server non è stato trovato");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("il server ha chiuso la connessione");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("la rete non è disponibile");
    case QNetworkReply::ProtocolUnknownError:
        return QStringLiteral("l'indirizzo non è http:// né https://");
    default:
        return reply.errorText;
    }
}

} // namespace

QString failureText(const DavReply &reply)
{
    const QString server = serverName(reply.url);
    if (!reply.certificateErrors.isEmpty() || reply.error == QNetworkReply::SslHandshakeFailedError)
        return QStringLiteral("Il certificato del server %1 non è valido: %2\n"
                              "Per sicurezza non è stato inviato nulla. Verificare l'indirizzo del server, "
                              "oppure installare sul computer il certificato della sua autorità.")
            .arg(server, reply.certificateErrors.isEmpty()
                             ? reply.errorText
                             : reply.certificateErrors.join(QStringLiteral("; ")));
    if (reply.tooLarge)
        return QStringLiteral("Il server %1 ha inviato una risposta troppo grande (più di %2 MB).")
            .arg(server)
            .arg(kMaxAnswerBytes >> 20);
    switch (reply.status) {
    case 0:
        return QStringLiteral("Il server %1 non risponde: %2.").arg(server, noAnswerReason(reply));
    case 401:
        return QStringLiteral("Il server %1 non ha accettato il nome utente o la password.").arg(server);
    case 403:
        return QStringLiteral("Il server %1 non consente a questo utente di scrivere in «%2».")
            .arg(server, reply.url.toDisplayString());
    case 404:
    case 409:
        return QStringLiteral(
                   "L'indirizzo «%1» non esiste sul server: verificare le impostazioni del calendario "
                   "e della rubrica.")
            .arg(reply.url.toDisplayString());
    case 412:
        return QStringLiteral("«%1» è stato modificato sul server da altri.")
            .arg(reply.url.toDisplayString());
    case 413:
        return QStringLiteral("Il server %1 rifiuta dati così grandi.").arg(server);
    case 507:
        return QStringLiteral("Il server %1 non ha più spazio per i dati (errore 507): liberare spazio o "
                              "chiedere più spazio al gestore del server.")
            .arg(server);
    default:
        return QStringLiteral("Il server %1 ha risposto con l'errore %2 %3.")
            .arg(server)
            .arg(reply.status)
            .arg(QString::fromLatin1(reply.reason));
    }
}

QByteArray propfind(const QList<std::pair<QByteArray, QByteArray>> &properties)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<propfind xmlns=\"DAV:\"><prop>";
    for (const auto &[ns, name] : properties)
        out += '<' + name + " xmlns=\"" + ns + "\"/>";
    out += "</prop></propfind>\n";
    return out;
}

QList<Resource> multistatus(const QByteArray &body, const QUrl &base)
{
    static const QString dav = QStringLiteral("DAV:");
    static const QString caldav = QStringLiteral("urn:ietf:params:xml:ns:caldav");
    static const QString carddav = QStringLiteral("urn:ietf:params:xml:ns:carddav");
    QList<Resource> out;
    QXmlStreamReader xml(body);
    Resource current;
    bool inResponse = false;
    bool statusOk = true;
    Resource found; // the properties of the current propstat
    QList<QUrl> *hrefs = nullptr;
    QStringList path;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QStringView ns = xml.namespaceUri();
            const QStringView name = xml.name();
            path << name.toString();
            if (ns == dav && name == u"response") {
                inResponse = true;
                current = {};
            } else if (!inResponse) {
                break;
            } else if (ns == dav && name == u"propstat") {
                found = {};
                statusOk = true;
            } else if (ns == dav && name == u"href") {
                const QUrl url = base.resolved(QUrl::fromEncoded(xml.readElementText().trimmed().toUtf8()));
                path.removeLast();
                if (hrefs)
                    hrefs->append(url);
                else if (path.size() >= 1 && path.last() == u"response")
                    current.href = url;
            } else if (ns == dav && name == u"status") {
                const QString status = xml.readElementText();
                path.removeLast();
                statusOk = status.contains(QLatin1String(" 200"));
            } else if (ns == caldav && name == u"calendar") {
                found.calendar = true;
            } else if (ns == carddav && name == u"addressbook") {
                found.addressBook = true;
            } else if (ns == caldav && name == u"supported-calendar-component-set") {
                found.eventsAllowed = false;
            } else if (ns == caldav && name == u"comp") {
                if (xml.attributes()
                        .value(QLatin1String("name"))
                        .compare(QLatin1String("VEVENT"), Qt::CaseInsensitive) == 0)
                    found.eventsAllowed = true;
            } else if (ns == dav && name == u"displayname") {
                found.displayName = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                path.removeLast();
            } else if (ns == dav && name == u"current-user-principal") {
                hrefs = &found.principal;
            } else if (ns == caldav && name == u"calendar-home-set") {
                hrefs = &found.calendarHome;
            } else if (ns == carddav && name == u"addressbook-home-set") {
                hrefs = &found.addressBookHome;
            }
            break;
        }
        case QXmlStreamReader::EndElement: {
            const QStringView ns = xml.namespaceUri();
            const QStringView name = xml.name();
            if (!path.isEmpty())
                path.removeLast();
            if (!inResponse)
                break;
            if (ns == dav && name == u"response") {
                inResponse = false;
                out.append(current);
            } else if (ns == dav && name == u"propstat" && statusOk) {
                current.calendar |= found.calendar;
                current.addressBook |= found.addressBook;
                if (!found.eventsAllowed)
                    current.eventsAllowed = false;
                if (!found.displayName.isEmpty())
                    current.displayName = found.displayName;
                current.principal += found.principal;
                current.calendarHome += found.calendarHome;
                current.addressBookHome += found.addressBookHome;
            } else if ((ns == dav && name == u"current-user-principal") ||
                       (ns == caldav && name == u"calendar-home-set") ||
                       (ns == carddav && name == u"addressbook-home-set")) {
                hrefs = nullptr;
            }
            break;
        }
        default:
            break;
        }
    }
    return out;
}

} // namespace Dav
