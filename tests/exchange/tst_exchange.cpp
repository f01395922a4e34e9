// Calendar and address-book files: what goes out is read back by the libraries other programs use
// (Python's icalendar and vobject), what they write comes in through the rules of the cards, a file of ours
// comes back as the same records, and the command line does the same without windows.
#include "base/environment.h"
#include "base/testing.h"
#include "cli/commandline.h"
#include "commandlinerun.h"
#include "exchange/exchange.h"
#include "exchange/vcardfile.h"
#include "filesizelimit.h"
#include "rules/password.h"
#include "storage/appointmentarchive.h"
#include "storage/contactarchive.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using R = AppointmentRecord;
using C = ContactRecord;
using namespace Exchange;

namespace {

// Fixed interpreter path used both for the clients' script and for the check that its libraries
// are installed.
const QString kPython = QStringLiteral("/usr/bin/python3");

// Runs the clients' script; its JSON output.
QJsonArray client(const QString &action, const QString &path)
{
    // Runs clients.py with an action and a file path and waits up to 60 seconds. On a timeout or a
    // nonzero exit it prints the script's stderr and returns an empty array, so the caller's size
    // checks fail instead of reading missing entries.
    QProcess python;
    python.start(kPython, {QStringLiteral(CLIENTS_DIR "/clients.py"), action, path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning().noquote() << python.readAllStandardError();
        return {};
    }
    // Output that is not a JSON array also comes back as an empty array.
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Tests that need the clients skip when this is false. The normal-exit check comes first because
// after a crash the exit code carries no meaning.
bool clientsInstalled()
{
    QProcess python;
    python.start(kPython, {QStringLiteral("-c"), QStringLiteral("import icalendar, vobject, pytz")});
    return python.waitForFinished(30000) && python.exitStatus() == QProcess::NormalExit &&
           python.exitCode() == 0;
}

// Builds a complete appointment with set defaults: a 7-day reminder, a fixed contact, amount
// "0,00" and not done. Ora is derived as hour:minute, so "09" and "30" give "09:30" and an empty
// hour and minute give ":".
R appointment(const char *date, const char *hour, const char *minute, const char *kind, const char *reason)
{
    R r;
    r.setValue(R::Data, QString::fromUtf8(date));
    r.setValue(R::Ore, QString::fromUtf8(hour));
    r.setValue(R::Minuti, QString::fromUtf8(minute));
    r.setValue(R::Ora, QString::fromUtf8(hour) + u':' + QString::fromUtf8(minute));
    r.setValue(R::Avviso, u"7");
    r.setValue(R::Tipologia, QString::fromUtf8(kind));
    r.setValue(R::Causale, QString::fromUtf8(reason));
    r.setValue(R::Contatto, u"Bianchi Anna");
    r.setValue(R::Importo, u"0,00");
    r.setValue(R::Ottemperata, u"No");
    return r;
}

QList<R> tricky()
{
    // The first appointment holds what a calendar file must escape or encode: a comma in the kind,
    // a semicolon and a backslash in the reason, guillemets and the euro sign in the details, and
    // a 250-character note that cannot fit on a single 75-octet line.
    R a = appointment("05/03/2025", "09", "30", "Visita, controllo", "Dentista; richiamo \\ annuale");
    a.setValue(R::Dettagli, QString::fromUtf8("Portare referti: «città», € 80"));
    a.setValue(R::Tel, u"06 1234567");
    a.setValue(R::Cel, u"+39 333 7654321");
    a.setValue(R::Email, u"anna@example.it");
    a.setValue(R::Luogo, u"Via Roma 1, Milano");
    a.setValue(R::Importo, u"1234,50");
    a.setValue(R::Note, QString(250, u'n'));
    // 02:30 on 30 March 2025 falls in the hour that Rome skips when summer time begins; the export
    // is expected to place it at 01:30 UTC.
    R b = appointment("30/03/2025", "02", "30", "Scadenza", "Ora che salta col cambio d'ora");
    b.setValue(R::Avviso, u"0");
    b.setValue(R::Ottemperata, QString::fromUtf8("Sì"));
    // With no hour and minute, Ora is ":", which is exported as a whole-day event; a reminder of
    // 999 days tests a large offset.
    R c = appointment("01/11/2025", "", "", "Ricorrenza", "Tutto il giorno");
    c.setValue(R::Ora, u":");
    c.setValue(R::Avviso, u"999");
    return {a, b, c};
}

// Every contact starts with Ricontatta set to "No", so the field is never empty in a round trip.
C contact(const char *name)
{
    C c;
    c.setValue(C::Cliente, QString::fromUtf8(name));
    c.setValue(C::Ricontatta, u"No");
    return c;
}

// The first contact fills nearly every field, including the payment data and an attachment that
// must never leave in an address book. The second has a birth date that is not a date, plus an
// occupation.
QList<C> contacts()
{
    C a = contact("Rossi Mario, geom.");
    a.setValue(C::DataNasc, u"01/12/1975");
    a.setValue(C::ComuneNasc, u"Roma");
    a.setValue(C::ProvNasc, u"RM");
    a.setValue(C::Sesso, u"M");
    a.setValue(C::Recapito, u"333 1111111");
    a.setValue(C::IndirizzoRes, u"Via Appia 10; scala B");
    a.setValue(C::ProvRes, u"RM");
    a.setValue(C::ComuneRes, QString::fromUtf8("Città di Castello"));
    a.setValue(C::CapRes, u"00184");
    a.setValue(C::Estremi, u"Bonifico");
    a.setValue(C::TelCasa, u"06 2222222");
    a.setValue(C::TelUff, u"06 3333333");
    a.setValue(C::TelCel, u"333 1111111");
    a.setValue(C::Fax, u"mario@pec.example.it");
    a.setValue(C::Email, u"mario@example.it");
    a.setValue(C::CodFisc, u"RSSMRA75T01H501A");
    a.setValue(C::Carta, u"4111111111111111");
    a.setValue(C::ScadeCarta, u"12/2030");
    a.setValue(C::PartitaIva, u"01234567890");
    a.setValue(C::Iban, u"IT60X0542811101000000123456");
    a.setValue(C::Note, u"Cliente dal 2001, \\ note");
    a.setValue(C::Ricontatta, QString::fromUtf8("Sì"));
    a.setValue(C::File01, u"contratto.pdf");
    a.setValue(C::Desc01, u"Contratto firmato");
    C b = contact("Ditta Bianchi S.r.l.");
    b.setValue(C::DataNasc, u"non ricordo");
    b.setValue(C::Occupazione, u"Ingrosso");
    return {a, b};
}

// A failed append is recorded by QTest, but QVERIFY returns only from this helper, so the calling
// test goes on to its next step.
template <class Archive, class Record> void store(const QString &folder, const QList<Record> &records)
{
    const Archive archive(folder);
    for (const Record &record : records)
        QVERIFY(archive.append(record).ok());
}

// Returns empty bytes when the file cannot be opened, so a missing file shows up as a failed
// comparison.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every line ends in CRLF and has at most 75 octets.
void checkLines(const QByteArray &bytes)
{
    // Splitting on '\n' leaves each line with its '\r' at the end; the empty piece after the final
    // CRLF is skipped. The limit is counted in bytes without the CR, so a UTF-8 letter of two
    // bytes counts twice.
    QVERIFY(bytes.endsWith("\r\n"));
    for (const QByteArray &line : bytes.split('\n')) {
        if (line.isEmpty())
            continue;
        QVERIFY2(line.endsWith('\r'), line.constData());
        QVERIFY2(line.size() - 1 <= 75, line.constData());
    }
}

} // namespace

class TestExchange : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void calendarIsReadByOtherProgramsFieldByField();
    void calendarComesBackAsTheSameRecords();
    void uidsStayWithTheArchiveAndDifferBetweenArchives();
    void eventsOfOtherProgramsComeInSimplifiedAsStated();
    void importAddsNothingTwiceAndSyncsOnce();
    void importCutShortLeavesWholeRecordsAndSaysHowMany();
    void addressBookIsReadByOtherProgramsWithoutPaymentData_data();
    void addressBookIsReadByOtherProgramsWithoutPaymentData();
    void addressBookComesBackAsTheSameRecords();
    void cardsOfOtherProgramsComeIn();
    void knownContactsAreNotAddedAgain();
    void paymentDataTypedInFreeTextsStaysBehind_data();
    void paymentDataTypedInFreeTextsStaysBehind();
    void strangeFilesAreRefusedWithoutHanging_data();
    void strangeFilesAreRefusedWithoutHanging();
    void commandLineExitCodes_data();
    void commandLineExitCodes();
    void programWorksWithoutADisplay();
    void passwordTypedOnATerminalIsNotShown();

private:
    // A plain alias of m_owned used by the folder and file helpers.
    QTemporaryDir *m_dir = nullptr;
    QString folder() const { return m_dir->path(); }
    QString file(const QString &name) const { return m_dir->filePath(name); }
    // Replaced in every init, which deletes the previous temporary folder, so each test function
    // starts with an empty folder.
    std::unique_ptr<QTemporaryDir> m_owned;
};

void TestExchange::init()
{
    m_owned = std::make_unique<QTemporaryDir>();
    m_dir = m_owned.get();
    QVERIFY(m_dir->isValid());
    Formats::install();
}

void TestExchange::calendarIsReadByOtherProgramsFieldByField()
{
    if (!clientsInstalled())
        QSKIP("python3-icalendar and python3-vobject are not installed (scripts/install-deps.sh)");
    const QList<R> records = tricky();
    store<AppointmentArchive>(folder(), records);
    // Selection::All ignores the date argument, which is left empty here.
    const Outcome out = exportCalendar(folder(), file("agenda.ics"), Selection::All, {});
    QVERIFY(out.ok());
    QCOMPARE(out.written, 3);
    checkLines(fileBytes(file("agenda.ics")));

    // The script reports the events in file order, so they are matched to the records by index.
    const QJsonArray events = client(QStringLiteral("read-ics"), file("agenda.ics"));
    QCOMPARE(events.size(), 3);
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QJsonObject e = events[i].toObject();
        const R &r = records[i];
        QCOMPARE(e[u"summary"].toString(), r.value(R::Causale));
        QCOMPARE(e[u"location"].toString(), r.value(R::Luogo));
        // A kind with a comma is two categories to a calendar; its own property keeps it whole.
        QStringList categories;
        for (const QJsonValue &category : e[u"categories"].toArray())
            categories << category.toString().trimmed();
        QCOMPARE(categories.join(u", "), r.value(R::Tipologia));
        // Every field of the record also travels whole in its own property, named X-ORVELLA-
        // followed by the field's name in capitals.
        const QJsonObject x = e[u"x"].toObject();
        for (int f = 0; f < R::FieldCount; ++f)
            QCOMPARE(
                x[QStringLiteral("X-ORVELLA-") + QString::fromLatin1(R::Fields[f].name).toUpper()].toString(),
                r.value(R::Field(f)));
        // The first alarm's offset is in seconds and negative: a reminder of 7 days gives -7 ×
        // 86400 = -604800, and 0 days gives an alarm at the start.
        QCOMPARE(e[u"alarms"].toArray().first().toInt(), -86400 * r.value(R::Avviso).toInt());
    }
    // Italian time, summer time included; a day without a time is a whole day.
    QCOMPARE(events[0].toObject()[u"tzid"].toString(), u"Europe/Rome");
    // 09:30 in Rome on 5 March is at +01:00, so 08:30 UTC.
    QCOMPARE(events[0].toObject()[u"utc"].toString(), u"2025-03-05T08:30:00+00:00");
    // The skipped 02:30 is taken with the winter offset, which gives 01:30 UTC.
    QCOMPARE(events[1].toObject()[u"utc"].toString(), u"2025-03-30T01:30:00+00:00");
    // The whole-day event has a date-only start with no time part.
    QCOMPARE(events[2].toObject()[u"start"].toString(), u"2025-11-01");
    const QString description = events[0].toObject()[u"description"].toString();
    // The description repeats the fields as labelled lines ended by '\n'.
    QVERIFY2(description.contains(u"Telefono: 06 1234567\n"), qPrintable(description));
    QVERIFY(description.contains(QString::fromUtf8("Importo: 1234,50 €")));
    QVERIFY(
        events[1].toObject()[u"description"].toString().contains(QString::fromUtf8("Impegno assolto: Sì")));
}

