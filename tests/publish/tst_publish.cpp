// Publishing to a CalDAV and CardDAV server: a real Radicale of the test's own takes the archives, a real
// client reads them back field by field, only what changed is sent again, what someone changed on the
// server stays, and every failure is told in words.
#include "base/environment.h"
#include "base/testing.h"
#include "cli/commandline.h"
#include "commandlinerun.h"
#include "davserver.h"
#include "exchange/archiveidentity.h"
#include "exchange/calendarfile.h"
#include "exchange/contactcards.h"
#include "publish/davclient.h"
#include "publish/discovery.h"
#include "publish/publisher.h"
#include "publish/publishstate.h"
#include "publish/serverpassword.h"
#include "publish/serversettings.h"
#include "rules/password.h"
#include "storage/appointmentarchive.h"
#include "storage/contactarchive.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using R = AppointmentRecord;
using C = ContactRecord;
using Failure = Publishing::Report::Failure;

namespace {

// Payment values put into the card and IBAN fields and, for contact 7, into the note; no published
// card may contain them.
const QString kCard = QStringLiteral("4111 1111 1111 1111");
const QString kIban = QStringLiteral("IT60X0542811101000000123456");

// Builds a varied but repeatable appointment from n. The day cycles every 700 days, the hour runs
// from 8 to 17 and the minute is 00, 15, 30 or 45; n = 17 gives 15:15, since 8 + 7 = 15 and 17 % 4
// * 15 = 15. The text fields carry accents, guillemets, a semicolon and a backslash that calendar
// encoding has to escape, and the note is n % 250 characters long, so it is empty for multiples of
// 250.
R appointment(int n)
{
    R r;
    const QDate day = QDate(2026, 1, 1).addDays(n % 700);
    r.setValue(R::Data, day.toString(u"dd/MM/yyyy"));
    const QString hour = QStringLiteral("%1").arg(8 + n % 10, 2, 10, QChar(u'0'));
    const QString minute = QStringLiteral("%1").arg(n % 4 * 15, 2, 10, QChar(u'0'));
    r.setValue(R::Ore, hour);
    r.setValue(R::Minuti, minute);
    r.setValue(R::Ora, hour + u':' + minute);
    r.setValue(R::Avviso, QString::number(n % 30));
    r.setValue(R::Tipologia, n % 2 ? u"Visita"_qs : u"Scadenza, rata"_qs);
    r.setValue(R::Causale, QStringLiteral("Appuntamento n. %1 — «città»; \\ prova").arg(n));
    r.setValue(R::Dettagli, QStringLiteral("Dettagli %1: portare i documenti").arg(n));
    r.setValue(R::Contatto, QStringLiteral("Cliente %1").arg(n % 50));
    r.setValue(R::Tel, u"06 1234567");
    r.setValue(R::Cel, u"+39 333 7654321");
    r.setValue(R::Email, u"cliente@example.it");
    r.setValue(R::Luogo, u"Via Roma 1, Milano");
    r.setValue(R::Importo, QStringLiteral("%1,50").arg(n));
    r.setValue(R::Note, QString(n % 250, u'n'));
    r.setValue(R::Ottemperata, n % 3 ? u"No"_qs : QStringLiteral("Sì"));
    return r;
}

// Builds contact n with every field filled: a comma in the name, a semicolon in the address, an
// accented town, a mobile number and email unique to n, payment data in the card, expiry and IBAN
// fields, and for n = 7 the card number written into the free-text note.
C contact(int n)
{
    C c;
    c.setValue(C::Cliente, QStringLiteral("Rossi Mario %1, geom.").arg(n));
    c.setValue(C::DataNasc, u"01/12/1975");
    c.setValue(C::ComuneNasc, u"Roma");
    c.setValue(C::ProvNasc, u"RM");
    c.setValue(C::Sesso, n % 2 ? u"M"_qs : u"F"_qs);
    c.setValue(C::IndirizzoRes, u"Via Appia 10; scala B");
    c.setValue(C::ProvRes, u"RM");
    c.setValue(C::ComuneRes, QStringLiteral("Città di Castello"));
    c.setValue(C::CapRes, u"00184");
    c.setValue(C::TelCasa, u"06 2222222");
    c.setValue(C::TelCel, QStringLiteral("333 %1").arg(1000000 + n));
    c.setValue(C::Fax, u"mario@pec.example.it");
    c.setValue(C::Email, QStringLiteral("mario%1@example.it").arg(n));
    c.setValue(C::CodFisc, u"RSSMRA75T01H501A");
    c.setValue(C::Carta, kCard);
    c.setValue(C::ScadeCarta, u"12/2030");
    c.setValue(C::PartitaIva, u"01234567890");
    c.setValue(C::Iban, kIban);
    c.setValue(C::Occupazione, u"Geometra");
    c.setValue(C::Note, n == 7 ? u"Paga con la carta "_qs + kCard
                               : QStringLiteral("Cliente dal %1").arg(1990 + n % 30));
    c.setValue(C::Ricontatta, n % 2 ? u"No"_qs : QStringLiteral("Sì"));
    c.setValue(C::File01, u"/home/mario/contratto.pdf");
    return c;
}

// A failing QVERIFY here returns only from this void helper; the calling test keeps running after
// the failure is recorded.
template <class Archive> void store(const QString &folder, const QList<typename Archive::RecordType> &records)
{
    qint64 written = 0;
    QVERIFY(Archive(folder).appendAll(records, &written).ok());
}

// The test server's calendar and address book with its user; the password is passed separately to
// each publish.
ServerSettings::Settings settingsFor(const Radicale &server)
{
    return {server.calendar().toString(), server.addressBook().toString(), Radicale::user()};
}

// Ten seconds per request and a 300 ms wait for the folder lock, so a busy folder fails quickly;
// the concurrent test raises lockWait so that its second publish can queue.
Publishing::Options quick()
{
    Publishing::Options options;
    options.timeout = std::chrono::seconds(10);
    options.lockWait = std::chrono::milliseconds(300);
    return options;
}

// Maps each resource's uid, without any urn:uuid: prefix, to its raw data so it can be looked up
// by ArchiveIdentity::recordUid; a repeated uid keeps the last one read.
QMap<QString, QString> byUid(const QJsonArray &resources)
{
    QMap<QString, QString> out;
    for (const QJsonValue &value : resources)
        out.insert(value[u"uid"].toString().remove(u"urn:uuid:"_qs), value[u"data"].toString());
    return out;
}

} // namespace

