// The agenda, the status lists and the appointment search, driven through their windows.
#include "access/TfrmAvvio.h"
#include "agenda/TfrmAgenda.h"
#include "agenda/TfrmAssolti.h"
#include "agenda/TfrmConfermati.h"
#include "agenda/TfrmScaduti.h"
#include "agenda/TfrmTrovaScadenze.h"
#include "appointmentrecords.h"
#include "appointments/TfrmArchivio_Scadenze.h"
#include "base/environment.h"
#include "base/testing.h"
#include "base/text.h"
#include "fifoinplace.h"
#include "lists/lineorder.h"
#include "listwindow.h"
#include "referenceorder.h"
#include "shell/programwindows.h"
#include "storage/appointmentarchive.h"
#include "storage/recordfile.h"
#include "testenv.h"
#include "toolkit/listpanel.h"
#include "toolkit/widgets.h"
#include "windowtest.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <memory>

using R = AppointmentRecord;
using Services::SoundEvent;

namespace {} // namespace

// init opens the program at 10:00 on 10/03/2024 and cleanup closes it, so every test starts from a
// fresh program. Windows are driven through env->hooks: message boxes take queued answers and
// modal windows run queued actions.
class TestAgenda : public WindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void agendaListsImminentInOrder();
    void agendaPicturesAndSound_data();
    void agendaPicturesAndSound();
    void unplayableSoundFileGivesNoSound_data();
    void unplayableSoundFileGivesNoSound();
    void folderWithoutLocksListsAppointmentsAndWarnsOnce();
    void agendaSkipsMalformedRecord();
    void agendaKeepsCalendarBetweenShowings();
    void agendaPrintsItsList();
    void statusLists_data();
    void statusLists();
    void statusListFindAndPrint();
    void lineLookupLoadsLastEqualRecord();
    void searchCriteria_data();
    void searchCriteria();
    void searchResultIntoCard();
    void searchEnterWalksCriteria();
    void enterPressesFocusedButtonAndDoubleClickOnEmptyListCloses();
    void restoringMinimisedAgendaDoesNotAlertAgain();
    void unreadableArchiveLeavesAgendaPicturesSilent_data();
    void unreadableArchiveLeavesAgendaPicturesSilent();
    void lookupFailuresReachTheUser_data();
    void lookupFailuresReachTheUser();
    void statusListOnUnreadableArchiveSaysSo();
    void longScansShowProgress();

private:
    // A fresh AppointmentArchive appends each row. A failed QVERIFY here only leaves the helper,
    // not the test.
    void store(const QList<AppointmentRow> &appointments)
    {
        for (const AppointmentRow &a : appointments)
            QVERIFY(AppointmentArchive().append(makeRecord(a)).ok());
    }
    // Switching from no window to the agenda makes it scan the archive; its listed lines are
    // returned.
    QStringList showAgenda()
    {
        switchWindow(nullptr, w->frmAgenda);
        return listed(control<LineList>(w->frmAgenda, "lstRecords"));
    }
    // The action is queued before the click, because the click runs execModal, which takes the
    // action then. lines is filled inside the nested exec(), before this function returns. A form
    // still open after act is rejected, so it is not recorded as left open.
    template <class Form> QStringList openList(const std::function<void(Form *)> &act = {})
    {
        QStringList lines;
        env->hooks.modalActions.push_back([&](QDialog *d) {
            auto *form = static_cast<Form *>(d);
            lines = listed(d->findChild<LineList *>(QStringLiteral("lstRecords")));
            if (act)
                act(form);
            if (form->isVisible())
                form->reject();
        });
        // Opened from the card, as the user does, so that a line double-clicked reaches the card.
        TfrmArchivio_Scadenze *card = w->frmArchivio_Scadenze;
        // The to-do list opens from cmdDaAssolvere, the overdue list from cmdScaduti, and any
        // other Form from cmdAssolti.
        if constexpr (std::is_same_v<Form, TfrmConfermati>)
            QTest::mouseClick(control<PictureButton>(card, "cmdDaAssolvere"), Qt::LeftButton);
        else if constexpr (std::is_same_v<Form, TfrmScaduti>)
            QTest::mouseClick(control<PictureButton>(card, "cmdScaduti"), Qt::LeftButton);
        else
            QTest::mouseClick(control<PictureButton>(card, "cmdAssolti"), Qt::LeftButton);
        return lines;
    }
};

void TestAgenda::init()
{
    // Every date in the tests is read against this clock.
    openProgram(QDateTime(QDate(2024, 3, 10), QTime(10, 0)));
}

void TestAgenda::cleanup()
{
    // Puts the progress delay back to one second, since some tests set it to zero.
    LongActions::setProgressDelayForTests(std::chrono::seconds(1));
    closeProgram();
}