void TestExchange::calendarComesBackAsTheSameRecords()
{
    // Reading into a different, empty folder means no candidate is a duplicate; each must need no
    // change and be chosen, and after the import the two archive files must be byte-equal, with
    // order and every field kept.
    store<AppointmentArchive>(folder(), tricky());
    QVERIFY(exportCalendar(folder(), file("agenda.ics"), Selection::All, {}).ok());
    QTemporaryDir other;
    QList<AppointmentCandidate> candidates;
    QVERIFY(readCalendar(other.path(), file("agenda.ics"), &candidates).ok());
    QCOMPARE(candidates.size(), 3);
    for (const AppointmentCandidate &candidate : candidates) {
        QVERIFY2(candidate.changes.isEmpty(), qPrintable(candidate.changes.join(u'|')));
        QVERIFY(candidate.chosen);
    }
    const Outcome in = importAppointments(other.path(), candidates);
    QVERIFY(in.ok());
    QCOMPARE(in.written, 3);
    QCOMPARE(fileBytes(AppointmentArchive(other.path()).path()),
             fileBytes(AppointmentArchive(folder()).path()));
}

void TestExchange::uidsStayWithTheArchiveAndDifferBetweenArchives()
{
    QTemporaryDir second;
    store<AppointmentArchive>(folder(), tricky());
    store<AppointmentArchive>(second.path(), tricky());
    // Collects the UID lines of a file; trimmed() drops the CR that the split on '\n' leaves.
    const auto uids = [](const QString &path) {
        QStringList found;
        for (const QByteArray &line : fileBytes(path).split('\n'))
            if (line.startsWith("UID:"))
                found << QString::fromLatin1(line.trimmed());
        return found;
    };
    QVERIFY(exportCalendar(folder(), file("a.ics"), Selection::All, {}).ok());
    QVERIFY(exportCalendar(folder(), file("b.ics"), Selection::All, {}).ok());
    QVERIFY(exportCalendar(second.path(), file("c.ics"), Selection::All, {}).ok());
    QCOMPARE(uids(file("a.ics")).size(), 3);
    // removeDuplicates() returns how many it removed, so 0 means the three UIDs are distinct.
    QCOMPARE(uids(file("a.ics")).removeDuplicates(), 0);
    // Two exports of the same archive give the same UIDs, while an archive with identical records
    // gets different ones, so a UID is not derived from the content alone.
    QCOMPARE(uids(file("a.ics")), uids(file("b.ics")));
    for (const QString &uid : uids(file("c.ics")))
        QVERIFY(!uids(file("a.ics")).contains(uid));
    // A selection keeps each appointment's own UID.
    QVERIFY(exportCalendar(folder(), file("d.ics"), Selection::Month, QDate(2025, 3, 1)).ok());
    QCOMPARE(uids(file("d.ics")), uids(file("a.ics")).mid(0, 2));
}