class TestPublish : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void publishesOnlyWhatChangedAndKeepsChangesMadeOnTheServer();
    void failuresAreToldAndNothingIsCountedAsSent_data();
    void failuresAreToldAndNothingIsCountedAsSent();
    void fullServerLosesNothing();
    void archiveThatCannotBeReadIsTold();
    void silentOrUntrustedServerIsTold_data();
    void silentOrUntrustedServerIsTold();
    void twoPublishesAtOnceSendEachRecordOnce();
    void stateSurvivesACutAndStaysSmall();
    void secondPublishOfAFolderWaitsForTheFirst();
    void discoveryFindsTheCollections();
    void discoveryFollowsTheWellKnownAddresses();
    void commandLinePublishes_data();
    void commandLinePublishes();

private:
    QString folder() const { return m_dir->path(); }
    std::unique_ptr<QTemporaryDir> m_dir;
    std::map<QString, QString> m_keyring;
};

void TestPublish::initTestCase()
{
    // Every test needs the Python modules, so the whole run is skipped without them;
    // ServerPassword is pointed at m_keyring for the rest of the run.
    if (!Radicale::installed())
        QSKIP("Debian's radicale, python3-caldav, python3-icalendar and python3-vobject are needed "
              "(scripts/install-deps.sh)");
    ServerPassword::setStoreForTests(&m_keyring);
}

void TestPublish::init()
{
    // Each test gets a fresh archive folder and an empty keyring, and a fixed clock so that
    // anything derived from the current time is the same on every run.
    m_dir = std::make_unique<QTemporaryDir>();
    m_keyring.clear();
    Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
}

void TestPublish::cleanup()
{
    // Releases the fixed clock so it cannot carry over into the next test.
    Clock::setFixed(std::nullopt);
}