void TestAgenda::agendaListsImminentInOrder()
{
    // The expected lines are the undone appointments whose warning days have reached today.
    // Vecchia is past; Prima and Seconda are 62 and 63 days away, within 90. Domani has no warning
    // and is tomorrow, and Fatta is done.
    store({{.date = "12/05/2024", .time = "09:00", .reason = "Seconda", .warning = "90", .done = "No"},
           {.date = "11/05/2024", .time = "18:30", .reason = "Prima", .warning = "90", .done = "No"},
           {.date = "10/03/2024", .time = "08:00", .reason = "Fatta", .warning = "0", .done = "Sì"},
           {.date = "11/03/2024", .time = "08:00", .reason = "Domani", .warning = "0", .done = "No"},
           {.date = "01/01/2020", .time = "07:15", .reason = "Vecchia", .warning = "0", .done = "No"}});
    const QStringList lines = showAgenda();
    // The lines come in ID order (year, month, day, hour, minute), not in the order they were
    // stored.
    QCOMPARE(lines.size(), 3);
    QVERIFY(
        lines.at(0).startsWith(QStringLiteral("ID: 202001010715  Data: 01/01/2020  Ora: 07:15  Vecchia")));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("ID: 202405111830  Data: 11/05/2024  Ora: 18:30  Prima")));
    QVERIFY(lines.at(2).startsWith(QStringLiteral("ID: 202405120900")));
    // No row sets the contact or the mobile, so both come from makeRecord; the contact is padded
    // with 16 blanks before the mobile.
    QVERIFY(lines.at(2).endsWith(QStringLiteral("  Contatto: Studio Bianchi") + QString(16, u' ') +
                                 QStringLiteral(" Cel. 333 1234567")));
    // A fixed-pitch family keeps the padded columns aligned.
    QCOMPARE(control<LineList>(w->frmAgenda, "lstRecords")->font().family(), QStringLiteral("Courier New"));
}

void TestAgenda::agendaPicturesAndSound_data()
{
    // -1 writes no appointments file; 0 writes an empty one.
    QTest::addColumn<int>("records"); // -1: no archive at all
    QTest::addColumn<bool>("imminent");
    QTest::newRow("no archive") << -1 << false;
    QTest::newRow("empty archive") << 0 << false;
    QTest::newRow("none imminent") << 2 << false;
    QTest::newRow("some imminent") << 2 << true;
}

void TestAgenda::agendaPicturesAndSound()
{
    QFETCH(int, records);
    QFETCH(bool, imminent);
    // Any content will do: with hooks, a load only checks for a readable regular file.
    env->writeFile(Files::kAlertSound, "ID3 sound");
    if (records == 0)
        env->writeFile(Files::kAppointments, QByteArray());
    for (int i = 0; i < records; ++i)
        store({{.date = imminent ? "09/03/2024" : "09/03/2030",
                .time = "10:00",
                .reason = "Riunione",
                .warning = "0",
                .done = "No"}});
    // Twice in one run: every showing rescans and alerts again.
    for (int round = 1; round <= 2; ++round) {
        // Cleared each round, so the second round counts only its own events.
        env->hooks.sounds.clear();
        showAgenda();
        TfrmAgenda *a = w->frmAgenda;
        QCOMPARE(control<Picture>(a, "imgPresenti")->isVisible(), imminent);
        QCOMPARE(control<Picture>(a, "imgAppuntamentiSI")->isVisible(), imminent);
        QCOMPARE(control<Picture>(a, "imgAssenti")->isVisible(), !imminent);
        QCOMPARE(control<Picture>(a, "imgAppuntamentiNO")->isVisible(), !imminent);
        if (imminent) {
            // Each showing loads the sound, then plays it.
            QCOMPARE(env->hooks.sounds.size(), size_t(2));
            QCOMPARE(env->hooks.sounds[0].kind, SoundEvent::Load);
            QCOMPARE(env->hooks.sounds[0].file, env->file(Files::kAlertSound));
            QCOMPARE(env->hooks.sounds[1].kind, SoundEvent::Play);
        } else {
            QVERIFY(env->hooks.sounds.empty());
        }
        // Hidden, so the next switchWindow shows the agenda again and rescans.
        a->hide();
    }
    // Even with no archive at first, the appointments file exists after the agenda has been shown.
    QVERIFY(QFile::exists(env->file(Files::kAppointments)));
    QVERIFY(env->hooks.messages.empty());
}

void TestAgenda::unplayableSoundFileGivesNoSound_data()
{
    QTest::addColumn<QString>("sound");
    QTest::newRow("missing") << "missing";
    // The player would wait on these for ever, and the agenda with it.
    QTest::newRow("a FIFO in its place") << "fifo";
    QTest::newRow("a link to /dev/zero in its place") << "zero";
}