void TestExchange::eventsOfOtherProgramsComeInSimplifiedAsStated()
{
    if (!clientsInstalled())
        QSKIP("python3-icalendar is not installed (scripts/install-deps.sh)");
    // The script writes nine events; the count below is the check that it succeeded.
    client(QStringLiteral("write-ics"), file("others.ics"));
    QList<AppointmentCandidate> got;
    QVERIFY(readCalendar(folder(), file("others.ics"), &got).ok());
    QCOMPARE(got.size(), 9);
    struct Expected
    {
        const char *data, *ora, *avviso, *tipologia, *causale;
        const char *change; // a change the report must tell ("" none)
    };
    const Expected expected[] = {
        {"15/01/2025", "09:30", "2", "Lavoro", "Riunione, sede; piano 2", "le righe sono unite"},
        {"10/07/2025", "18:45", "0", "Appuntamento", "Estate", ""},
        // 12:00 in New York is 17:00 in Rome; 36 hours before is 05:00 of the day before, in Rome.
        {"09/03/2025", "17:00", "1", "Appuntamento", "New York", ""},
        {"01/05/2025", ":", "0", "Appuntamento", "Tutto il giorno", "giorno intero"},
        {"03/02/2025", "10:00", "0", "Appuntamento", "Ogni settimana", "si ripete"},
        {"01/06/2025", "09:00", "0", "Appuntamento", "Compleanno ? di Zoë", "sostituiti da «?»"},
        {"02/06/2025", "09:00", "0", "Appuntamento", "", "tagliato a 250"},
        {"03/06/2025", "09:00", "0", "Appuntamento", "Senza titolo", "senza titolo"},
    };
    // Only the first eight are expected to be importable; the ninth is checked for refusal after
    // the loop.
    for (int i = 0; i < 8; ++i) {
        const AppointmentCandidate &c = got[i];
        QVERIFY2(c.refusal.isEmpty(), qPrintable(c.refusal));
        QCOMPARE(c.record.value(R::Data), QString::fromUtf8(expected[i].data));
        QCOMPARE(c.record.value(R::Ora), QString::fromUtf8(expected[i].ora));
        QCOMPARE(c.record.value(R::Avviso), QString::fromUtf8(expected[i].avviso));
        QCOMPARE(c.record.value(R::Tipologia), QString::fromUtf8(expected[i].tipologia));
        // An empty expected reason skips the check; the seventh event's reason is checked further
        // down as 250 'x' characters.
        if (*expected[i].causale)
            QCOMPARE(c.record.value(R::Causale), QString::fromUtf8(expected[i].causale));
        QCOMPARE(c.record.value(R::Importo), u"0,00");
        QCOMPARE(c.record.value(R::Ottemperata), u"No");
        // Events from other programs carry no contact, so they get "Non indicato"; amount and done
        // state take the same defaults as a new appointment.
        QCOMPARE(c.record.value(R::Contatto), u"Non indicato");
        if (*expected[i].change)
            QVERIFY2(c.changes.join(u'|').contains(QString::fromUtf8(expected[i].change)),
                     qPrintable(c.changes.join(u'|')));
        else
            QVERIFY2(c.changes.isEmpty(), qPrintable(c.changes.join(u'|')));
    }
    QCOMPARE(got[6].record.value(R::Causale), QString(250, u'x'));
    // The two lines of the source description are joined with a blank.
    QCOMPARE(got[0].record.value(R::Dettagli), u"Prima riga Seconda riga");
    QCOMPARE(got[0].record.value(R::Luogo), u"Via Roma 1, Milano");
    // The refused ninth event is not chosen, so the import writes 8 of the 9.
    QVERIFY(!got[8].refusal.isEmpty());
    QVERIFY(!got[8].chosen);

    const Outcome in = importAppointments(folder(), got);
    QCOMPARE(in.written, 8);
    // Counts are positional: 0 is read from the file, 1 is written, 3 is not importable; index 2
    // is not checked here. The last detail line names the refused event by its number.
    const Report report = importReport(got, in, QStringLiteral("Evento"));
    QCOMPARE(report.counts.first(), u"Letti dal file: 9");
    QCOMPARE(report.counts[1], u"Scritti in archivio: 8");
    QCOMPARE(report.counts[3], u"Non importabili: 1");
    QVERIFY(report.details.last().startsWith(u"Evento n. 9"));
}