void TestPublish::publishesOnlyWhatChangedAndKeepsChangesMadeOnTheServer()
{
    Radicale server;
    QVERIFY(server.start());
    QList<R> appointments;
    for (int n = 1; n <= 1000; ++n)
        appointments << appointment(n);
    // Record 1001 gets an impossible day, so it is the one record that is not sent; the 1000 other
    // appointments and the 500 contacts make up the 1500 created.
    R undated = appointment(1001);
    undated.setValue(R::Data, u"31/02/2026");
    appointments << undated;
    QList<C> contacts;
    for (int n = 1; n <= 500; ++n)
        contacts << contact(n);
    store<AppointmentArchive>(folder(), appointments);
    store<ContactArchive>(folder(), contacts);

    Publishing::Report report =
        Publishing::publish(folder(), settingsFor(server), Radicale::password(), quick());
    QVERIFY2(report.ok(), qPrintable(report.message));
    QCOMPARE(report.created, 1500);
    QCOMPARE(report.notSent.size(), 1);
    QVERIFY(report.notSent.first().startsWith(u"Appuntamento n. 1001:"));
    // Contact 7 is still created; the card number in its note is only reported, as a note.
    QCOMPARE(report.notes,
             QStringList{u"Contatto n. 7: un numero di carta di credito o un IBAN scritto nei campi "
                         "liberi non è stato inviato"_qs});
    // One PUT per created resource and none repeated.
    QCOMPARE(server.takeRequests("PUT").size(), 1500);

    // What a calendar client reads is every appointment, field by field.
    const QUuid calendarId = ArchiveIdentity::of(folder(), ArchiveIdentity::Archive::Appointments);
    // Read back through the external client, only 1000 events exist, because the undated record
    // never reached the server.
    const QMap<QString, QString> events = byUid(server.events());
    QCOMPARE(events.size(), 1000);
    for (int n = 1; n <= 1000; ++n) {
        const QString data = events.value(ArchiveIdentity::recordUid(calendarId, n));
        QList<CalendarFile::ReadEvent> read;
        QString problem;
        QVERIFY2(CalendarFile::read(data.toUtf8(), &read, &problem), qPrintable(problem));
        QCOMPARE(read.size(), 1);
        // Every field, including the long notes and the escaped punctuation, must come back
        // exactly as stored.
        for (int f = 0; f < R::FieldCount; ++f)
            QCOMPARE(read.first().record.value(R::Field(f)), appointments[n - 1].value(R::Field(f)));
    }
    // And an address-book client every contact, without its payment data.
    const QUuid contactsId = ArchiveIdentity::of(folder(), ArchiveIdentity::Archive::Contacts);
    const QMap<QString, QString> cards = byUid(server.cards());
    QCOMPARE(cards.size(), 500);
    for (int n = 1; n <= 500; ++n) {
        const QString data = cards.value(ArchiveIdentity::recordUid(contactsId, n));
        // (The card's digits alone: a UID is hexadecimal and may hold "4111".)
        QVERIFY(!data.contains(kCard) && !data.contains(QString(kCard).remove(u' ')) &&
                !data.contains(kIban) && !data.contains(u"12/2030"));
        QList<ContactCards::ReadContact> read;
        QString problem;
        QVERIFY2(ContactCards::read(data.toUtf8(), &read, &problem), qPrintable(problem));
        QCOMPARE(read.size(), 1);
        for (int f = 0; f < C::FieldCount; ++f) {
            const auto field = C::Field(f);
            // Fields that ContactCards::travels excludes must read back empty, and contact 7's
            // note comes back with the card number replaced by the omission marker; every other
            // field must match.
            const QString expected = !ContactCards::travels(field) ? QString()
                                     : n == 7 && field == C::Note  ? u"Paga con la carta [omesso]"_qs
                                                                   : contacts[n - 1].value(field);
            QCOMPARE(read.first().record.value(field), expected);
        }
    }

    // One edited record: one request.
    R edited = appointments[16];
    edited.setValue(R::Causale, u"Spostato"_qs);
    QVERIFY(AppointmentArchive(folder()).update(17, edited).ok());
    report = Publishing::publish(folder(), settingsFor(server), Radicale::password(), quick());
    QVERIFY2(report.ok(), qPrintable(report.message));
    QCOMPARE(report.updated, 1);
    QCOMPARE(report.created, 0);
    // All 1500 resources are known from the saved state, and only one changed, so 1499 count as
    // unchanged.
    QCOMPARE(report.unchanged, 1499);
    QCOMPARE(server.takeRequests("PUT"),
             QStringList{u"PUT /mario/agenda/%1.ics"_qs.arg(ArchiveIdentity::recordUid(calendarId, 17))});
    QVERIFY(byUid(server.events())
                .value(ArchiveIdentity::recordUid(calendarId, 17))
                .contains(u"SUMMARY:Spostato"));

    // Nothing changed: nothing sent.
    report = Publishing::publish(folder(), settingsFor(server), Radicale::password(), quick());
    // A third publish with no edits compares every record with the saved state and sends nothing.
    QCOMPARE(report.unchanged, 1500);
    QCOMPARE(report.created + report.updated, 0);
    QCOMPARE(server.takeRequests("PUT"), QStringList());

    // A phone changes appointment 5, the office too: the phone's version stays and the publish says so,
    // this time and the next.
    const QString uid5 = ArchiveIdentity::recordUid(calendarId, 5);
    // The change is made through the external client, so the server's copy of event 5 now differs
    // from what the publish state recorded.
    QVERIFY(server.changeEvent(server.calendar().resolved(QUrl(uid5 + u".ics"_qs)).toString(),
                               u"Dal telefono"_qs));
    R office = appointments[4];
    office.setValue(R::Causale, u"Dall'ufficio"_qs);
    QVERIFY(AppointmentArchive(folder()).update(5, office).ok());
    // Run twice, to show the conflict is reported again on the next publish while the server's
    // copy still wins and nothing counts as updated.
    for (int round = 0; round < 2; ++round) {
        report = Publishing::publish(folder(), settingsFor(server), Radicale::password(), quick());
        QVERIFY2(report.ok(), qPrintable(report.message));
        QCOMPARE(report.conflicts.size(), 1);
        QVERIFY(report.conflicts.first().startsWith(u"Appuntamento n. 5: modificato sul server"));
        QCOMPARE(report.updated, 0);
    }
    // The server keeps the phone's summary, and the office text never overwrote it.
    const QString kept = byUid(server.events()).value(uid5);
    QVERIFY(kept.contains(u"SUMMARY:Dal telefono"));
    QVERIFY(!kept.contains(u"Dall'ufficio"));
}