// The agenda still lists and shows its pictures; there is no sound and no message.
void TestAgenda::unplayableSoundFileGivesNoSound()
{
    QFETCH(QString, sound);
    const QString file = env->file(Files::kAlertSound);
    // Kept until the end of the test, so the FIFO stays in the sound's place.
    std::unique_ptr<FifoInPlace> fifo;
    if (sound == "fifo") {
        fifo = std::make_unique<FifoInPlace>(file);
        QVERIFY(fifo->ok());
    } else if (sound == "zero") {
        // A symbolic link, so the sound's path leads to a device rather than a regular file.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
    }
    store({{.date = "09/03/2024", .time = "10:00", .reason = "Riunione", .warning = "0", .done = "No"}});

    const QStringList lines = showAgenda();
    QCOMPARE(lines.size(), 1);
    QVERIFY(control<Picture>(w->frmAgenda, "imgPresenti")->isVisible());
    // Load marked the sound not loaded, so play recorded nothing.
    QCOMPARE(env->hooks.sounds.size(), size_t(1)); // loaded, nothing played
    QCOMPARE(env->hooks.sounds[0].kind, SoundEvent::Load);
    QVERIFY(env->hooks.messages.empty());
    if (fifo)
        QVERIFY(!fifo->blockedSomeone());
}

void TestAgenda::folderWithoutLocksListsAppointmentsAndWarnsOnce()
{
    store({{.date = "09/03/2024", .time = "10:00", .reason = "Riunione", .warning = "0", .done = "No"},
           {.date = "11/03/2024", .time = "08:00", .reason = "Domani", .warning = "1", .done = "No"}});
    // The notice is reset so it can show once in this test. ENOLCK makes locking fail as in a
    // folder without locks, and the guard sets the error back to 0 however the test ends.
    RecordLocking::resetUnsupportedNoticeForTests();
    RecordLocking::setLockErrorForTests(ENOLCK);
    const auto locksBack = qScopeGuard([] { RecordLocking::setLockErrorForTests(0); });

    // Only one answer is queued: a second warning over the two rounds would be marked unexpected.
    env->answer(QMessageBox::Ok);
    for (int round = 1; round <= 2; ++round) {
        const QStringList lines = showAgenda();
        QCOMPARE(lines.size(), 2);
        // Domani, tomorrow with one warning day, is listed here.
        QVERIFY(lines.at(1).contains(QStringLiteral("Domani")));
        QVERIFY(control<Picture>(w->frmAgenda, "imgPresenti")->isVisible());
        // The warning comes with the action that found the folder so, and only the first time.
        QCOMPARE(env->hooks.messages.size(), size_t(1));
        w->frmAgenda->hide();
    }
    QCOMPARE(env->hooks.messages[0].kind, MsgKind::Warning);
    // Compared with the literal text, not through lockUnsupportedText.
    QCOMPARE(
        env->hooks.messages[0].text,
        QStringLiteral("Attenzione: la cartella dell'archivio non consente il blocco dei file (tipico di "
                       "alcune cartelle di rete). Il programma continua a funzionare, ma salvare "
                       "contemporaneamente da due postazioni non è sicuro in questa cartella."));
}

void TestAgenda::agendaSkipsMalformedRecord()
{
    // The impossible date and the unreadable warning are dropped; the record stored after them is
    // still listed.
    store(
        {{.date = "01/03/2024", .time = "09:00", .reason = "Prima", .warning = "0", .done = "No"},
         {.date = "31/02/2024", .time = "09:00", .reason = "Data impossibile", .warning = "0", .done = "No"},
         {.date = "02/03/2024",
          .time = "09:00",
          .reason = "Preavviso illeggibile",
          .warning = "x",
          .done = "No"},
         {.date = "03/03/2024", .time = "09:00", .reason = "Dopo i guasti", .warning = "0", .done = "No"}});
    const QStringList lines = showAgenda();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(1).contains(QStringLiteral("Dopo i guasti")));
    QVERIFY(control<Picture>(w->frmAgenda, "imgPresenti")->isVisible());
}

void TestAgenda::agendaKeepsCalendarBetweenShowings()
{
    // Before any showing, the calendar is on the program's today.
    QCOMPARE(control<QCalendarWidget>(w->frmAgenda, "calAppuntamenti")->selectedDate(), QDate(2024, 3, 10));
    showAgenda();
    control<QCalendarWidget>(w->frmAgenda, "calAppuntamenti")->setSelectedDate(QDate(2025, 7, 1));
    QVERIFY(w->frmAgenda->close());
    // The launcher is hidden again, so the next showing starts from no window, as the first did.
    w->frmAvvio->hide();
    showAgenda();
    QCOMPARE(control<QCalendarWidget>(w->frmAgenda, "calAppuntamenti")->selectedDate(), QDate(2025, 7, 1));
}

void TestAgenda::agendaPrintsItsList()
{
    store({{.date = "01/03/2024", .time = "09:00", .reason = "Prima", .warning = "0", .done = "No"}});
    showAgenda();
    env->hooks.printTarget = env->file(QStringLiteral("stampa.pdf"));
    QTest::mouseClick(control<QAbstractButton>(w->frmAgenda, "btnStampa"), Qt::LeftButton);
    // With printTarget set, the print call writes a PDF; a non-empty file shows the list was
    // painted.
    QVERIFY(QFile(env->hooks.printTarget).size() > 0);
}