void TestExchange::importAddsNothingTwiceAndSyncsOnce()
{
    // A calendar of 200 events, two of them the same appointment, and one already in the archive.
    QList<R> records;
    // Dates cycle through 01 to 28 April (i % 28 + 1: i = 27 gives 28 and i = 28 gives 01), and
    // each reason is unique, so only the copies added below are duplicates.
    for (int i = 0; i < 200; ++i)
        records << appointment(QStringLiteral("%1/04/2025").arg(i % 28 + 1, 2, 10, QLatin1Char('0')).toUtf8(),
                               "10", "00", "Visita", QStringLiteral("Cliente %1").arg(i).toUtf8());
    // Candidate 200 is a second copy of record 5 inside the same file.
    records << records[5];
    QTemporaryDir source;
    store<AppointmentArchive>(source.path(), records);
    QVERIFY(exportCalendar(source.path(), file("many.ics"), Selection::All, {}).ok());
    // The destination already holds record 7, so candidate 7 matches the archive.
    store<AppointmentArchive>(folder(), QList<R>{records[7]});

    QList<AppointmentCandidate> got;
    QVERIFY(readCalendar(folder(), file("many.ics"), &got).ok());
    QCOMPARE(got.size(), 201);
    // Candidate 7 matches the archive and candidate 200 matches an earlier candidate in the file,
    // while 5, the first occurrence, is new. That gives 201 - 2 = 199 written and 1 + 199 = 200 in
    // the archive.
    QVERIFY(got[7].duplicate);
    QVERIFY(!got[5].duplicate);
    QVERIFY(got[200].duplicate);
    // The counter of data syncs must rise by exactly one for the whole import, not once per
    // record.
    const qint64 syncs = FileSync::dataSyncsForTests();
    const Outcome in = importAppointments(folder(), got);
    QCOMPARE(FileSync::dataSyncsForTests() - syncs, 1);
    QCOMPARE(in.written, 199);
    QCOMPARE(AppointmentArchive(folder()).count().value(), 200);

    // Read again, every event is known, so a second import writes nothing.
    QVERIFY(readCalendar(folder(), file("many.ics"), &got).ok());
    QCOMPARE(importAppointments(folder(), got).written, 0);
    QCOMPARE(AppointmentArchive(folder()).count().value(), 200);
}

void TestExchange::importCutShortLeavesWholeRecordsAndSaysHowMany()
{
    QList<R> records;
    for (int i = 0; i < 50; ++i)
        records << appointment("10/04/2025", "10", "00", "Visita",
                               QStringLiteral("Cliente %1").arg(i).toUtf8());
    QTemporaryDir source;
    store<AppointmentArchive>(source.path(), records);
    QVERIFY(exportCalendar(source.path(), file("many.ics"), Selection::All, {}).ok());
    store<AppointmentArchive>(folder(), QList<R>{appointment("01/01/2025", "09", "00", "Altro", "Prima")});
    QList<AppointmentCandidate> got;
    QVERIFY(readCalendar(folder(), file("many.ics"), &got).ok());
    Outcome in;
    {
        // A disk that fills up in the middle of the eleventh new record.
        const FileSizeLimit limit(rlim_t(R::Size) * 11 + R::Size / 2);
        QVERIFY(limit.ok());
        in = importAppointments(folder(), got);
    }
    // The failure is reported as an archive failure, and written counts only the ten whole
    // records.
    QCOMPARE(int(in.failure), int(Outcome::Failure::Archive));
    QCOMPARE(in.written, 10);
    const AppointmentArchive archive(folder());
    // The half-written record is not counted: the archive holds "Prima" plus ten.
    QCOMPARE(archive.count().value(), 11);
    // Records 2 to 11 are the new ones in file order, so n = 2 holds "Cliente 0" and n = 11 holds
    // "Cliente 9".
    for (int n = 2; n <= 11; ++n)
        QCOMPARE(archive.read(n).value().value(R::Causale), QStringLiteral("Cliente %1").arg(n - 2));
    const Report report = importReport(got, in, QStringLiteral("Evento"));
    QCOMPARE(report.counts[1], u"Scritti in archivio: 10");
    // The rest comes in later, the ten already there being known.
    QVERIFY(readCalendar(folder(), file("many.ics"), &got).ok());
    QCOMPARE(importAppointments(folder(), got).written, 40);
    QCOMPARE(archive.count().value(), 51);
}

void TestExchange::addressBookIsReadByOtherProgramsWithoutPaymentData_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("expected");
    // The enum travels through the data table as an int and is cast back in the test.
    QTest::newRow("4.0") << int(ContactCards::Version::V4) << QStringLiteral("4.0");
    QTest::newRow("3.0") << int(ContactCards::Version::V3) << QStringLiteral("3.0");
}