void TestPublish::failuresAreToldAndNothingIsCountedAsSent_data()
{
    // Each row points the calendar setting at a path under the root or gives a password, then
    // names the expected failure kind and a fragment of its message.
    QTest::addColumn<QString>("collection"); // under the server's root
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("serverRunning");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("says");
    QTest::newRow("wrong password") << u"mario/agenda/"_qs << u"sbagliata"_qs << true
                                    << int(Failure::WrongPassword)
                                    << u"non ha accettato il nome utente o la password"_qs;
    QTest::newRow("server stopped") << u"mario/agenda/"_qs << u"segreto"_qs << false << int(Failure::Server)
                                    << u"non risponde: la connessione è stata rifiutata"_qs;
    QTest::newRow("no such collection") << u"mario/nessuno/"_qs << u"segreto"_qs << true
                                        << int(Failure::Server) << u"non esiste sul server"_qs;
    // A path of another user: the owner_only rights refuse this user's writes.
    QTest::newRow("someone else's") << u"luigi/agenda/"_qs << u"segreto"_qs << true << int(Failure::Server)
                                    << u"non consente a questo utente di scrivere"_qs;
    // The address book exists but is not a calendar, so it must be refused as the calendar
    // collection.
    QTest::newRow("not a calendar") << u"mario/rubrica/"_qs << u"segreto"_qs << true << int(Failure::Server)
                                    << u"non è un calendario"_qs;
}

// checkConnection and publish must classify the failure the same way, publish must count nothing
// as created, and its one-line summary must begin with the failure prefix.
void TestPublish::failuresAreToldAndNothingIsCountedAsSent()
{
    QFETCH(QString, collection);
    QFETCH(QString, password);
    QFETCH(bool, serverRunning);
    QFETCH(int, failure);
    QFETCH(QString, says);
    Radicale server;
    QVERIFY(server.start());
    // Stopping after a start keeps the chosen port, so the settings point at a closed port and the
    // connection is refused.
    if (!serverRunning)
        server.stop();
    store<AppointmentArchive>(folder(), {appointment(1), appointment(2)});
    // Only the calendar is set; the address book is left empty.
    const ServerSettings::Settings settings{
        server.root().resolved(QUrl(collection)).toString(), {}, Radicale::user()};

    const Publishing::Report checked = Publishing::checkConnection(settings, password, quick());
    QCOMPARE(int(checked.failure), failure);
    const Publishing::Report report = Publishing::publish(folder(), settings, password, quick());
    QCOMPARE(int(report.failure), failure);
    QVERIFY2(report.message.contains(says), qPrintable(report.message));
    QCOMPARE(report.created, 0);
    QVERIFY2(report.summary().startsWith(u"Pubblicazione non riuscita: "), qPrintable(report.summary()));

    // Once the server answers again, both go.
    if (!serverRunning)
        QVERIFY(server.start());
    // With the right settings and password both stored appointments go out as new, which shows the
    // failed attempt left neither recorded as sent.
    const ServerSettings::Settings right = settingsFor(server);
    const Publishing::Report later = Publishing::publish(folder(), right, Radicale::password(), quick());
    QVERIFY2(later.ok(), qPrintable(later.message));
    QCOMPARE(later.created, 2);
}