void TestAgenda::statusLists_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("reasons");
    // Per window, the reasons expected from the rows stored in statusLists.
    QTest::newRow("to do") << "TfrmConfermati"
                           << QStringList{"Ieri da fare", "Oggi da fare", "Futuro da fare"};
    QTest::newRow("overdue") << "TfrmScaduti" << QStringList{"Ieri da fare"};
    QTest::newRow("done") << "TfrmAssolti" << QStringList{"Ieri fatto"};
}

void TestAgenda::statusLists()
{
    QFETCH(QString, window);
    QFETCH(QStringList, reasons);
    // Today 10/03/2024.
    store({{.date = "10/03/2024", .time = "09:00", .reason = "Oggi da fare", .warning = "0", .done = "No"},
           {.date = "09/03/2024", .time = "09:00", .reason = "Ieri da fare", .warning = "0", .done = "No"},
           {.date = "09/03/2024", .time = "10:00", .reason = "Ieri fatto", .warning = "0", .done = "Sì"},
           {.date = "15/04/2030", .time = "09:00", .reason = "Futuro da fare", .warning = "0", .done = "No"},
           {.date = "09/03/2024", .time = "11:00", .reason = "Senza stato", .warning = "0", .done = ""},
           {.date = "31/02/2024",
            .time = "11:00",
            .reason = "Data impossibile",
            .warning = "0",
            .done = "No"}});
    QStringList lines;
    if (window == QStringLiteral("TfrmConfermati"))
        lines = openList<TfrmConfermati>();
    else if (window == QStringLiteral("TfrmScaduti"))
        lines = openList<TfrmScaduti>();
    else
        lines = openList<TfrmAssolti>();
    QStringList shown;
    // The reason column of a status-list line is the 54 characters starting at position 39;
    // trimming removes its padding.
    for (const QString &line : lines)
        shown << line.mid(39, 54).trimmed();
    // The impossible date appears in the to-do list but in neither the overdue nor the done list;
    // Senza stato, with an empty done flag, appears in no list.
    if (window == QStringLiteral("TfrmConfermati"))
        reasons.append(QStringLiteral("Data impossibile"));
    // Sorted by the line's characters: day first.
    QStringList expected;
    for (const QString &line : lines)
        expected << line;
    // Compared as sets, because the order is checked on its own just below.
    QCOMPARE(QSet<QString>(shown.begin(), shown.end()), QSet<QString>(reasons.begin(), reasons.end()));
    QVERIFY(std::is_sorted(lines.begin(), lines.end(), lessFoldingAZ));
}

void TestAgenda::statusListFindAndPrint()
{
    // Sorted by day, the lines holding "visita" in any case are rows 1 and 4; Esame vista does
    // not.
    store(
        {{.date = "01/03/2024", .time = "09:00", .reason = "Esame del sangue", .warning = "0", .done = "No"},
         {.date = "02/03/2024",
          .time = "09:00",
          .reason = "Visita di controllo",
          .warning = "0",
          .done = "No"},
         {.date = "03/03/2024", .time = "09:00", .reason = "Riunione", .warning = "0", .done = "No"},
         {.date = "04/03/2024", .time = "09:00", .reason = "Esame vista", .warning = "0", .done = "No"},
         {.date = "05/03/2024", .time = "09:00", .reason = "Seconda VISITA", .warning = "0", .done = "No"}});
    QList<int> selections;
    QString emptyMessage;
    const QString pdf = env->file(QStringLiteral("lista.pdf"));
    env->hooks.printTarget = pdf;
    openList<TfrmConfermati>([&](TfrmConfermati *form) {
        ListPanel *panel = form->panel();
        // The find box has the focus when the list opens.
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(panel, "txtTrova"));
        QTest::keyClicks(control<QLineEdit>(panel, "txtTrova"), QStringLiteral("visita"));
        QTest::keyClick(control<QLineEdit>(panel, "txtTrova"), Qt::Key_Return);
        // Return in the find box only moves the focus to btnTrova; it does not search, or the
        // first click would land on row 4.
        QCOMPARE(QApplication::focusWidget(), control<QPushButton>(panel, "btnTrova"));
        // Three clicks: row 1, row 4, then the search wraps round to row 1.
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(control<QPushButton>(panel, "btnTrova"), Qt::LeftButton);
            selections << control<LineList>(panel, "lstRecords")->selectedRow();
        }
        QTest::mouseClick(control<QAbstractButton>(panel, "btnStampa"), Qt::LeftButton);
    });
    QCOMPARE(selections, (QList<int>{1, 4, 1}));
    QVERIFY(QFile(pdf).size() > 0);

    // An empty list answers with its notice.
    env->answer(QMessageBox::Ok);
    // No stored record is done, so this list is empty and its find button answers with a plain
    // notice.
    openList<TfrmAssolti>([&](TfrmAssolti *form) {
        QTest::mouseClick(control<QPushButton>(form->panel(), "btnTrova"), Qt::LeftButton);
    });
    QCOMPARE(env->hooks.messages.back().text,
             QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
    QCOMPARE(env->hooks.messages.back().kind, MsgKind::Plain);
}

