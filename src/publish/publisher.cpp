#include "publish/publisher.h"

#include "base/environment.h"
#include "exchange/archiveidentity.h"
#include "exchange/calendarfile.h"
#include "exchange/contactcards.h"
#include "publish/davclient.h"
#include "publish/publishstate.h"
#include "storage/appointmentarchive.h"
#include "storage/archivetexts.h"
#include "storage/contactarchive.h"

#include <QCryptographicHash>
#include <QDir>

namespace Publishing {

namespace {

using Kind = PublishState::Kind;

// Part of every digest: a change in how records become resources sends them all again.
constexpr QByteArrayView kMapping = "orvella-dav-1";
// The state is written down after this many answers, so that an interrupted publish keeps what it learned.
constexpr int kSaveEvery = 250;

struct Collection
{
    Kind kind;
    QUrl url;
};

struct Pending
{
    qint64 number;
    QByteArray raw;
    QByteArray digest;
    bool known; // sent before: replaced, not created
    QByteArray etag;
};

QByteArray digestOf(Kind kind, QByteArrayView raw)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(kMapping);
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(&kind), 1));
    hash.addData(raw);
    return hash.result().toHex();
}

QString noun(Kind kind)
{
    return kind == Kind::Appointment ? QStringLiteral("Appuntamento") : QStringLiteral("Contatto");
}

Report failed(Report::Failure failure, const QString &message, Report report = {})
{
    report.failure = failure;
    report.message = message;
    return report;
}

Report::Failure failureOf(const DavReply &reply)
{
    return reply.status == 401 ? Report::Failure::WrongPassword : Report::Failure::Server;
}

// Checks that the collection answers and is a calendar (or an address book).
Report checkCollection(DavClient &client, const Collection &collection)
{
    const DavReply reply =
        client.send("PROPFIND", collection.url,
                    Dav::propfind({{"DAV:", "resourcetype"},
                                   {"urn:ietf:params:xml:ns:caldav", "supported-calendar-component-set"}}),
                    {{"Depth", "0"}, {"Content-Type", "application/xml; charset=utf-8"}});
    if (reply.status != 207)
        return failed(reply.status == 0 || reply.status >= 400 ? failureOf(reply) : Report::Failure::Server,
                      reply.status == 0 || reply.status >= 400
                          ? Dav::failureText(reply)
                          : QStringLiteral("L'indirizzo «%1» non è una raccolta del server (risposta %2).")
                                .arg(collection.url.toDisplayString())
                                .arg(reply.status));
    const QList<Dav::Resource> resources = Dav::multistatus(reply.body, collection.url);
    const bool calendar = collection.kind == Kind::Appointment;
    const bool right =
        !resources.isEmpty() && (calendar ? resources.first().calendar && resources.first().eventsAllowed
                                          : resources.first().addressBook);
    if (!right)
        return failed(Report::Failure::Server,
                      calendar
                          ? QStringLiteral("L'indirizzo «%1» non è un calendario che accetta appuntamenti.")
                                .arg(collection.url.toDisplayString())
                          : QStringLiteral("L'indirizzo «%1» non è una rubrica.")
                                .arg(collection.url.toDisplayString()));
    return {};
}

QList<Collection> collectionsOf(const ServerSettings::Settings &settings, QString *problem)
{
    QList<Collection> out;
    for (const auto &[kind, text] :
         {std::pair{Kind::Appointment, settings.calendar}, std::pair{Kind::Contact, settings.addressBook}}) {
        if (text.trimmed().isEmpty())
            continue;
        QUrl url;
        if (const QString wrong = ServerSettings::collectionProblem(text, &url); !wrong.isEmpty()) {
            *problem = wrong;
            return {};
        }
        out.append({kind, url});
    }
    if (out.isEmpty())
        *problem =
            QStringLiteral("Il server non è stato impostato: indicare l'indirizzo del calendario o della "
                           "rubrica nella finestra della pubblicazione.");
    return out;
}

class Run
{
public:
    Run(const QString &folder, DavClient &client, PublishState &state, const Options &options, Report &report)
        : m_folder(folder)
        , m_client(client)
        , m_state(state)
        , m_options(options)
        , m_report(report)
    {}