void TestPublish::fullServerLosesNothing()
{
    store<AppointmentArchive>(folder(), {appointment(1), appointment(2), appointment(3)});
    bool full = true;
    int puts = 0;
    // Always describes the collection as a calendar, answers anything other than PUT with 200 and
    // no ETag, and answers PUT with 507 until full is cleared.
    ScriptedServer server([&](const QByteArray &method, const QByteArray &) -> std::pair<int, QByteArray> {
        if (method == "PROPFIND")
            return {
                207,
                "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\" "
                "xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:response><d:href>/agenda/</d:href>"
                "<d:propstat><d:prop><d:resourcetype><d:collection/><c:calendar/></d:resourcetype>"
                "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response></d:multistatus>"};
        if (method != "PUT")
            return {200, {}}; // no ETag given, on asking either
        ++puts;
        return {full ? 507 : 201, {}};
    });
    const ServerSettings::Settings settings{
        server.root().resolved(QUrl(u"/agenda/"_qs)).toString(), {}, u"mario"_qs};
    Publishing::Report report = Publishing::publish(folder(), settings, u"x"_qs, quick());
    // A 507 fails the whole publish as a server failure with its code in the message; puts >= 1
    // accepts a publish that stops at the first refusal as well as one that tries more.
    QCOMPARE(report.failure, Failure::Server);
    QVERIFY2(report.message.contains(u"non ha più spazio per i dati (errore 507)"),
             qPrintable(report.message));
    QCOMPARE(report.created, 0);
    QVERIFY(puts >= 1);

    // With space back, all three records go out as new in exactly three PUTs, so none was recorded
    // as sent during the failure.
    full = false;
    puts = 0;
    report = Publishing::publish(folder(), settings, u"x"_qs, quick());
    QVERIFY2(report.ok(), qPrintable(report.message));
    QCOMPARE(report.created, 3);
    QCOMPARE(puts, 3);
}

// The same 207 answer fullServerLosesNothing writes inline, describing /agenda/ as a calendar
// collection.
QByteArray calendarAnswer()
{
    return "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\" "
           "xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:response><d:href>/agenda/</d:href>"
           "<d:propstat><d:prop><d:resourcetype><d:collection/><c:calendar/></d:resourcetype>"
           "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response></d:multistatus>";
}

void TestPublish::archiveThatCannotBeReadIsTold()
{
    QVERIFY(QDir(folder()).mkdir(Files::kAppointments)); // a folder where the archive should be
    // Every PUT would be counted here, and none may reach the server when the archive cannot be
    // read.
    int puts = 0;
    ScriptedServer server([&](const QByteArray &method, const QByteArray &) -> std::pair<int, QByteArray> {
        puts += method == "PUT";
        return {207, calendarAnswer()};
    });
    const ServerSettings::Settings settings{
        server.root().resolved(QUrl(u"/agenda/"_qs)).toString(), {}, u"mario"_qs};
    const Publishing::Report report = Publishing::publish(folder(), settings, u"x"_qs, quick());
    // The failure is of the archive kind even though the server answers every request as a
    // calendar.
    QCOMPARE(report.failure, Failure::Archive);
    QCOMPARE(puts, 0);
    // One line for a status strip, without the line breaks of a box.
    QVERIFY2(report.summary().startsWith(u"Pubblicazione non riuscita: "), qPrintable(report.summary()));
    QVERIFY(!report.summary().contains(u'\r') && !report.summary().contains(u'\n'));
}

void TestPublish::silentOrUntrustedServerIsTold_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<bool>("silentOnPut");
    QTest::addColumn<bool>("endless");
    QTest::addColumn<QString>("says");
    // Every request, the first check included, goes unanswered.
    QTest::newRow("silent") << false << false << false
                            << u"non risponde: nessuna risposta entro il tempo previsto"_qs;
    // The PROPFIND check succeeds and only the later requests go unanswered.
    QTest::newRow("silent after the check")
        << false << true << false << u"non risponde: nessuna risposta entro il tempo previsto"_qs;
    // The TLS server's certificate is self-signed, so the client must refuse it and the message
    // names the server.
    QTest::newRow("self-signed certificate")
        << true << false << false << u"Il certificato del server 127.0.0.1:"_qs;
    // Every answer has a body larger than the client accepts, which it must stop reading.
    QTest::newRow("answer without end")
        << false << false << true << u"ha inviato una risposta troppo grande (più di 64 MB)"_qs;
}