void TestAgenda::lineLookupLoadsLastEqualRecord()
{
    // Two records give the same line and differ only in warning (1 and 3). The fourth reason is
    // longer than the line's column.
    store({{.date = "01/03/2024", .time = "09:00", .reason = "Uguale", .warning = "1", .done = "No"},
           {.date = "02/03/2024", .time = "09:00", .reason = "Altro", .warning = "2", .done = "No"},
           {.date = "01/03/2024", .time = "09:00", .reason = "Uguale", .warning = "3", .done = "No"},
           {.date = "01/03/2024",
            .time = "09:00",
            .reason = "Una causale molto lunga, di sessanta caratteri esatti, da tagliare",
            .warning = "4",
            .done = "No"}});
    TfrmArchivio_Scadenze *card = w->frmArchivio_Scadenze;
    for (const char *reason : {"Uguale", "Una causale"}) {
        openList<TfrmConfermati>([&](TfrmConfermati *form) {
            LineList *list = control<LineList>(form->panel(), "lstRecords");
            int row = 0;
            // The first line holding the reason; both equal lines read the same.
            while (!listed(list).at(row).contains(QLatin1String(reason)))
                ++row;
            list->selectRow(row);
            doubleClickRow(list, row);
            // A double click in a list opened from the card closes the list.
            QVERIFY(!form->isVisible());
        });
        if (QLatin1String(reason) == QLatin1String("Uguale")) {
            // The third record, the later of the two equal ones, is loaded: its position is 3 and
            // its warning 3.
            QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("3"));
            QCOMPARE(control<QLineEdit>(card, "txtAvviso")->text(), QStringLiteral("3"));
        } else {
            // The cut-short line still leads to the fourth record.
            QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("4"));
        }
    }
}

void TestAgenda::searchCriteria_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("found");
    // With no criteria, all four records are found.
    QTest::newRow("no criteria lists everything")
        << ""
        << ""
        << "" << QStringList{"Visita medica", "Visita ortopedica", "Riunione", "Visita"};
    QTest::newRow("two criteria at once") << "visita"
                                          << "studio"
                                          << "" << QStringList{"Visita medica", "Visita"};
    // The trailing blank is part of the search word: "Visita medica" and "Visita ortopedica"
    // match, but the bare "Visita" does not.
    QTest::newRow("blank at the end must match") << "visita "
                                                 << ""
                                                 << "" << QStringList{"Visita medica", "Visita ortopedica"};
    // The blank-only reason is ignored; STUDIO matches Rossi, Verdi and Neri without regard to
    // case.
    QTest::newRow("blank-only criterion is ignored")
        << "   "
        << "STUDIO"
        << "" << QStringList{"Visita medica", "Riunione", "Visita"};
    // "03/2024" occurs only in 01/03/2024 and 02/03/2024.
    QTest::newRow("part of the date") << ""
                                      << ""
                                      << "03/2024" << QStringList{"Visita medica", "Riunione"};
    QTest::newRow("nothing found") << "dentista"
                                   << ""
                                   << "" << QStringList{};
}

void TestAgenda::searchCriteria()
{
    QFETCH(QString, reason);
    QFETCH(QString, contact);
    QFETCH(QString, date);
    QFETCH(QStringList, found);
    store({{.date = "01/03/2024",
            .time = "09:00",
            .reason = "Visita medica",
            .contact = "Studio Rossi",
            .warning = "0",
            .done = "No"},
           {.date = "01/04/2024",
            .time = "09:00",
            .reason = "Visita ortopedica",
            .contact = "Ospedale",
            .warning = "0",
            .done = "Sì"},
           {.date = "02/03/2024",
            .time = "09:00",
            .reason = "Riunione",
            .contact = "Studio Verdi",
            .warning = "0",
            .done = "No"},
           {.date = "02/05/2024",
            .time = "09:00",
            .reason = "Visita",
            .contact = "Studio Neri",
            .warning = "0",
            .done = "No"}});
    QStringList lines;
    QString count;
    int conta = -1;
    env->hooks.modalActions.push_back([&](QDialog *d) {
        auto *form = static_cast<TfrmTrovaScadenze *>(d);
        // The focus starts on txtData, the first criterion.
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(form, "txtData"));
        QTest::keyClicks(control<QLineEdit>(form, "txtCausale"), reason);
        QTest::keyClicks(control<QLineEdit>(form, "txtContatto"), contact);
        QTest::keyClicks(control<QLineEdit>(form, "txtData"), date);
        QTest::mouseClick(control<QPushButton>(form, "btnCerca"), Qt::LeftButton);
        // After Cerca, the results face takes the criteria's place and the focus moves to its find
        // box.
        QVERIFY(control<ListPanel>(form, "panContainer")->isVisible());
        QVERIFY(!control<QWidget>(form, "panAvvio")->isVisible());
        QCOMPARE(QApplication::focusWidget(),
                 control<QLineEdit>(control<ListPanel>(form, "panContainer"), "txtTrova"));
        lines = listed(control<LineList>(control<ListPanel>(form, "panContainer"), "lstRecords"));
        count = control<QLabel>(form, "lblTrovate")->text();
        // lblConta holds how many criteria were used.
        conta = control<QLabel>(form, "lblConta")->text().toInt();
        // btnChiudi closes the window from the results face.
        control<QPushButton>(control<ListPanel>(form, "panContainer"), "btnChiudi")->click();
    });
    QTest::mouseClick(control<PictureButton>(w->frmArchivio_Scadenze, "cmdTrova"), Qt::LeftButton);
    QStringList reasons;
    for (const QString &line : lines)
        reasons << line.mid(39, 54).trimmed();
    std::sort(reasons.begin(), reasons.end());
    std::sort(found.begin(), found.end());
    QCOMPARE(reasons, found);
    QCOMPARE(count, QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(found.size()));
    // A reason counts once trimmed of blanks; contact and date count whenever they are not empty,
    // and no data row gives them blanks only.
    QCOMPARE(conta, int(!Text::trimmed(reason).isEmpty()) + int(!contact.isEmpty()) + int(!date.isEmpty()));
}

