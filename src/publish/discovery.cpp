#include "publish/discovery.h"

#include "publish/davclient.h"

namespace Discovery {

namespace {

const QByteArray kDav = "DAV:";
const QByteArray kCalDav = "urn:ietf:params:xml:ns:caldav";
const QByteArray kCardDav = "urn:ietf:params:xml:ns:carddav";

// A PROPFIND that follows redirections (the well-known addresses are redirections), at most a few.
DavReply propfind(DavClient &client, QUrl url, const QByteArray &body, const QByteArray &depth)
{
    DavReply reply;
    for (int hop = 0; hop < 5; ++hop) {
        reply = client.send("PROPFIND", url, body,
                            {{"Depth", depth}, {"Content-Type", "application/xml; charset=utf-8"}});
        if (reply.status < 300 || reply.status >= 400 || !reply.location.isValid())
            break;
        // Never from https down to http: the password would travel in clear.
        if (url.scheme() == u"https" && reply.location.scheme() != u"https")
            break;
        url = reply.location;
    }
    return reply;
}

QList<QUrl> unique(const QList<QUrl> &urls)
{
    QList<QUrl> out;
    for (const QUrl &url : urls)
        if (!out.contains(url))
            out.append(url);
    return out;
}

} // namespace

Result discover(const QString &server, const QString &user, const QString &password,
                std::chrono::milliseconds timeout)
{
    Result result;
    QString text = server.trimmed();
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("https://"));
    QUrl base(text, QUrl::StrictMode);
    if (!base.isValid() || base.host().isEmpty() || (base.scheme() != u"https" && base.scheme() != u"http")) {
        result.problem = QStringLiteral("«%1» non è l'indirizzo di un server.").arg(server.trimmed());
        return result;
    }
    if (!base.path().endsWith(u'/'))
        base.setPath(base.path() + u'/');

    DavClient client(user, password, timeout);
    const QByteArray principalQuery = Dav::propfind({{kDav, "current-user-principal"}});
    QList<QUrl> principals;
    DavReply last;
    // The address given first (it may be the principal or a DAV root), then the well-known ones.
    for (const QUrl &start : {base, base.resolved(QUrl(QStringLiteral("/.well-known/caldav"))),
                              base.resolved(QUrl(QStringLiteral("/.well-known/carddav")))}) {
        last = propfind(client, start, principalQuery, "0");
        if (last.status == 401) {
            result.wrongPassword = true;
            result.problem = Dav::failureText(last);
            return result;
        }
        if (last.status == 0 && start == base) {
            result.problem = Dav::failureText(last);
            return result;
        }
        if (last.status == 207)
            for (const Dav::Resource &resource : Dav::multistatus(last.body, last.url))
                principals += resource.principal;
        if (!principals.isEmpty())
            break;
    }
    if (principals.isEmpty()) {
        result.problem =
            last.status == 207 || last.status == 0
                ? QStringLiteral("Il server non indica i calendari e le rubriche di questo utente: "
                                 "scrivere a mano l'indirizzo del calendario e della rubrica.")
                : Dav::failureText(last);
        return result;
    }

    QList<QUrl> calendarHomes;
    QList<QUrl> addressBookHomes;
    const QByteArray homeQuery =
        Dav::propfind({{kCalDav, "calendar-home-set"}, {kCardDav, "addressbook-home-set"}});
    for (const QUrl &principal : unique(principals)) {
        const DavReply reply = propfind(client, principal, homeQuery, "0");
        if (reply.status != 207)
            continue;
        for (const Dav::Resource &resource : Dav::multistatus(reply.body, reply.url)) {
            calendarHomes += resource.calendarHome;
            addressBookHomes += resource.addressBookHome;
        }
    }

    const QByteArray listQuery = Dav::propfind(
        {{kDav, "resourcetype"}, {kDav, "displayname"}, {kCalDav, "supported-calendar-component-set"}});
    for (const QUrl &home : unique(calendarHomes + addressBookHomes)) {
        const DavReply reply = propfind(client, home, listQuery, "1");
        if (reply.status != 207)
            continue;
        for (const Dav::Resource &resource : Dav::multistatus(reply.body, reply.url)) {
            const Collection found{resource.href, resource.displayName};
            const auto known = [&](const QList<Collection> &list) {
                return std::any_of(list.begin(), list.end(),
                                   [&](const Collection &c) { return c.url == found.url; });
            };
            if (resource.calendar && resource.eventsAllowed && !known(result.calendars))
                result.calendars.append(found);
            else if (resource.addressBook && !known(result.addressBooks))
                result.addressBooks.append(found);
        }
    }
    if (result.calendars.isEmpty() && result.addressBooks.isEmpty())
        result.problem =
            QStringLiteral("Il server non ha ancora un calendario né una rubrica per questo utente: "
                           "crearli dal sito del server, poi cercare di nuovo.");
    return result;
}

} // namespace Discovery