void TestPublish::silentOrUntrustedServerIsTold()
{
    QFETCH(bool, tls);
    QFETCH(bool, silentOnPut);
    QFETCH(bool, endless);
    QFETCH(QString, says);
    store<AppointmentArchive>(folder(), {appointment(1)});
    int requests = 0;
    ScriptedServer server(
        [&](const QByteArray &method, const QByteArray &) -> std::pair<int, QByteArray> {
            ++requests;
            // 1 << 20 is 1 MiB, so the body is one MiB over kMaxAnswerBytes.
            if (endless)
                return {207, QByteArray((kMaxAnswerBytes + (1 << 20)), ' ')};
            if (method == "PROPFIND" && (tls || silentOnPut))
                return {207, calendarAnswer()};
            // Status 0: the scripted server consumes the request and never answers.
            return {0, {}};
        },
        tls);
    const ServerSettings::Settings settings{
        server.root().resolved(QUrl(u"/agenda/"_qs)).toString(), {}, u"mario"_qs};
    Publishing::Options options = quick();
    // A 700 ms timeout keeps the silent rows short, since for them the publish fails only once the
    // timeout runs out.
    options.timeout = std::chrono::milliseconds(700);
    const Publishing::Report report = Publishing::publish(folder(), settings, u"x"_qs, options);
    QCOMPARE(report.failure, Failure::Server);
    QVERIFY2(report.message.contains(says), qPrintable(report.message));
    QCOMPARE(report.created, 0);
    // The callback only runs for requests parsed after a completed handshake, so zero requests
    // shows the refusal happened before any HTTP was sent.
    if (tls) {
        QVERIFY(report.message.contains(u"Per sicurezza non è stato inviato nulla"));
        QCOMPARE(requests, 0); // not even the check: the password never left
    }
}

void TestPublish::twoPublishesAtOnceSendEachRecordOnce()
{
    Radicale server;
    QVERIFY(server.start());
    QList<R> appointments;
    for (int n = 1; n <= 60; ++n)
        appointments << appointment(n);
    store<AppointmentArchive>(folder(), appointments);
    const ServerSettings::Settings settings = settingsFor(server);
    Publishing::Options patient = quick();
    // A long lock wait, so that the second publish queues behind the first instead of failing as
    // busy.
    patient.lockWait = std::chrono::seconds(60);
    // Two workstations on one folder: each has its own connection and its own thread; the second waits.
    Publishing::Report reports[2];
    std::unique_ptr<QThread> threads[2];
    for (int i = 0; i < 2; ++i) {
        // Each thread writes only its own element of reports, and both read the same folder and
        // settings.
        threads[i].reset(QThread::create(
            [&, i] { reports[i] = Publishing::publish(folder(), settings, Radicale::password(), patient); }));
        threads[i]->start();
    }
    for (auto &thread : threads)
        QVERIFY(thread->wait(60000));
    QVERIFY2(reports[0].ok() && reports[1].ok(), qPrintable(reports[0].message + reports[1].message));
    // Together the two reports count 60 created and 60 unchanged, and the server logged exactly 60
    // PUTs, so no record was sent by both publishes.
    QCOMPARE(reports[0].created + reports[1].created, 60);
    QCOMPARE(reports[0].unchanged + reports[1].unchanged, 60);
    QCOMPARE(server.takeRequests("PUT").size(), 60);
}

void TestPublish::stateSurvivesACutAndStaysSmall()
{
    const QString path = QDir(folder()).filePath(PublishState::kFile);
    const auto far = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    {
        // Each state lives inside its own block, so it is closed before the file is appended to
        // and before the next open.
        PublishState state;
        QVERIFY(state.open(folder(), far, [] {}).ok());
        state.setCollection(PublishState::Kind::Appointment, u"http://x/agenda/"_qs);
        for (int n = 1; n <= 3; ++n)
            state.set(PublishState::Kind::Appointment, n,
                      {QByteArray(40, 'a'), "\"etag" + QByteArray::number(n) + '"'});
        QVERIFY(state.save().ok());
    }
    // A crash in the middle of the next line.
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    // A tab-separated line with no newline, cut inside its ETag, as if writing stopped mid-record;
    // reopening must ignore it and keep record 2's saved ETag.
    file.write("A\t2\tbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\t\"et");
    file.close();
    {
        PublishState state;
        QVERIFY(state.open(folder(), far, [] {}).ok());
        QCOMPARE(state.collection(PublishState::Kind::Appointment), u"http://x/agenda/"_qs);
        QCOMPARE(state.find(PublishState::Kind::Appointment, 2)->etag, QByteArray("\"etag2\""));
        // No contact entry may exist yet, the cut line included.
        QVERIFY(!state.find(PublishState::Kind::Contact, 2));
        // Many small publishes: the file is compacted along the way, and nothing is lost.
        for (int round = 0; round < 400; ++round) {
            for (int n = 1; n <= 30; ++n)
                state.set(PublishState::Kind::Contact, n,
                          {QByteArray::number(round).rightJustified(40, '0'),
                           "\"" + QByteArray::number(round) + '"'});
            QVERIFY(state.save().ok());
        }
    }
    // 4 << 20 is 4 MiB, and the shift binds tighter than <, so this checks the size against
    // 4194304 bytes.
    QVERIFY2(QFileInfo(path).size() < 4 << 20, qPrintable(QString::number(QFileInfo(path).size())));
    PublishState state;
    QVERIFY(state.open(folder(), far, [] {}).ok());
    // The last round, 399, wrote the ETag "399", and the appointment entries from before the cut
    // survived every rewrite.
    QCOMPARE(state.find(PublishState::Kind::Contact, 30)->etag, QByteArray("\"399\""));
    QCOMPARE(state.find(PublishState::Kind::Appointment, 3)->etag, QByteArray("\"etag3\""));
    // Another collection: its records go again, as new.
    state.setCollection(PublishState::Kind::Appointment, u"http://y/agenda/"_qs);
    QVERIFY(!state.find(PublishState::Kind::Appointment, 3));
    QVERIFY(state.find(PublishState::Kind::Contact, 3));
}