void TestExchange::addressBookIsReadByOtherProgramsWithoutPaymentData()
{
    QFETCH(int, version);
    QFETCH(QString, expected);
    if (!clientsInstalled())
        QSKIP("python3-vobject is not installed (scripts/install-deps.sh)");
    const QList<C> records = contacts();
    store<ContactArchive>(folder(), records);
    const Outcome out = exportAddressBook(folder(), file("rubrica.vcf"), ContactCards::Version(version));
    QVERIFY(out.ok());
    QCOMPARE(out.written, 2);
    const QByteArray bytes = fileBytes(file("rubrica.vcf"));
    checkLines(bytes);
    // The card number, its expiry, the IBAN and the attachment's file name and description must
    // not appear anywhere in the file's bytes.
    for (const char *secret :
         {"4111111111111111", "12/2030", "IT60X0542811101000000123456", "contratto.pdf", "Contratto firmato"})
        QVERIFY2(!bytes.contains(secret), secret);

    const QJsonArray cards = client(QStringLiteral("read-vcf"), file("rubrica.vcf"));
    QCOMPARE(cards.size(), 2);
    const QJsonObject a = cards[0].toObject();
    QCOMPARE(a[u"version"].toString(), expected);
    QCOMPARE(a[u"fn"].toString(), u"Rossi Mario, geom.");
    // vCard 4.0 writes the birthday in basic form without dashes; 3.0 writes it with dashes.
    QCOMPARE(a[u"bday"].toString(), expected == u"4.0" ? u"19751201" : u"1975-12-01");
    QCOMPARE(a[u"note"].toString(), u"Cliente dal 2001, \\ note");
    // In the script's JSON each property value is a pair of the text and its list of types; this
    // returns the texts whose list holds the given type.
    const auto withType = [&](const QString &property, const QString &type) {
        QStringList found;
        for (const QJsonValue &v : a[property].toArray())
            if (v.toArray()[1].toArray().contains(QJsonValue(type)))
                found << v.toArray()[0].toString();
        return found;
    };
    QCOMPARE(withType(u"tel"_qs, u"home"_qs), QStringList{u"06 2222222"_qs});
    QCOMPARE(withType(u"tel"_qs, u"work"_qs), QStringList{u"06 3333333"_qs});
    QCOMPARE(withType(u"tel"_qs, u"cell"_qs), QStringList{u"333 1111111"_qs});
    // The PEC address, held in the Fax field, goes out as an e-mail with type x-pec.
    QCOMPARE(withType(u"email"_qs, u"x-pec"_qs), QStringList{u"mario@pec.example.it"_qs});
    // The address components of the first ADR property, in the order the script lists them:
    // street, locality, region, postal code.
    const QJsonArray address = a[u"adr"].toArray()[0].toArray()[0].toArray();
    QCOMPARE(address[0].toString(), u"Via Appia 10; scala B");
    QCOMPARE(address[1].toString(), QString::fromUtf8("Città di Castello"));
    QCOMPARE(address[2].toString(), u"RM");
    QCOMPARE(address[3].toString(), u"00184");
    // Every field that travels comes back from its own property, and no other is there.
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const QJsonObject own = cards[i].toObject()[u"x"].toObject();
        for (int f = 0; f < C::FieldCount; ++f) {
            const QString name =
                QStringLiteral("X-ORVELLA-") + QString::fromLatin1(C::Fields[f].name).toUpper();
            const QString value = records[i].value(C::Field(f));
            if (ContactCards::travels(C::Field(f)) && !value.isEmpty())
                QCOMPARE(own[name].toString(), value);
            else
                QVERIFY2(!own.contains(name), qPrintable(name));
        }
    }
    const QJsonObject x = a[u"x"].toObject();
    QCOMPARE(x[u"X-ORVELLA-CODFISC"].toString(), u"RSSMRA75T01H501A");
    QCOMPARE(x[u"X-ORVELLA-PARTITAIVA"].toString(), u"01234567890");
    QCOMPARE(x[u"X-ORVELLA-RICONTATTA"].toString(), QString::fromUtf8("Sì"));
    QVERIFY(!x.contains(u"X-ORVELLA-CARTA") && !x.contains(u"X-ORVELLA-IBAN"));
    // A birth date that is not a date stays in its own property only.
    QCOMPARE(cards[1].toObject()[u"bday"].toString(), QString());
    QCOMPARE(cards[1].toObject()[u"x"].toObject()[u"X-ORVELLA-DATANASC"].toString(), u"non ricordo");
    // The card UID is a urn:uuid URI.
    QVERIFY(a[u"uid"].toString().startsWith(u"urn:uuid:"));
}

void TestExchange::addressBookComesBackAsTheSameRecords()
{
    QList<C> records = contacts();
    store<ContactArchive>(folder(), records);
    QVERIFY(exportAddressBook(folder(), file("rubrica.vcf"), ContactCards::Version::V4).ok());
    QTemporaryDir other;
    QList<ContactCandidate> got;
    QVERIFY(readAddressBook(other.path(), file("rubrica.vcf"), &got).ok());
    // Both contacts are new in the empty folder, so both are written.
    QCOMPARE(importContacts(other.path(), got).written, 2);
    // Everything but the payment data and the attachments.
    for (C &record : records)
        for (const C::Field field : {C::Carta, C::ScadeCarta, C::Iban, C::File01, C::Desc01})
            record.setValue(field, u"");
    const ContactArchive back(other.path());
    // Archive positions start at 1, so record i is read back from i + 1 and compared in its
    // encoded form.
    for (int i = 0; i < records.size(); ++i)
        QCOMPARE(back.read(i + 1).value().encode(), records[i].encode());
}