void TestAgenda::searchResultIntoCard()
{
    store({{.date = "01/03/2024", .time = "09:00", .reason = "Visita medica", .warning = "5", .done = "No"},
           {.date = "02/03/2024", .time = "09:00", .reason = "Riunione", .warning = "6", .done = "No"}});
    TfrmArchivio_Scadenze *card = w->frmArchivio_Scadenze;
    // The only match is row 0; the double click closes the search.
    const auto pickRiunione = [&](QDialog *d) {
        auto *form = static_cast<TfrmTrovaScadenze *>(d);
        QTest::keyClicks(control<QLineEdit>(form, "txtCausale"), QStringLiteral("riunione"));
        QTest::mouseClick(control<QPushButton>(form, "btnCerca"), Qt::LeftButton);
        LineList *list = control<LineList>(control<ListPanel>(form, "panContainer"), "lstRecords");
        doubleClickRow(list, 0);
        QVERIFY(!form->isVisible());
    };
    // Opened with another tag, the search closes on a double click and hands nothing back.
    bool handedBack = true;
    env->hooks.modalActions.push_back(pickRiunione);
    // Tag::None and "altro" in lblMemory; the last lambda reads found() after the window has
    // closed.
    openModal<TfrmTrovaScadenze>(
        card, Tag::None,
        [](TfrmTrovaScadenze *search) { search->lblMemory()->setText(QStringLiteral("altro")); },
        [&](TfrmTrovaScadenze *form) { handedBack = form->found().has_value(); });
    // A tag outside the pick tags hands nothing back, and the card stays empty.
    QVERIFY(!handedBack);
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QString());
    // From the card, the appointment comes onto the card.
    env->hooks.modalActions.push_back(pickRiunione);
    QTest::mouseClick(control<PictureButton>(card, "cmdTrova"), Qt::LeftButton);
    // Riunione was stored second.
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("2"));
    QCOMPARE(control<QLineEdit>(card, "txtCausale")->text(), QStringLiteral("Riunione"));

    // An archive that cannot be used: a plain box, the criteria stay.
    env->makeFolderAFile();
    env->answer(QMessageBox::Ok);
    env->hooks.modalActions.push_back([&](QDialog *d) {
        auto *form = static_cast<TfrmTrovaScadenze *>(d);
        QTest::mouseClick(control<QPushButton>(form, "btnCerca"), Qt::LeftButton);
        QVERIFY(control<QWidget>(form, "panAvvio")->isVisible());
        control<QPushButton>(form, "btnAnnulla")->click();
    });
    openModal<TfrmTrovaScadenze>(card, Tag::Scadenze);
    QCOMPARE(env->hooks.messages.back().kind, MsgKind::Plain);
    QCOMPARE(env->hooks.messages.back().text, archiveAccessErrorText());
}

void TestAgenda::searchEnterWalksCriteria()
{
    QStringList order;
    env->hooks.modalActions.push_back([&](QDialog *d) {
        // Eleven Returns over ten criteria: the eleventh wraps back to txtData. effCampo01, the
        // first field's highlight bar, shows only while that field is entered (i = 0 and i = 10).
        for (int i = 0; i < 11; ++i) {
            QWidget *focus = QApplication::focusWidget();
            order << focus->objectName();
            QVERIFY(d->findChild<QWidget *>(QStringLiteral("effCampo01"))->isVisible() == (i % 10 == 0));
            QTest::keyClick(focus, Qt::Key_Return);
        }
        control<QPushButton>(static_cast<TfrmTrovaScadenze *>(d), "btnAnnulla")->click();
    });
    openModal<TfrmTrovaScadenze>(w->frmArchivio_Scadenze, Tag::Scadenze);
    QCOMPARE(order, (QStringList{"txtData", "txtOra", "txtTipologia", "txtCausale", "txtDettagli",
                                 "txtContatto", "txtTel", "txtCel", "txtLuogo", "txtNote", "txtData"}));
}

