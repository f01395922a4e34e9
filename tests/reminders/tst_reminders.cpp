// Reminders outside the agenda: the notifications a running program sends through the desktop's
// notification service (a fake one on a private session bus), the click that shows the agenda, and
// orvella --promemoria as a process.
#include "access/TfrmAvvio.h"
#include "access/TfrmPassword.h"
#include "agenda/TfrmAgenda.h"
#include "appointmentrecords.h"
#include "base/environment.h"
#include "lists/appointmentlines.h"
#include "lists/packedlines.h"
#include "privatebus.h"
#include "rules/password.h"
#include "shell/desktopreminders.h"
#include "storage/appointmentarchive.h"
#include "windowtest.h"

#include <QDir>
#include <QJsonArray>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QPushButton>

using R = AppointmentRecord;

namespace {

// An appointment due on `date`, warned `days` before.
R due(const QString &date, const QString &time, const QString &days, const QString &reason)
{
    // Apart from the date, time, warning and reason given, every appointment is the same.
    R r = appointmentAt(date, time);
    r.setValue(R::Avviso, days);
    r.setValue(R::Tipologia, QStringLiteral("Visita"));
    r.setValue(R::Causale, reason);
    r.setValue(R::Contatto, QStringLiteral("Bianchi Anna"));
    r.setValue(R::Importo, QStringLiteral("0,00"));
    r.setValue(R::Ottemperata, QStringLiteral("No"));
    return r;
}

// The agenda's own imminent lines for `today` as text, or an empty list if they cannot be read;
// notifications and --promemoria output are compared with them.
QStringList agendaLines(const QString &folder, const QDate &today)
{
    PackedLines lines;
    if (!AppointmentLines::imminent(folder, today, &lines))
        return {};
    QStringList texts;
    for (qsizetype i = 0; i < lines.size(); ++i)
        texts << lines.at(i).toString();
    return texts;
}

} // namespace

// One private bus serves the whole test case; each test opens the program on 12/12/2026 at 10:00.
class TestReminders : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    // That fixed day drives every "imminent" below.
    void init() { openProgram(QDateTime(QDate(2026, 12, 12), QTime(10, 0))); }
    void cleanup() { closeProgram(); }
    void oneNotificationPerNewSetAndTheClickShowsTheAgenda();
    void nothingBeforeThePassword();
    void failedReadIsTriedAgainWithoutABox();
    void promemoriaPrintsTheAgendasLines_data();
    void promemoriaPrintsTheAgendasLines();

private:
    void logIn()
    {
        showWindow(w->frmPassword);
        QTest::keyClicks(control<QLineEdit>(w->frmPassword, "txtPassword"), Password::kInitial);
        click(control<QPushButton>(w->frmPassword, "cmdOK"));
    }
    void store(const QList<R> &records)
    {
        for (const R &r : records)
            QVERIFY(AppointmentArchive().append(r).ok());
    }
    PrivateBus m_bus;
    // False when dbus-daemon is missing or the fake service did not start; each test then skips.
    bool m_busReady = false;
};

void TestReminders::initTestCase()
{
    // Started once, before any program runs, so both the test process and the programs it starts
    // use the private bus.
    m_busReady = m_bus.start();
}

void TestReminders::oneNotificationPerNewSetAndTheClickShowsTheAgenda()
{
    if (!m_busReady)
        QSKIP("dbus-daemon is not installed (Debian: dbus-daemon, see scripts/install-deps.sh)");
    env->installInitialPassword();
    // Warning from (date − days): 14/12 − 3 = 11/12 and 12/12 − 0 = today are imminent; 20/12 − 2
    // = 18/12 is not yet. Two appointments.
    store({due("14/12/2026", "09:30", "3", "Rinnovo contratto"),
           due("20/12/2026", "11:00", "2", "Non ancora"),
           due("12/12/2026", "16:00", "0", "Consegna documenti")});
    logIn();
    QList<QJsonObject> calls = m_bus.calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0][u"app"].toString(), u"Orvella");
    QCOMPARE(calls[0][u"summary"].toString(), u"Orvella: 2 appuntamenti imminenti");
    const QStringList lines = agendaLines(env->folder(), QDate(2026, 12, 12));
    QCOMPARE(lines.size(), 2);
    // The body is the agenda's lines with spaces simplified, joined by newlines.
    QCOMPARE(calls[0][u"body"].toString(), lines[0].simplified() + u'\n' + lines[1].simplified());
    QVERIFY(lines[0].contains(u"Consegna documenti")); // in the agenda's order: by date and time
    QCOMPARE(calls[0][u"actions"].toArray(), QJsonArray({"default", "Mostra l'agenda"}));
    // Sent with the suppress-sound hint.
    QVERIFY(calls[0][u"silent"].toBool());

    // The same set again: nothing; one more imminent appointment: one more notification.
    w->reminders->check();
    // A shorter wait is enough when no call is expected.
    QCOMPARE(m_bus.calls(500).size(), 0);
    // 13/12 − 1 = 12/12, imminent today, so the set grows to three.
    store({due("13/12/2026", "08:00", "1", "Telefonata")});
    w->reminders->check();
    calls = m_bus.calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0][u"summary"].toString(), u"Orvella: 3 appuntamenti imminenti");
    // The next day another one becomes imminent.
    Clock::setFixed(QDateTime(QDate(2026, 12, 18), QTime(0, 0, 5)));
    w->reminders->check();
    calls = m_bus.calls();
    QCOMPARE(calls.size(), 1);
    QVERIFY(calls[0][u"body"].toString().contains(u"Non ancora"));

    // A click on the notification, from the launcher: the agenda.
    QVERIFY(w->frmAvvio->isVisible());
    // Invoked with the id the service gave, as a click on that notification.
    m_bus.invoke(calls[0][u"id"].toInt());
    QTRY_VERIFY(w->frmAgenda->isVisible());
    QVERIFY(!w->frmAvvio->isVisible());
    // The agenda's own alert, as when the user opens it.
    env->hooks.sounds.clear();
}