void TestPublish::secondPublishOfAFolderWaitsForTheFirst()
{
    store<AppointmentArchive>(folder(), {appointment(1)});
    // The open state holds the folder, so the publish must report Busy after quick()'s lock wait
    // rather than any connection error.
    PublishState first;
    QVERIFY(first.open(folder(), std::chrono::steady_clock::now(), [] {}).ok());
    const ServerSettings::Settings settings{u"http://127.0.0.1:9/agenda/"_qs, {}, u"mario"_qs};
    const Publishing::Report report = Publishing::publish(folder(), settings, u"x"_qs, quick());
    QCOMPARE(report.failure, Failure::Busy);
    QVERIFY2(report.message.contains(u"Un'altra pubblicazione di questa cartella è in corso"),
             qPrintable(report.message));
}

void TestPublish::discoveryFindsTheCollections()
{
    Radicale server;
    QVERIFY(server.start());
    // Starting from the bare root, discovery must find exactly the calendar and address book that
    // start created, with the display name given when the address book was made.
    Discovery::Result found =
        Discovery::discover(server.root().toString(), Radicale::user(), Radicale::password());
    QVERIFY2(found.problem.isEmpty(), qPrintable(found.problem));
    QCOMPARE(found.calendars.size(), 1);
    QCOMPARE(found.calendars.first().url, server.calendar());
    QCOMPARE(found.addressBooks.size(), 1);
    QCOMPARE(found.addressBooks.first().url, server.addressBook());
    QCOMPARE(found.addressBooks.first().name, u"Rubrica"_qs);

    // A wrong password is reported as such and yields no calendars.
    found = Discovery::discover(server.root().toString(), Radicale::user(), u"sbagliata"_qs);
    QVERIFY(found.wrongPassword);
    QVERIFY(found.calendars.isEmpty());
}

// A server laid out as Nextcloud is: nothing at its root, the well-known address redirected to the DAV
// root, the principal under it, homes elsewhere, a task list beside the calendar.
void TestPublish::discoveryFollowsTheWellKnownAddresses()
{
    // Wraps the responses in a multistatus that declares the DAV, CalDAV and CardDAV prefixes they
    // use.
    const auto multistatus = [](const QByteArray &responses) {
        return "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\" "
               "xmlns:c=\"urn:ietf:params:xml:ns:caldav\" "
               "xmlns:card=\"urn:ietf:params:xml:ns:carddav\">" +
               responses + "</d:multistatus>";
    };
    // One response for href with the given properties and a 200 propstat.
    const auto response = [](const QByteArray &href, const QByteArray &props) {
        return "<d:response><d:href>" + href + "</d:href><d:propstat><d:prop>" + props +
               "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
    };
    QStringList asked;
    ScriptedServer server([&](const QByteArray &method,
                              const QByteArray &path) -> std::pair<int, QByteArray> {
        // Every request is recorded, to be printed if discovery fails and to check that the
        // well-known address was asked.
        asked << QString::fromUtf8(method + ' ' + path);
        // A 301 to the DAV root; the scripted server sends this path as the Location.
        if (path == "/.well-known/caldav")
            return {301, "/remote.php/dav/"};
        if (path == "/remote.php/dav/")
            return {207,
                    multistatus(response(path, "<d:current-user-principal><d:href>/remote.php/dav/principals/"
                                               "users/mario/</d:href></d:current-user-principal>"))};
        if (path == "/remote.php/dav/principals/users/mario/")
            return {207, multistatus(response(
                             path, "<c:calendar-home-set><d:href>/remote.php/dav/calendars/mario/</d:href>"
                                   "</c:calendar-home-set><card:addressbook-home-set><d:href>/remote.php/dav/"
                                   "addressbooks/users/mario/</d:href></card:addressbook-home-set>"))};
        // The home lists itself as a plain collection, an event calendar and a calendar for tasks
        // only; only the event calendar may be found.
        if (path == "/remote.php/dav/calendars/mario/")
            return {
                207,
                multistatus(
                    response(path, "<d:resourcetype><d:collection/></d:resourcetype>") +
                    response(path + "personal/",
                             "<d:resourcetype><d:collection/><c:calendar/></d:resourcetype>"
                             "<d:displayname>Personale</d:displayname><c:supported-calendar-component-set>"
                             "<c:comp name=\"VEVENT\"/></c:supported-calendar-component-set>") +
                    response(path + "tasks/", "<d:resourcetype><d:collection/><c:calendar/></d:resourcetype>"
                                              "<c:supported-calendar-component-set><c:comp name=\"VTODO\"/>"
                                              "</c:supported-calendar-component-set>"))};
        if (path == "/remote.php/dav/addressbooks/users/mario/")
            return {207, multistatus(response(path + "contacts/", "<d:resourcetype><d:collection/>"
                                                                  "<card:addressbook/></d:resourcetype>"))};
        // Every other path, the server root included, answers 405, so discovery can succeed only
        // through the well-known address.
        return {405, {}};
    });
    const Discovery::Result found = Discovery::discover(server.root().toString(), u"mario"_qs, u"x"_qs);
    QVERIFY2(found.problem.isEmpty(), qPrintable(found.problem + asked.join(u'\n')));
    QCOMPARE(found.calendars.size(), 1);
    // The found URL is the absolute address on this server, resolved from the href path.
    QCOMPARE(found.calendars.first().url,
             server.root().resolved(QUrl(u"/remote.php/dav/calendars/mario/personal/"_qs)));
    QCOMPARE(found.calendars.first().name, u"Personale"_qs);
    QCOMPARE(found.addressBooks.size(), 1);
    QCOMPARE(found.addressBooks.first().url,
             server.root().resolved(QUrl(u"/remote.php/dav/addressbooks/users/mario/contacts/"_qs)));
    QVERIFY(asked.contains(u"PROPFIND /.well-known/caldav"_qs));
}