void TestAgenda::enterPressesFocusedButtonAndDoubleClickOnEmptyListCloses()
{
    store({{.date = "01/03/2024", .time = "09:00", .reason = "Prima", .warning = "0", .done = "No"},
           {.date = "02/03/2024", .time = "09:00", .reason = "Visita", .warning = "0", .done = "No"}});
    int selected = -1;
    openList<TfrmConfermati>([&](TfrmConfermati *form) {
        ListPanel *panel = form->panel();
        QTest::keyClicks(control<QLineEdit>(panel, "txtTrova"), QStringLiteral("visita"));
        QTest::keyClick(control<QLineEdit>(panel, "txtTrova"), Qt::Key_Return);
        // Return on the focused Trova button presses it and selects the Visita line, row 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // on Trova
        selected = control<LineList>(panel, "lstRecords")->selectedRow();
    });
    QCOMPARE(selected, 1);

    bool closed = false;
    openList<TfrmAssolti>([&](TfrmAssolti *form) {
        LineList *list = control<LineList>(form->panel(), "lstRecords");
        // Nothing is done, so the list is empty; a double click anywhere in it closes the window.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        closed = !form->isVisible();
    });
    QVERIFY(closed);
}

void TestAgenda::restoringMinimisedAgendaDoesNotAlertAgain()
{
    env->writeFile(Files::kAlertSound, "ID3 sound");
    store({{.date = "01/03/2024", .time = "09:00", .reason = "Prima", .warning = "0", .done = "No"}});
    showAgenda();
    // One Load and one Play from the showing.
    QCOMPARE(env->hooks.sounds.size(), size_t(2));
    w->frmAgenda->showMinimized();
    w->frmAgenda->showMaximized();
    // Restoring from minimised neither rescans nor alerts: still two events and one line.
    QCOMPARE(env->hooks.sounds.size(), size_t(2));
    QCOMPARE(control<LineList>(w->frmAgenda, "lstRecords")->count(), 1);
}

void TestAgenda::unreadableArchiveLeavesAgendaPicturesSilent_data()
{
    QTest::addColumn<bool>("shownBefore"); // an earlier showing found imminent appointments
    QTest::newRow("first showing") << false;
    QTest::newRow("after a showing with appointments") << true;
}

void TestAgenda::unreadableArchiveLeavesAgendaPicturesSilent()
{
    QFETCH(bool, shownBefore);
    env->writeFile(Files::kAlertSound, "ID3 sound");
    store({{.date = "09/03/2024", .time = "10:00", .reason = "Riunione", .warning = "0", .done = "No"}});
    TfrmAgenda *a = w->frmAgenda;
    if (shownBefore) {
        showAgenda();
        // The earlier showing left the imminent pictures visible.
        QVERIFY(control<Picture>(a, "imgPresenti")->isVisible());
        a->hide();
    }
    env->makeFolderAFile();
    env->hooks.sounds.clear();
    // One answer for the expected error box.
    env->answer(QMessageBox::Ok);
    showAgenda();
    QCOMPARE(env->hooks.messages.back().kind, MsgKind::Error);
    QCOMPARE(env->hooks.messages.back().text, archiveAccessErrorText());
    // After the failure all four pictures are hidden, including those the earlier showing had left
    // visible.
    for (QWidget *picture : {static_cast<QWidget *>(control<Picture>(a, "imgPresenti")),
                             static_cast<QWidget *>(control<Picture>(a, "imgAppuntamentiSI")),
                             static_cast<QWidget *>(control<Picture>(a, "imgAssenti")),
                             static_cast<QWidget *>(control<Picture>(a, "imgAppuntamentiNO"))})
        QVERIFY2(!picture->isVisible(), qPrintable(picture->objectName()));
    QCOMPARE(control<LineList>(a, "lstRecords")->count(), 0);
    // Not even a Load is recorded.
    QVERIFY(env->hooks.sounds.empty());
}

void TestAgenda::lookupFailuresReachTheUser_data()
{
    QTest::addColumn<bool>("search"); // the search, or the to-do list
    QTest::addColumn<bool>("busy");   // another copy holds the archive, or it cannot be opened
    QTest::addColumn<int>("kind");
    // The status list shows Error boxes and the search Plain ones, whether the archive is held by
    // another copy or cannot be opened.
    QTest::newRow("to-do list, unreadable") << false << false << int(MsgKind::Error);
    QTest::newRow("to-do list, busy") << false << true << int(MsgKind::Error);
    QTest::newRow("search, unreadable") << true << false << int(MsgKind::Plain);
    QTest::newRow("search, busy") << true << true << int(MsgKind::Plain);
}