void TestReminders::nothingBeforeThePassword()
{
    if (!m_busReady)
        QSKIP("dbus-daemon is not installed (Debian: dbus-daemon, see scripts/install-deps.sh)");
    store({due("12/12/2026", "16:00", "0", "Consegna documenti")});
    showWindow(w->frmPassword);
    QTest::qWait(200);
    // No notification is sent while the password window is shown.
    QCOMPARE(m_bus.calls(300).size(), 0);
    // A notification for someone else's session, clicked before the password: nothing opens.
    m_bus.invoke(1);
    QTest::qWait(200);
    QVERIFY(!w->frmAgenda->isVisible());
}

void TestReminders::failedReadIsTriedAgainWithoutABox()
{
    if (!m_busReady)
        QSKIP("dbus-daemon is not installed (Debian: dbus-daemon, see scripts/install-deps.sh)");
    env->installInitialPassword();
    // The archive cannot be read when the user gets in: no box, no notification.
    QVERIFY(QDir().mkdir(env->file(Files::kAppointments)));
    logIn();
    QVERIFY(w->frmAvvio->isVisible());
    QCOMPARE(m_bus.calls(500).size(), 0);
    // No message box is shown either.
    QVERIFY(env->hooks.messages.empty());
    // Readable again at the next check: the appointments are announced then.
    QVERIFY(QDir().rmdir(env->file(Files::kAppointments)));
    store({due("12/12/2026", "16:00", "0", "Consegna documenti")});
    w->reminders->check();
    const QList<QJsonObject> calls = m_bus.calls();
    QCOMPARE(calls.size(), 1);
    // One appointment uses the singular summary.
    QCOMPARE(calls[0][u"summary"].toString(), u"Orvella: 1 appuntamento imminente");
    QVERIFY(env->hooks.messages.empty());
}

void TestReminders::promemoriaPrintsTheAgendasLines_data()
{
    // bus: whether the child gets the private bus; broken: whether the archive is unreadable.
    QTest::addColumn<bool>("bus");
    QTest::addColumn<bool>("broken");
    QTest::newRow("with a notification service") << true << false;
    QTest::newRow("without a session bus") << false << false;
    QTest::newRow("archive that cannot be read") << true << true;
}

void TestReminders::promemoriaPrintsTheAgendasLines()
{
    QFETCH(bool, bus);
    QFETCH(bool, broken);
    if (!m_busReady)
        QSKIP("dbus-daemon is not installed (Debian: dbus-daemon, see scripts/install-deps.sh)");
    // faketime fixes the child's clock, which the test cannot set from inside.
    const QString faketime = QStandardPaths::findExecutable(QStringLiteral("faketime"));
    if (faketime.isEmpty())
        QSKIP("faketime is not installed (Debian: faketime, see scripts/install-deps.sh)");
    store({due("14/12/2026", "09:30", "3", "Rinnovo contratto"),
           due("20/12/2026", "11:00", "2", "Non ancora"),
           due("12/12/2026", "16:00", "0", "Consegna documenti")});
    if (broken) {
        // The file is removed first, so a folder can take its path.
        QVERIFY(QFile::remove(env->file(Files::kAppointments)));
        QVERIFY(QDir().mkdir(env->file(Files::kAppointments)));
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child gets no display variables, so it cannot reach a window system.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // Without the bus, the address points at a socket that does not exist.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       bus ? m_bus.address() : QStringLiteral("unix:path=/nonexistent/bus"));
    // faketime puts its library before everything else, which AddressSanitizer (make test-asan) refuses
    // unless told that the order does not matter here.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                           QStringLiteral(":verify_asan_link_order=0"));
    program.setProcessEnvironment(environment);
    // The program's own clock, fixed from outside: the day the test's windows see.
    program.start(faketime, {QStringLiteral("2026-12-12 10:00:00"), QStringLiteral(PROGRAM_PATH),
                             QStringLiteral("--cartella"), env->folder(), QStringLiteral("--promemoria")});
    // The child's stdin reaches end of input at once.
    program.closeWriteChannel();
    QVERIFY(program.waitForFinished(60000));
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    if (broken) {
        // An unreadable archive: exit code 2, the error on stderr, nothing on stdout and no
        // notification.
        QCOMPARE(program.exitCode(), 2);
        QVERIFY2(err.startsWith(u"Attenzione: il sistema non permette di accedere all'archivio.\n\n"),
                 qPrintable(err));
        QCOMPARE(out, QString());
        QCOMPARE(m_bus.calls(300).size(), 0);
        return;
    }
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(err, QString());
    const QStringList lines = agendaLines(env->folder(), QDate(2026, 12, 12));
    // stdout is exactly the agenda's lines, each ending in a newline.
    QCOMPARE(out, lines.join(u'\n') + u'\n');
    // A short wait is enough when no call is expected.
    const QList<QJsonObject> calls = m_bus.calls(bus ? 2000 : 300);
    QCOMPARE(calls.size(), bus ? 1 : 0);
    if (bus)
        QCOMPARE(calls[0][u"summary"].toString(), u"Orvella: 2 appuntamenti imminenti");
}

QTEST_MAIN(TestReminders)
#include "tst_reminders.moc"