void TestPublish::commandLinePublishes_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("keyring");
    QTest::addColumn<bool>("serverRunning");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("says");
    // The first input line answers the folder's access password, written below with
    // Password::kInitial, and the second the server password when the keyring has none.
    QTest::newRow("both passwords typed") << QByteArray("girasolemarino\nsegreto\n") << false << true << 0
                                          << u"Creati sul server: 3\nAggiornati: 0\n"_qs;
    // With the server password in the keyring only the access password is typed.
    QTest::newRow("server password kept")
        << QByteArray("girasolemarino\n") << true << true << 0 << u"Creati sul server: 3\n"_qs;
    // A wrong access password exits with code 3 before anything is sent.
    QTest::newRow("wrong access password")
        << QByteArray("sbagliata\nsegreto\n") << false << true << 3 << u"Password errata."_qs;
    QTest::newRow("wrong server password") << QByteArray("girasolemarino\nsbagliata\n") << false << true << 3
                                           << u"non ha accettato il nome utente o la password"_qs;
    // A refused connection exits with code 2 and says the server does not answer.
    QTest::newRow("server stopped") << QByteArray("girasolemarino\nsegreto\n") << false << false << 2
                                    << u"non risponde"_qs;
}

// Sets up a folder with an access password, two appointments, one contact and saved server
// settings, runs the publish command with the typed input, and checks the printed text, the exit
// code, and that three PUTs happened only on success.
void TestPublish::commandLinePublishes()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, keyring);
    QFETCH(bool, serverRunning);
    QFETCH(int, exit);
    QFETCH(QString, says);
    Radicale server;
    QVERIFY(server.start());
    if (!serverRunning)
        server.stop();
    QVERIFY(Password::write(QDir(folder()).filePath(Files::kPassword), Password::kInitial).ok());
    store<AppointmentArchive>(folder(), {appointment(1), appointment(2)});
    store<ContactArchive>(folder(), {contact(1)});
    QVERIFY(ServerSettings::write(folder(), settingsFor(server)).ok());
    if (keyring) {
        QString problem;
        QVERIFY(ServerPassword::store(settingsFor(server), Radicale::password(), &problem));
    }

    const CommandLineRun run = runCommandLine({u"--cartella"_qs, folder(), u"--pubblica"_qs}, input);
    const QString &printed = run.printed;
    const int code = run.code;
    QVERIFY2(printed.contains(says), qPrintable(printed));
    QCOMPARE(code, exit);
    QCOMPARE(server.takeRequests("PUT").size(), exit == 0 ? 3 : 0);
}

// Builds a main with a QCoreApplication, so the tests run without a GUI.
QTEST_GUILESS_MAIN(TestPublish)
#include "tst_publish.moc"