void TestAgenda::lookupFailuresReachTheUser()
{
    QFETCH(bool, search);
    QFETCH(bool, busy);
    QFETCH(int, kind);
    store({{.date = "01/03/2024", .time = "09:00", .reason = "Riunione", .warning = "0", .done = "No"}});
    // The archive fails while the list is on screen: the double click says so and the window closes,
    // with nothing put on the card.
    RecordFile holder;
    bool closed = false;
    env->hooks.modalActions.push_back([&](QDialog *d) {
        // The search must first run to reach its results list.
        if (search)
            QTest::mouseClick(control<QPushButton>(static_cast<TfrmTrovaScadenze *>(d), "btnCerca"),
                              Qt::LeftButton);
        // Busy: a second RecordFile holds an exclusive lock on the appointment file. The lock
        // timeout is cut to 300 ms and the progress delay to zero, so the wait is short and its
        // dialog shows.
        if (busy) {
            RecordLocking::setTimeoutForTests(std::chrono::milliseconds(300));
            LongActions::setProgressDelayForTests(std::chrono::milliseconds(0));
            QVERIFY(holder.openOrCreate(AppointmentArchive().path(), AppointmentRecord::Size).ok());
            QVERIFY(holder.lock(RecordFile::LockMode::Exclusive).ok());
        } else {
            env->makeFolderAFile();
        }
        env->answer(QMessageBox::Ok);
        doubleClickRow(d->findChild<LineList *>(QStringLiteral("lstRecords")), 0);
        closed = !d->isVisible();
        // Rejected if still open, so exec() returns.
        if (!closed)
            d->reject();
    });
    TfrmArchivio_Scadenze *card = w->frmArchivio_Scadenze;
    QTest::mouseClick(search ? control<PictureButton>(card, "cmdTrova")
                             : control<PictureButton>(card, "cmdDaAssolvere"),
                      Qt::LeftButton);
    // The lock is released and the timeout restored only after the window has gone; holder belongs
    // to the test, so it outlives the action.
    holder.close();
    RecordLocking::setTimeoutForTests(RecordFile::DefaultLockTimeout);
    QVERIFY(closed);
    QCOMPARE(int(env->hooks.messages.back().kind), kind);
    QCOMPARE(env->hooks.messages.back().text, busy ? archiveBusyText() : archiveAccessErrorText());
    // Nothing was put on the card.
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QString());
    // While it waited for the other copy, the window said so.
    if (busy)
        QVERIFY(env->hooks.progressShown.contains(QStringLiteral(
            "L'archivio è in uso da un'altra postazione. Attesa in corso per potervi accedere...")));
}

void TestAgenda::statusListOnUnreadableArchiveSaysSo()
{
    // The archive is unusable before the list opens: one error box, and an empty list.
    env->makeFolderAFile();
    env->answer(QMessageBox::Ok);
    const QStringList lines = openList<TfrmScaduti>();
    QVERIFY(lines.isEmpty());
    QCOMPARE(env->hooks.messages.size(), size_t(1));
    QCOMPARE(env->hooks.messages.back().kind, MsgKind::Error);
    QCOMPARE(env->hooks.messages.back().text, archiveAccessErrorText());
}

void TestAgenda::longScansShowProgress()
{
    store({{.date = "01/03/2024", .time = "09:00", .reason = "Riunione", .warning = "0", .done = "No"}});
    // Quick actions show nothing but the busy cursor.
    showAgenda();
    w->frmAgenda->hide();
    // Under the delay in force, a quick scan shows no progress dialog.
    QVERIFY(env->hooks.progressShown.isEmpty());

    // Past the delay the scans of the agenda and of a list show their progress; the cursor is given back
    // and no dialog is left behind.
    LongActions::setProgressDelayForTests(std::chrono::milliseconds(0));
    const QString reading = QStringLiteral("Lettura dell'archivio in corso. Attendere...");
    QCOMPARE(showAgenda().size(), 1);
    // Each progress dialog's text is recorded once.
    QCOMPARE(env->hooks.progressShown, QStringList{reading});
    // The busy cursor is gone.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(!w->frmAgenda->findChild<QProgressDialog *>());
    w->frmAgenda->hide();
    bool dialogLeft = true;
    env->hooks.modalActions.push_back([&](QDialog *d) {
        // Checked inside the list window: its scan's dialog is already gone when the window runs.
        dialogLeft = !d->findChildren<QProgressDialog *>().isEmpty();
        d->reject();
    });
    QTest::mouseClick(control<PictureButton>(w->frmArchivio_Scadenze, "cmdDaAssolvere"), Qt::LeftButton);
    // The list's scan showed the same reading text.
    QCOMPARE(env->hooks.progressShown, (QStringList{reading, reading}));
    QVERIFY(!dialogLeft);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// The generated main() creates the application and runs every private slot in turn.
QTEST_MAIN(TestAgenda)
#include "tst_agenda.moc"