void TestExchange::cardsOfOtherProgramsComeIn()
{
    if (!clientsInstalled())
        QSKIP("python3-vobject is not installed (scripts/install-deps.sh)");
    // vCard 2.1 as older phones write it: types as bare words, quoted-printable in Latin-1 with soft line
    // breaks, a photo in base64 ended by an empty line; then vCard 4.0 as RFC 6350 shows it, with escapes.
    const QByteArray handWritten =
        "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:Bianchi;Jos=E9\r\n"
        "TEL;HOME;VOICE:06 1234567\r\nTEL;CELL;PREF:+39 333 1234567\r\nEMAIL;INTERNET:jose@example.it\r\n"
        "ADR;HOME;ENCODING=QUOTED-PRINTABLE:;;Via Garibaldi 5=0D=0A=\r\nScala B;Roma;rm;00184;Italia\r\n"
        "PHOTO;ENCODING=BASE64;TYPE=JPEG:/9j/4AAQSkZJRgABAQEASABIAAD\r\n AAAAAAAAAAAAAAAAAA\r\n\r\n"
        "NOTE;ENCODING=QUOTED-PRINTABLE:Prima=0D=0Aseconda\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Simon Perreault\r\nN:Perreault;Simon;;;ing. jr,M.Sc.\r\n"
        "BDAY:--0203\r\nGENDER:M\r\nTEL;VALUE=uri;TYPE=\"work,voice\";PREF=1:tel:+1-418-656-9254;ext=102\r\n"
        "EMAIL;TYPE=work:simon.perreault@viagenie.ca\r\nADR;TYPE=work:;Suite D2-630;2875 Laurier;\r\n "
        "Quebec;QC;"
        "G1V 2M2;Canada\r\nNOTE:Uno\\, due\\; tre\\\\quattro\\nfine\r\nX-UNKNOWN:ignored\r\nEND:VCARD\r\n";
    writeFile(file("hand.vcf"), handWritten);
    QList<ContactCandidate> got;
    QVERIFY(readAddressBook(folder(), file("hand.vcf"), &got).ok());
    QCOMPARE(got.size(), 2);
    const C &jose = got[0].record;
    // The name is taken from N as family name then given name, with =E9 decoded from Latin-1.
    QCOMPARE(jose.value(C::Cliente), QString::fromUtf8("Bianchi José"));
    QCOMPARE(jose.value(C::TelCasa), u"06 1234567");
    QCOMPARE(jose.value(C::TelCel), u"+39 333 1234567");
    // The telephone marked PREF also becomes the preferred contact number.
    QCOMPARE(jose.value(C::Recapito), u"+39 333 1234567");
    QCOMPARE(jose.value(C::Email), u"jose@example.it");
    // The quoted-printable CRLF inside the street, followed by a soft line break, becomes a single
    // blank.
    QCOMPARE(jose.value(C::IndirizzoRes), u"Via Garibaldi 5 Scala B");
    QCOMPARE(jose.value(C::ComuneRes), u"Roma");
    QCOMPARE(jose.value(C::ProvRes), u"RM"); // capitals, as the card makes them
    QCOMPARE(jose.value(C::CapRes), u"00184");
    QCOMPARE(jose.value(C::Note), u"Prima seconda");
    QCOMPARE(jose.value(C::Ricontatta), u"No");
    const C &simon = got[1].record;
    QCOMPARE(simon.value(C::Cliente), u"Perreault Simon");
    // BDAY --0203 has no year, so it becomes day/month only: day 03, month 02.
    QCOMPARE(simon.value(C::DataNasc), u"03/02");
    QCOMPARE(simon.value(C::Sesso), u"M");
    // The tel: URI scheme is stripped and the extension is kept as written.
    QCOMPARE(simon.value(C::Recapito), u"+1-418-656-9254;ext=102");
    QCOMPARE(simon.value(C::Email), u"simon.perreault@viagenie.ca");
    // The extended address follows the street after ", ".
    QCOMPARE(simon.value(C::IndirizzoRes), u"2875 Laurier, Suite D2-630");
    QCOMPARE(simon.value(C::ComuneRes), u"Quebec");
    // The escaped comma, semicolon and backslash are decoded, and the escaped newline becomes a
    // blank.
    QCOMPARE(simon.value(C::Note), u"Uno, due; tre\\quattro fine");
    // The country has no field on the card, so it is reported among the changes.
    QVERIFY(got[1].changes.join(u'|').contains(u"Canada"));

    // One written by Python's vobject.
    client(QStringLiteral("write-vcf"), file("vobject.vcf"));
    QVERIFY(readAddressBook(folder(), file("vobject.vcf"), &got).ok());
    QCOMPARE(got.size(), 1);
    const C &verdi = got[0].record;
    QCOMPARE(verdi.value(C::Cliente), u"Verdi Giuseppe");
    QCOMPARE(verdi.value(C::TelUff), u"+39 02 1234567");
    QCOMPARE(verdi.value(C::TelCel), u"347 7654321");
    QCOMPARE(verdi.value(C::DataNasc), u"10/10/1813");
    QCOMPARE(verdi.value(C::ProvRes), u"MI");
    QCOMPARE(verdi.value(C::Note), u"Compositore, melodramma; Busseto");
}

void TestExchange::knownContactsAreNotAddedAgain()
{
    // The stored name differs from the incoming cards only in case; the second stored contact is
    // found by its fiscal code.
    C known = contact("ROSSI mario");
    known.setValue(C::TelCel, u"333 1234567");
    C coded = contact("Neri Luca");
    coded.setValue(C::CodFisc, u"NRILCU80A01H501U");
    store<ContactArchive>(folder(), QList<C>{known, coded});
    // The last card has an N property whose components are all empty and no FN, so it has no name
    // at all and is refused.
    const QByteArray cards =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Rossi Mario\r\nTEL:+39 333-1234567\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Rossi Mario\r\nTEL:06 999\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Neri Luca\r\nX-ORVELLA-CODFISC:nrilcu80a01h501u\r\n"
        "END:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Rossi Mario\r\nEMAIL:R@X.IT\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:rossi mario\r\nEMAIL:r@x.it\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nEND:VCARD\r\n";
    writeFile(file("c.vcf"), cards);
    QList<ContactCandidate> got;
    QVERIFY(readAddressBook(folder(), file("c.vcf"), &got).ok());
    QCOMPARE(got.size(), 6);
    QVERIFY(got[0].duplicate);  // same name, same mobile number written otherwise
    QVERIFY(!got[1].duplicate); // same name, another number: a namesake
    QVERIFY(got[2].duplicate);  // same fiscal code
    QVERIFY(!got[3].duplicate);
    QVERIFY(got[4].duplicate); // the card before it, in other letters
    QVERIFY(!got[5].refusal.isEmpty());
    // Of the six cards, 0, 2 and 4 are duplicates and 5 is refused, so only cards 1 and 3 are
    // written.
    QCOMPARE(importContacts(folder(), got).written, 2);
}