    // Sends what changed in the archive of the collection's kind; false on a failure that ends the publish.
    bool publish(const Collection &collection)
    {
        QList<Pending> pending;
        const bool appointments = collection.kind == Kind::Appointment;
        const QString path =
            appointments ? AppointmentArchive(m_folder).path() : ContactArchive(m_folder).path();
        const int size = appointments ? AppointmentRecord::Size : ContactRecord::Size;
        const StorageStatus read = RecordArchive::scan(path, size, [&](qint64 index, QByteArrayView raw) {
            const QByteArray digest = digestOf(collection.kind, raw);
            const PublishState::Entry *entry = m_state.find(collection.kind, index + 1);
            if (entry && entry->digest == digest)
                ++m_report.unchanged;
            else
                pending.append({index + 1, raw.toByteArray(), digest, entry != nullptr,
                                entry ? entry->etag : QByteArray()});
            return true;
        });
        if (!read) {
            m_report.failure = Report::Failure::Archive;
            m_report.message = ArchiveTexts::forFailure(read.error());
            return false;
        }
        if (pending.isEmpty())
            return true;

        const QUuid identity =
            ArchiveIdentity::of(m_folder, appointments ? ArchiveIdentity::Archive::Appointments
                                                       : ArchiveIdentity::Archive::Contacts);
        const QDateTime stamp = Clock::now().toUTC();
        qsizetype started = 0;
        for (const Pending &item : pending) {
            if (!m_report.ok() || (m_options.stop && m_options.stop->load()))
                break;
            ++started;
            const QString uid = ArchiveIdentity::recordUid(identity, item.number);
            QByteArray body;
            bool omitted = false;
            if (appointments) {
                QString problem;
                const QByteArray event =
                    CalendarFile::event(AppointmentRecord::decode(item.raw), uid, stamp, &problem, &omitted);
                if (event.isEmpty()) {
                    ++m_report.unsent;
                    m_report.notSent
                        << QStringLiteral("Appuntamento n. %1: %2").arg(item.number).arg(problem);
                    continue;
                }
                body = CalendarFile::head() + event + CalendarFile::tail();
            } else {
                body = ContactCards::card(ContactRecord::decode(item.raw), uid, ContactCards::Version::V3,
                                          &omitted);
            }
            if (omitted)
                m_report.notes << QStringLiteral(
                                      "%1 n. %2: un numero di carta di credito o un IBAN scritto nei campi "
                                      "liberi non è stato inviato")
                                      .arg(noun(collection.kind))
                                      .arg(item.number);
            const QUrl url = collection.url.resolved(
                QUrl(uid + (appointments ? QStringLiteral(".ics") : QStringLiteral(".vcf"))));
            DavClient::Headers headers{{"Content-Type", appointments ? "text/calendar; charset=utf-8"
                                                                     : "text/vcard; charset=utf-8"}};
            // A record sent before replaces only what was sent; one whose ETag the server never gave
            // replaces what is there.
            if (!item.known)
                headers.append({QByteArray("If-None-Match"), QByteArray("*")});
            else
                headers.append({QByteArray("If-Match"), item.etag.isEmpty() ? QByteArray("*") : item.etag});
            m_client.wait(m_options.inFlight - 1);
            m_client.start("PUT", url, body, headers,
                           [this, kind = collection.kind, number = item.number, digest = item.digest,
                            known = item.known](const DavReply &reply) {
                               answered(kind, number, digest, known, reply);
                           });
        }
        m_client.wait();
        if (const qsizetype left = pending.size() - started; left > 0) {
            m_report.unsent += left;
            m_report.notSent << QStringLiteral("%1 %2 non inviati: lo saranno alla prossima pubblicazione")
                                    .arg(left)
                                    .arg(appointments ? QStringLiteral("appuntamenti")
                                                      : QStringLiteral("contatti"));
        }
        return m_report.ok();
    }

private:
    void answered(Kind kind, qint64 number, const QByteArray &digest, bool known, const DavReply &reply)
    {
        if (reply.succeeded()) {
            QByteArray etag = reply.etag;
            // A server that changed what it was sent gives no ETag with the answer; it gives one on request.
            if (etag.isEmpty())
                etag = m_client.send("HEAD", reply.url).etag;
            m_state.set(kind, number, {digest, etag});
            ++(known ? m_report.updated : m_report.created);
            if (++m_answers % kSaveEvery == 0)
                (void)m_state.save(); // a failure here shows again at the last save
            return;
        }
        if (reply.status == 412) {
            m_report.conflicts
                << (known
                        ? QStringLiteral(
                              "%1 n. %2: modificato sul server da altri dopo l'ultima pubblicazione; "
                              "lasciato com'è sul server")
                        : QStringLiteral("%1 n. %2: sul server ce n'è già uno con lo stesso identificativo; "
                                         "lasciato com'è sul server"))
                       .arg(noun(kind))
                       .arg(number);
            return;
        }
        // Refused for what it holds: the others may still go.
        if (reply.status == 400 || reply.status == 415 || reply.status == 422 || reply.status == 413) {
            m_report.notSent
                << QStringLiteral("%1 n. %2: %3").arg(noun(kind)).arg(number).arg(Dav::failureText(reply));
            ++m_report.unsent;
            ++m_report.refused;
            return;
        }
        ++m_report.unsent;
        m_report.notSent << QStringLiteral("%1 n. %2: non inviato").arg(noun(kind)).arg(number);
        if (m_report.ok()) {
            m_report.failure = failureOf(reply);
            m_report.message = Dav::failureText(reply);
        }
    }