void TestExchange::paymentDataTypedInFreeTextsStaysBehind_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    // Payment numbers are replaced with "[omesso]" whether grouped, in lower case or with dashes.
    // Numbers that fail their check digits stay as typed: the Luhn check for cards and mod-97 for
    // IBANs, as do a phone number and an 11-digit VAT number.
    QTest::newRow("IBAN in groups") << u"Bonifico su IT60 X054 2811 1010 0000 0123 456, grazie"_qs
                                    << u"Bonifico su [omesso], grazie"_qs;
    QTest::newRow("IBAN lower case") << u"iban it60x0542811101000000123456"_qs << u"iban [omesso]"_qs;
    QTest::newRow("card with dashes")
        << u"Carta 4111-1111-1111-1111 scad. 12/30"_qs << u"Carta [omesso] scad. 12/30"_qs;
    QTest::newRow("card bare") << u"5500000000000004"_qs << u"[omesso]"_qs;
    // What only looks like one stays.
    QTest::newRow("telephone") << u"+39 06 1234 5678"_qs << u"+39 06 1234 5678"_qs;
    QTest::newRow("16 digits failing the check") << u"4111111111111112"_qs << u"4111111111111112"_qs;
    QTest::newRow("IBAN with a wrong check")
        << u"IT61X0542811101000000123456"_qs << u"IT61X0542811101000000123456"_qs;
    QTest::newRow("VAT number") << u"P.IVA 01234567890"_qs << u"P.IVA 01234567890"_qs;
}

void TestExchange::paymentDataTypedInFreeTextsStaysBehind()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    C person = contact("Rossi Mario");
    person.setValue(C::Estremi, typed);
    person.setValue(C::Note, typed);
    store<ContactArchive>(folder(), QList<C>{person});
    R visit = appointment("05/03/2025", "09", "30", "Visita", "Saldo");
    visit.setValue(R::Dettagli, typed);
    store<AppointmentArchive>(folder(), QList<R>{visit});
    const Outcome cards = exportAddressBook(folder(), file("r.vcf"), ContactCards::Version::V4);
    const Outcome events = exportCalendar(folder(), file("a.ics"), Selection::All, {});
    QVERIFY(cards.ok() && events.ok());
    // Each export adds one note when it replaced something and none when the text went out
    // unchanged.
    QCOMPARE(cards.notes.size(), typed == sent ? 0 : 1);
    QCOMPARE(events.notes.size(), typed == sent ? 0 : 1);
    QTemporaryDir other;
    QList<ContactCandidate> back;
    // Reading into another empty folder keeps the card from being a duplicate, so what came out
    // can be compared with the expected text.
    QVERIFY(readAddressBook(other.path(), file("r.vcf"), &back).ok());
    QCOMPARE(back[0].record.value(C::Estremi), sent);
    QCOMPARE(back[0].record.value(C::Note), sent);
    QList<AppointmentCandidate> backEvents;
    QVERIFY(readCalendar(other.path(), file("a.ics"), &backEvents).ok());
    QCOMPARE(backEvents[0].record.value(R::Dettagli), sent);
    if (typed != sent) {
        // No fragment of the removed numbers may survive in either file.
        const QByteArray both = fileBytes(file("r.vcf")) + fileBytes(file("a.ics"));
        for (const char *secret : {"0542811101", "1111-1111", "5500000000000004", "X054 2811"})
            QVERIFY2(!both.contains(secret), secret);
    }
}

void TestExchange::strangeFilesAreRefusedWithoutHanging_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<int>("failure");
    QTest::newRow("empty") << QByteArray() << false << int(Outcome::Failure::Content);
    // The length is given explicitly because the bytes begin with a NUL, which would otherwise end
    // the literal.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe BEGIN:\x01", 10) << false
                            << int(Outcome::Failure::Content);
    // A failure of -1 means the outcome is not checked: only that reading returns and yields at
    // most one candidate.
    QTest::newRow("unclosed") << QByteArray(
                                     "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nBEGIN:VCARD\r\nBEGIN:VCARD\r\n")
                              << false << -1;
    // A FIFO with no writer would block a plain open or read; it must be refused as a file failure
    // instead of hanging.
    QTest::newRow("fifo") << QByteArray() << true << int(Outcome::Failure::File);
    // "-" is a marker for writing no file at all.
    QTest::newRow("missing") << QByteArray("-") << false << int(Outcome::Failure::File);
}

void TestExchange::strangeFilesAreRefusedWithoutHanging()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fifo);
    QFETCH(int, failure);
    const QString path = file("strange");
    // mkfifo returns 0 on success.
    if (fifo)
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (bytes != "-")
        writeFile(path, bytes);
    QList<AppointmentCandidate> events;
    QList<ContactCandidate> cards;
    const Outcome a = readCalendar(folder(), path, &events);
    const Outcome b = readAddressBook(folder(), path, &cards);
    if (failure >= 0) {
        QCOMPARE(int(a.failure), failure);
        QCOMPARE(int(b.failure), failure);
        QVERIFY(!a.failureText(path).isEmpty());
    }
    // Whatever a strange file holds, a reader may produce at most one candidate from it.
    QVERIFY(events.size() <= 1 && cards.size() <= 1);
}