    const QString &m_folder;
    DavClient &m_client;
    PublishState &m_state;
    const Options &m_options;
    Report &m_report;
    qint64 m_answers = 0;
};

} // namespace

QStringList Report::counts() const
{
    return {QStringLiteral("Creati sul server: %1").arg(created),
            QStringLiteral("Aggiornati: %1").arg(updated),
            QStringLiteral("Invariati, non inviati: %1").arg(unchanged),
            QStringLiteral("Non inviati: %1").arg(unsent),
            QStringLiteral("Modificati sul server e lasciati com'erano: %1").arg(conflicts.size())};
}

QString Report::summary() const
{
    if (!ok())
        return QStringLiteral("Pubblicazione non riuscita: %1")
            .arg(ArchiveTexts::forTerminal(message).simplified());
    QString text = QStringLiteral("Pubblicazione riuscita: %1 creati, %2 aggiornati, %3 invariati")
                       .arg(created)
                       .arg(updated)
                       .arg(unchanged);
    if (!conflicts.isEmpty())
        text += QStringLiteral(", %1 modificati sul server e lasciati com'erano").arg(conflicts.size());
    if (unsent > 0)
        text += QStringLiteral(", %1 non inviati").arg(unsent);
    return text + u'.';
}

Report checkConnection(const ServerSettings::Settings &settings, const QString &password,
                       const Options &options)
{
    QString problem;
    const QList<Collection> collections = collectionsOf(settings, &problem);
    if (collections.isEmpty())
        return failed(Report::Failure::NotConfigured, problem);
    DavClient client(settings.user, password, options.timeout);
    for (const Collection &collection : collections)
        if (Report report = checkCollection(client, collection); !report.ok())
            return report;
    return {};
}

Report publish(const QString &folder, const ServerSettings::Settings &settings, const QString &password,
               const Options &options)
{
    QString problem;
    const QList<Collection> collections = collectionsOf(settings, &problem);
    if (collections.isEmpty())
        return failed(Report::Failure::NotConfigured, problem);

    // Another publish of the folder is waited for in short steps, so that a stop is not kept waiting.
    PublishState state;
    const auto until = std::chrono::steady_clock::now() + options.lockWait;
    StorageStatus opened;
    for (;;) {
        const auto step = std::min(until, std::chrono::steady_clock::now() + std::chrono::milliseconds(250));
        opened = state.open(folder, step, [] {});
        if (opened.error() != StorageError::Busy || std::chrono::steady_clock::now() >= until)
            break;
        if (options.stop && options.stop->load())
            return failed(Report::Failure::Stopped, QStringLiteral("Pubblicazione interrotta."));
    }
    if (!opened)
        return failed(
            opened.error() == StorageError::Busy ? Report::Failure::Busy : Report::Failure::State,
            opened.error() == StorageError::Busy
                ? QStringLiteral("Un'altra pubblicazione di questa cartella è in corso da troppo tempo; "
                                 "riprovare più tardi.")
                : QStringLiteral("Il file «%1» della cartella non può essere usato: %2")
                      .arg(PublishState::kFile, opened.osError()
                                                    ? opened.systemText()
                                                    : QStringLiteral("non è un file di Orvella")));

    Report report;
    DavClient client(settings.user, password, options.timeout);
    for (const Collection &collection : collections) {
        if (const Report check = checkCollection(client, collection); !check.ok()) {
            report.failure = check.failure;
            report.message = check.message;
            break;
        }
        state.setCollection(collection.kind, collection.url.toString());
        Run run(folder, client, state, options, report);
        if (!run.publish(collection))
            break;
    }
    if (report.ok() && options.stop && options.stop->load())
        report = failed(Report::Failure::Stopped, QStringLiteral("Pubblicazione interrotta."), report);
    if (state.changed()) {
        if (const StorageStatus saved = state.save(); !saved && report.ok())
            report = failed(Report::Failure::State,
                            QStringLiteral("Quanto pubblicato non può essere annotato nel file «%1»: %2")
                                .arg(PublishState::kFile, saved.systemText()),
                            report);
    }
    return report;
}

} // namespace Publishing