void TestExchange::commandLineExitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("says");
    // Each argument containing %F is rewritten to the test folder before the run.
    const QString f = QStringLiteral("%F"); // the folder
    QTest::newRow("help") << QStringList{u"--help"_qs} << QByteArray() << 0 << u"--importa-rubrica"_qs;
    QTest::newRow("version") << QStringList{u"--version"_qs} << QByteArray() << 0 << u"Orvella"_qs;
    QTest::newRow("unknown") << QStringList{u"--boh"_qs} << QByteArray() << 1 << u"opzione sconosciuta"_qs;
    QTest::newRow("no file") << QStringList{u"--esporta-rubrica"_qs} << QByteArray() << 1
                             << u"vuole un nome"_qs;
    QTest::newRow("two commands") << QStringList{u"--esporta-rubrica"_qs, u"a"_qs, u"--importa-rubrica"_qs,
                                                 u"b"_qs}
                                  << QByteArray() << 1 << u"un solo comando"_qs;
    // Exit codes by kind: 0 on success, 1 for usage errors, 2 for missing files or folders, 3 when
    // the password is wrong or not given at all.
    QTest::newRow("wrong password") << QStringList{u"--cartella"_qs, f, u"--esporta-rubrica"_qs,
                                                   u"%F/r.vcf"_qs}
                                    << QByteArray("sbagliata\n") << 3 << u"Password errata"_qs;
    QTest::newRow("no password") << QStringList{u"--cartella"_qs, f, u"--esporta-rubrica"_qs, u"%F/r.vcf"_qs}
                                 << QByteArray() << 3 << u"Password errata"_qs;
    // Surrounding blanks and CRLF line ends in the typed password are still accepted.
    QTest::newRow("export") << QStringList{u"--cartella"_qs, f, u"--esporta-rubrica"_qs, u"%F/r.vcf"_qs}
                            << QByteArray("  Girasolemarino \n") << 0 << u"Contatti scritti"_qs;
    QTest::newRow("export calendar") << QStringList{u"--cartella"_qs, f, u"--esporta-calendario"_qs,
                                                    u"%F/a.ics"_qs}
                                     << QByteArray("girasolemarino\r\n") << 0 << u"Appuntamenti scritti"_qs;
    QTest::newRow("into no folder") << QStringList{u"--cartella"_qs, f, u"--esporta-rubrica"_qs,
                                                   u"%F/x/r.vcf"_qs}
                                    << QByteArray("girasolemarino\n") << 2 << u"non può essere"_qs;
    QTest::newRow("import missing") << QStringList{u"--cartella"_qs, f, u"--importa-calendario"_qs,
                                                   u"%F/no.ics"_qs}
                                    << QByteArray("girasolemarino\n") << 2 << u"non esiste"_qs;
    QTest::newRow("no such folder") << QStringList{u"--cartella"_qs, u"%F/nessuna"_qs,
                                                   u"--esporta-rubrica"_qs, u"r"_qs}
                                    << QByteArray("girasolemarino\n") << 2 << u"non esiste"_qs;
}

void TestExchange::commandLineExitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exit);
    QFETCH(QString, says);
    // Every row gets a folder with the initial password and two contacts, so the exports have
    // something to write.
    QVERIFY(Password::write(file(Files::kPassword), Password::kInitial).ok());
    store<ContactArchive>(folder(), contacts());
    for (QString &argument : arguments)
        argument.replace(u"%F"_qs, folder());
    const CommandLineRun run = runCommandLine(arguments, input);
    const QString &printed = run.printed;
    const int code = run.code;
    QVERIFY2(printed.contains(says), qPrintable(printed));
    QCOMPARE(code, exit);
}

void TestExchange::programWorksWithoutADisplay()
{
    QVERIFY(Password::write(file(Files::kPassword), Password::kInitial).ok());
    store<AppointmentArchive>(folder(), tricky());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no display, Wayland, platform or session-bus variables, the program must still run the
    // export and exit with 0.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PROGRAM_PATH),
                  {u"--cartella"_qs, folder(), u"--esporta-calendario"_qs, file("agenda.ics")});
    // The password goes on standard input, and closing the write channel gives the program end of
    // input.
    program.write("girasolemarino\n");
    program.closeWriteChannel();
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    // If the check fails, the program's stderr is shown as the message.
    QVERIFY2(program.readAllStandardOutput().contains("Appuntamenti scritti"),
             program.readAllStandardError());

    // The import goes into a new folder with its own password file; the report must show all three
    // written, and the two archives must match byte for byte.
    QTemporaryDir other;
    QVERIFY(Password::write(QDir(other.path()).filePath(Files::kPassword), Password::kInitial).ok());
    // The same QProcess is started again, so it keeps the environment without the display
    // variables.
    program.start(QStringLiteral(PROGRAM_PATH),
                  {u"--cartella"_qs, other.path(), u"--importa-calendario"_qs, file("agenda.ics")});
    program.write("girasolemarino\n");
    program.closeWriteChannel();
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    const QString report = QString::fromUtf8(program.readAllStandardOutput());
    QVERIFY2(report.contains(u"Scritti in archivio: 3"), qPrintable(report));
    QCOMPARE(fileBytes(AppointmentArchive(other.path()).path()),
             fileBytes(AppointmentArchive(folder()).path()));
}

void TestExchange::passwordTypedOnATerminalIsNotShown()
{
    QVERIFY(Password::write(file(Files::kPassword), Password::kInitial).ok());
    store<AppointmentArchive>(folder(), tricky());
    QProcess python;
    // The script's terminal action runs the program on a terminal it drives; it reports a
    // two-element array of the text shown and the exit code.
    python.start(kPython, {QStringLiteral(CLIENTS_DIR "/clients.py"), u"terminal"_qs,
                           QStringLiteral(PROGRAM_PATH), folder(), file("agenda.ics")});
    QVERIFY(python.waitForFinished(60000));
    const QJsonArray result = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    QCOMPARE(result.size(), 2);
    const QString shown = result[0].toString();
    QVERIFY2(shown.contains(u"Password di accesso:"), qPrintable(shown));
    // The prompt appears but the typed password is never echoed.
    QVERIFY2(!shown.contains(u"girasolemarino"), qPrintable(shown));
    QVERIFY2(shown.contains(u"Appuntamenti scritti"), qPrintable(shown));
    QCOMPARE(result[1].toInt(), 0);
}

// QTEST_GUILESS_MAIN creates only a QCoreApplication, since these tests open no windows.
QTEST_GUILESS_MAIN(TestExchange)
#include "tst_exchange.moc"
