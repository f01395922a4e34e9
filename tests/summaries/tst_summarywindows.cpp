// The interval summaries through their windows: the request and its checks, the list with its total,
// Trova, the help and the printout.
#include "appointmentrecords.h"
#include "base/environment.h"
#include "base/testing.h"
#include "contacts/TfrmTrovaClienti.h"
#include "listwindow.h"
#include "pdftext.h"
#include "storage/appointmentarchive.h"
#include "storage/contactarchive.h"
#include "summaries/TfrmMenuRiepCosti.h"
#include "summaries/TfrmRiepCosti.h"
#include "testenv.h"
#include "toolkit/TfrmGuida.h"
#include "toolkit/listpanel.h"
#include "toolkit/widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using R = AppointmentRecord;

namespace {

// What a summary window showed while it was open.
struct Shown
{
    // Set only by the modal action in show(), so it stays false when a check refuses the request
    // and the list never opens.
    bool opened = false;
    // Each row of the list's lstRecords, as listed() reads it.
    QStringList lines;
    // Texts of the list labels titTipologia, lblIntervallo, lblTotCosti and lblConta, in that
    // order.
    QString contact, interval, total, filters;
    // True when the find field txtTrova held the application focus as the list opened.
    bool focusInFind = false;
    bool waitingShown = false; // the request window's waiting words, while the list was open
};

} // namespace

// Each slot drives the request window `menu` as a user would, with keys and clicks, and reads back
// what the list window or the message boxes showed. init builds a new environment and window for
// every test, and cleanup deletes the window.
class TestSummaryWindows : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test: a new TestEnv, a fixed clock, the shared last search cleared, and a
    // new request window shown and active.
    void init();
    void cleanup();

    void requestChecks_data();
    void requestChecks();
    void requestFieldsTakeOnlyDigitsAndListItems();
    void listInOrderOfDateAndTimeWithTotal();
    void unreadableAmountIsListedAndLeftOutOfTotal();
    void archiveThatCannotBeOpenedShowsTheArchiveBox();
    void lastSearchIsSharedByEverySummaryWindow();
    void printAddsSeparatorIntervalAndTotal();
    void helpAndContactPicker();

private:
    // Appends each row to the appointment archive through makeRecord. A failed append fails the
    // test, but QVERIFY returns only from this helper, so the caller goes on.
    void store(const QList<AppointmentRow> &appointments)
    {
        for (const AppointmentRow &a : appointments)
            QVERIFY(AppointmentArchive().append(makeRecord(a)).ok());
    }

    // Picks an item of a day or month list as the user does: opens the list and takes the item with Enter.
    void choose(QComboBox *field, const QString &item)
    {
        // Focus first, so that Delete for an empty item reaches this combo box.
        field->setFocus();
        // An empty item means an empty field: Delete clears it, as
        // requestFieldsTakeOnlyDigitsAndListItems checks.
        if (item.isEmpty()) {
            QTest::keyClick(field, Qt::Key_Delete);
            return;
        }
        // findText matches the whole item text. An item not in the list gives -1 and fails the
        // test, naming the item.
        const int row = field->findText(item);
        QVERIFY2(row >= 0, qPrintable(item));
        field->showPopup();
        QAbstractItemView *view = field->view();
        // Enter in the open popup takes its current index, as a keyboard user would.
        view->setCurrentIndex(view->model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_Return);
        // QTRY_VERIFY waits, because the popup hides through the event loop and not at once.
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(field->currentText(), item);
    }

    // Fills the request window in this order: contact, year, then the four day and month lists. An
    // empty string leaves its field empty.
    void request(const QString &year, const QString &startDay, const QString &startMonth,
                 const QString &endDay, const QString &endMonth, const QString &contact = {})
    {
        control<QLineEdit>(menu, "txtCliente")->setFocus();
        // The old text is selected so that the typed text replaces it.
        control<QLineEdit>(menu, "txtCliente")->selectAll();
        QTest::keyClicks(control<QLineEdit>(menu, "txtCliente"), contact);
        // With nothing typed the selection would stay, so Backspace deletes it and the field ends
        // empty.
        if (contact.isEmpty())
            QTest::keyClick(control<QLineEdit>(menu, "txtCliente"), Qt::Key_Backspace);
        control<QLineEdit>(menu, "txtAnno")->setFocus();
        control<QLineEdit>(menu, "txtAnno")->selectAll();
        // The year is typed key by key, so the field's digit filter applies to it.
        QTest::keyClicks(control<QLineEdit>(menu, "txtAnno"), year);
        choose(control<QComboBox>(menu, "txtGiornoInizio"), startDay);
        choose(control<QComboBox>(menu, "txtMeseInizio"), startMonth);
        choose(control<QComboBox>(menu, "txtGiornoFine"), endDay);
        choose(control<QComboBox>(menu, "txtMeseFine"), endMonth);
    }

    // Presses "Visualizza riepilogo"; when the list opens, `act` runs in it before it is closed.
    Shown show(const std::function<void(TfrmRiepCosti *)> &act = {})
    {
        // The action captures `shown` by reference. It only runs during the click below, while
        // `shown` still exists.
        Shown shown;
        // The list is modal, so this action runs while it is open. Every label is read before
        // `act` can change the list.
        env->hooks.modalActions.push_back([&](QDialog *d) {
            auto *list = static_cast<TfrmRiepCosti *>(d);
            shown.opened = true;
            shown.lines = listed(control<LineList>(list, "lstRecords"));
            shown.contact = control<QLabel>(list, "titTipologia")->text();
            shown.interval = control<QLabel>(list, "lblIntervallo")->text();
            shown.total = control<QLabel>(list, "lblTotCosti")->text();
            shown.filters = control<QLabel>(list, "lblConta")->text();
            shown.focusInFind = QApplication::focusWidget() == control<QLineEdit>(list, "txtTrova");
            // Read on the request window, not on the list: this records whether the waiting label
            // was up while the list was open.
            shown.waitingShown = control<QLabel>(menu, "lblAttendere")->isVisible();
            if (act)
                act(list);
            // `act` may have closed the list itself, so Esci is clicked only on a list still
            // visible.
            if (list->isVisible())
                QTest::mouseClick(control<QPushButton>(list, "btnEsci"), Qt::LeftButton);
        });
        // The click returns only after the list, if it opened, has been closed by the action.
        QTest::mouseClick(control<QPushButton>(menu, "btnVisualizza"), Qt::LeftButton);
        // When a check refused the request, no dialog used the action. It is removed so that it
        // cannot run for a later dialog.
        if (!shown.opened)
            env->hooks.modalActions.pop_back();
        return shown;
    }

    // Requests the whole of March 2024, 01 Marzo to 31 Marzo, with no contact, then shows it.
    Shown showMarch(const std::function<void(TfrmRiepCosti *)> &act = {})
    {
        request(QStringLiteral("2024"), QStringLiteral("01"), QStringLiteral("Marzo"), QStringLiteral("31"),
                QStringLiteral("Marzo"));
        return show(act);
    }

    std::unique_ptr<TestEnv> env;
    // Created in init and deleted in cleanup.
    TfrmMenuRiepCosti *menu = nullptr;
};

void TestSummaryWindows::init()
{
    env = std::make_unique<TestEnv>();
    // Fixed at 10/03/2024 10:00, so today's year fills the year field and both year labels with
    // 2024, and the printout's date line reads 10/03/2024.
    Clock::setFixed(QDateTime(QDate(2024, 3, 10), QTime(10, 0)));
    // The last search is shared by every summary window, so each test starts with none.
    SummaryList::resetLastSearchForTests();
    menu = new TfrmMenuRiepCosti();
    // Shows the window as the launcher would; the test then waits until it is active, so that
    // focus and key events reach it.
    switchWindow(nullptr, menu);
    QVERIFY(QTest::qWaitForWindowActive(menu));
}

void TestSummaryWindows::cleanup()
{
    // The window is deleted through the callback given to verifyCleanEnd, and the pointer is reset
    // so that the next init starts without it.
    verifyCleanEnd(env, [this] {
        delete menu;
        menu = nullptr;
    });
}

// Each row holds the five typed fields, the kind of box expected or -1 when the list opens, the
// box text or the list's interval, and the object name of the widget that has focus afterwards.
void TestSummaryWindows::requestChecks_data()
{
    QTest::addColumn<QStringList>("typed"); // year, start day and month, end day and month
    QTest::addColumn<int>("kind");          // of the box; -1 when the list opens
    QTest::addColumn<QString>("message");   // or the interval the list shows
    QTest::addColumn<QString>("focus");
    // Stored as int because the column is int; -1 marks the rows where the list opens.
    const int warning = int(MsgKind::Warning), plain = int(MsgKind::Plain);
    // The tail of every box about a date that does not exist, with "\n\r\n\r" as the separator
    // exactly as the box shows it.
    const QString validDate = QString::fromUtf8(
        "\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare una data valida.");
    QTest::newRow("year of three digits") << QStringList{"202", "01", "Marzo", "31", "Marzo"} << warning
                                          << "Attenzione: indicare l'anno solare utilizzando quattro cifre."
                                          << "txtAnno";
    QTest::newRow("start day empty")
        << QStringList{"2024", "", "Marzo", "31", "Marzo"} << warning
        << "Attenzione: indicare il giorno di inizio intervallo selezionandolo dall'elenco a cascata."
        << "txtGiornoInizio";
    QTest::newRow("start month empty")
        << QStringList{"2024", "01", "", "31", "Marzo"} << warning
        << "Attenzione: indicare il mese di inizio intervallo selezionandolo dall'elenco a cascata."
        << "txtMeseInizio";
    QTest::newRow("end day empty") << QStringList{"2024", "01", "Marzo", "", "Marzo"} << warning
                                   << "Attenzione: indicare il giorno di fine intervallo selezionandolo "
                                      "dall'elenco a cascata."
                                   << "txtGiornoFine";
    QTest::newRow("end month empty")
        << QStringList{"2024", "01", "Marzo", "31", ""} << warning
        << "Attenzione: indicare il mese di fine intervallo selezionandolo dall'elenco a cascata."
        << "txtMeseFine";
    // April has 30 days, so the start date 31/04/2024 is refused and the focus goes back to the
    // start day.
    QTest::newRow("31 April") << QStringList{"2024", "31", "Aprile", "30", "Aprile"} << plain
                              << "Attenzione: la data 31/04/2024 di inizio intervallo non esiste." + validDate
                              << "txtGiornoInizio";
    // 2023 is not a leap year, so the end date 29/02/2023 is refused and the focus goes to the end
    // day.
    QTest::newRow("29 February of a common year")
        << QStringList{"2023", "01", "Febbraio", "29", "Febbraio"} << plain
        << "Attenzione: la data 29/02/2023 di fine intervallo non esiste." + validDate << "txtGiornoFine";
    // 2024 is a leap year, so the list opens. Its interval label puts three blanks on each side of
    // "al".
    QTest::newRow("29 February of a leap year") << QStringList{"2024", "29", "Febbraio", "29", "Febbraio"}
                                                << -1 << "Dal   29/02/2024   al   29/02/2024"
                                                << "btnVisualizza";
    // From 10 to 09 March: both dates exist, so the order check gives the box, and the focus stays
    // on the button.
    QTest::newRow("end before start")
        << QStringList{"2024", "10", "Marzo", "09", "Marzo"} << plain
        << QString::fromUtf8("Attenzione: la data di fine intervallo (09/03/2024) non può essere anteriore a "
                             "quella di inizio intervallo (10/03/2024).\n\r\n\rPer poter visualizzare il "
                             "riepilogo è necessario indicare un intervallo di tempo valido.")
        << "btnVisualizza";
    // A one-day interval is accepted, because an end equal to the start is not before it.
    QTest::newRow("same day") << QStringList{"2024", "05", "Marzo", "05", "Marzo"} << -1
                              << "Dal   05/03/2024   al   05/03/2024"
                              << "btnVisualizza";
}

void TestSummaryWindows::requestChecks()
{
    QFETCH(QStringList, typed);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    request(typed.at(0), typed.at(1), typed.at(2), typed.at(3), typed.at(4));
    // An expected box is answered with Ok in advance, so the modal box closes without the test
    // waiting.
    if (kind >= 0)
        env->answer(QMessageBox::Ok);
    const Shown shown = show();
    // Whatever the outcome, the waiting label is hidden once show returns.
    QVERIFY(!control<QLabel>(menu, "lblAttendere")->isVisible());
    if (kind < 0) {
        QVERIFY(shown.opened);
        // The waiting label was up while the list was open, even though it is hidden afterwards.
        QVERIFY(shown.waitingShown);
        QCOMPARE(shown.interval, message);
        // Opening the list shows no box at all.
        QVERIFY(env->hooks.messages.empty());
    } else {
        QVERIFY(!shown.opened);
        QCOMPARE(env->hooks.messages.size(), std::size_t(1));
        QCOMPARE(int(env->hooks.messages[0].kind), kind);
        QCOMPARE(env->hooks.messages[0].text, message);
    }
    // The widget that holds the focus after the box closes or the list is left.
    QCOMPARE(menu->focusWidget()->objectName(), focus);
}

void TestSummaryWindows::requestFieldsTakeOnlyDigitsAndListItems()
{
    // A new showing: today's year in the field and both labels, everything else empty.
    QCOMPARE(control<QLineEdit>(menu, "txtAnno")->text(), QStringLiteral("2024"));
    QCOMPARE(control<QLabel>(menu, "lblAnnoInizio")->text(), QStringLiteral("2024"));
    QCOMPARE(control<QLabel>(menu, "lblAnnoFine")->text(), QStringLiteral("2024"));
    QCOMPARE(menu->focusWidget(), control<QLineEdit>(menu, "txtCliente"));

    control<QLineEdit>(menu, "txtAnno")->setFocus();
    control<QLineEdit>(menu, "txtAnno")->selectAll();
    // Only the digits of "2a0-2 5" get in: 2, 0, 2 and 5 make 2025. Both year labels follow the
    // field.
    QTest::keyClicks(control<QLineEdit>(menu, "txtAnno"), QStringLiteral("2a0-2 5"));
    QCOMPARE(control<QLineEdit>(menu, "txtAnno")->text(), QStringLiteral("2025"));
    QCOMPARE(control<QLabel>(menu, "lblAnnoInizio")->text(), QStringLiteral("2025"));
    QCOMPARE(control<QLabel>(menu, "lblAnnoFine")->text(), QStringLiteral("2025"));

    // Enter walks the fields to the button.
    const QList<QWidget *> walk = {
        control<QLineEdit>(menu, "txtAnno"),       control<QLineEdit>(menu, "txtCliente"),
        control<QLineEdit>(menu, "txtTarga"),      control<QComboBox>(menu, "txtGiornoInizio"),
        control<QComboBox>(menu, "txtMeseInizio"), control<QComboBox>(menu, "txtGiornoFine"),
        control<QComboBox>(menu, "txtMeseFine"),   control<QPushButton>(menu, "btnVisualizza")};
    // Each Enter moves the focus to the next widget of `walk`. The condition i + 1 < size stops
    // before the button, which has no next widget.
    for (qsizetype i = 0; i + 1 < walk.size(); ++i) {
        QTest::keyClick(walk.at(i), Qt::Key_Return);
        QCOMPARE(menu->focusWidget(), walk.at(i + 1));
    }

    // Typing into a day or month changes nothing; Backspace or Delete empties it.
    choose(control<QComboBox>(menu, "txtGiornoInizio"), QStringLiteral("05"));
    // Typed characters neither select nor edit an item, so the field keeps 05.
    QTest::keyClicks(control<QComboBox>(menu, "txtGiornoInizio"), QStringLiteral("1x"));
    QCOMPARE(control<QComboBox>(menu, "txtGiornoInizio")->currentText(), QStringLiteral("05"));
    QTest::keyClick(control<QComboBox>(menu, "txtGiornoInizio"), Qt::Key_Backspace);
    QCOMPARE(control<QComboBox>(menu, "txtGiornoInizio")->currentText(), QString());
    choose(control<QComboBox>(menu, "txtMeseFine"), QStringLiteral("Dicembre"));
    QTest::keyClicks(control<QComboBox>(menu, "txtMeseFine"), QStringLiteral("gen"));
    QCOMPARE(control<QComboBox>(menu, "txtMeseFine")->currentText(), QStringLiteral("Dicembre"));
    QTest::keyClick(control<QComboBox>(menu, "txtMeseFine"), Qt::Key_Delete);
    QCOMPARE(control<QComboBox>(menu, "txtMeseFine")->currentText(), QString());

    // Shown again from the launcher, the window starts afresh.
    QTest::keyClicks(control<QLineEdit>(menu, "txtTarga"), QStringLiteral("Visita"));
    choose(control<QComboBox>(menu, "txtMeseInizio"), QStringLiteral("Marzo"));
    // Hidden and shown again through switchWindow, the window resets its fields. The text is
    // emptied, the lists are left with index -1, and the year goes back to today's 2024.
    menu->hide();
    switchWindow(nullptr, menu);
    QCOMPARE(control<QLineEdit>(menu, "txtTarga")->text(), QString());
    QCOMPARE(control<QComboBox>(menu, "txtMeseInizio")->currentText(), QString());
    QCOMPARE(control<QComboBox>(menu, "txtMeseInizio")->currentIndex(), -1);
    QCOMPARE(control<QLineEdit>(menu, "txtAnno")->text(), QStringLiteral("2024"));
    QCOMPARE(control<QLabel>(menu, "lblAnnoFine")->text(), QStringLiteral("2024"));
}

void TestSummaryWindows::listInOrderOfDateAndTimeWithTotal()
{
    // Two rows on 05/03 out of time order, one in April outside the interval, and one on 02/03.
    // The last two take the default contact "Studio Bianchi".
    store({{"05/03/2024", "14:00", "Pomeriggio", "Ferramenta Centrale", "10,00"},
           {"05/03/2024", "09:30", "Mattina", "FERRO E LEGNO SRL", "2,50"},
           {.date = "01/04/2024", .time = "09:00", .reason = "Fuori intervallo", .amount = "100,00"},
           {.date = "02/03/2024", .time = "09:00", .reason = "Altro contatto", .amount = "1,00"}});
    // Three rows are listed, sorted by date and then time. April's 100,00 is left out, so the
    // total is 1,00 + 2,50 + 10,00 = 13,50.
    const Shown all = showMarch();
    QCOMPARE(all.lines.size(), 3);
    // The ID joins date and time as yyyyMMddhhmm: 02/03/2024 at 09:00 gives 202403020900.
    QVERIFY(
        all.lines.at(0).startsWith(QStringLiteral("ID: 202403020900  Data: 02/03/2024  Ora: 09:00  Altro")));
    QVERIFY(all.lines.at(1).startsWith(
        QStringLiteral("ID: 202403050930  Data: 05/03/2024  Ora: 09:30  Mattina")));
    QVERIFY(all.lines.at(2).startsWith(QStringLiteral("ID: 202403051400")));
    QCOMPARE(all.total, QStringLiteral("13,50"));
    QCOMPARE(all.interval, QStringLiteral("Dal   01/03/2024   al   31/03/2024"));
    // With no contact typed, the contact label shows "- - -" and the filter count is 0.
    QCOMPARE(all.contact, QStringLiteral("- - -"));
    QCOMPARE(all.filters, QStringLiteral("0"));
    QVERIFY(all.focusInFind);

    // A contact's words, with blanks around, then kept for another request.
    request(QStringLiteral("2024"), QStringLiteral("01"), QStringLiteral("Marzo"), QStringLiteral("31"),
            QStringLiteral("Marzo"), QStringLiteral(" ferr "));
    const Shown contact = show();
    // With " ferr " no row is listed and the total is 0,00. Yet the label shows the trimmed
    // "ferr", and the filter count is 1.
    QCOMPARE(contact.lines.size(), 0);
    QCOMPARE(contact.total, QStringLiteral("0,00"));
    QCOMPARE(contact.contact, QStringLiteral("ferr"));
    QCOMPARE(contact.filters, QStringLiteral("1"));
    // "ferr" replaces the kept " ferr ", and "mattina" goes in txtTarga. Only the 09:30 "Mattina"
    // row of FERRO E LEGNO SRL remains, with two filters and a total of 2,50.
    control<QLineEdit>(menu, "txtCliente")->selectAll();
    QTest::keyClicks(control<QLineEdit>(menu, "txtCliente"), QStringLiteral("ferr"));
    QTest::keyClicks(control<QLineEdit>(menu, "txtTarga"), QStringLiteral("mattina"));
    const Shown both = show();
    QCOMPARE(both.lines.size(), 1);
    QCOMPARE(both.total, QStringLiteral("2,50"));
    QCOMPARE(both.filters, QStringLiteral("2"));
}

void TestSummaryWindows::unreadableAmountIsListedAndLeftOutOfTotal()
{
    // The middle amount "dieci euro" cannot be read as a number.
    store({{.date = "01/03/2024", .time = "09:00", .reason = "Prima", .amount = "10,00"},
           {.date = "02/03/2024", .time = "09:00", .reason = "Seconda", .amount = "dieci euro"},
           {.date = "03/03/2024", .time = "09:00", .reason = "Terza", .amount = "2,50"}});
    // The Ok answers the box about the unreadable amount.
    env->answer(QMessageBox::Ok);
    const Shown shown = showMarch();
    QCOMPARE(shown.lines.size(), 3);
    // The row is still listed, with its amount as stored after the euro sign. The total sums only
    // 10,00 + 2,50 = 12,50.
    QVERIFY(shown.lines.at(1).endsWith(QString::fromUtf8("  € dieci euro")));
    QCOMPARE(shown.total, QStringLiteral("12,50"));
    QCOMPARE(shown.interval, QStringLiteral("Dal   01/03/2024   al   31/03/2024"));
    QCOMPARE(env->hooks.messages.size(), std::size_t(1));
    QCOMPARE(env->hooks.messages[0].kind, MsgKind::Plain);
    QCOMPARE(
        env->hooks.messages[0].text,
        QString::fromUtf8("Attenzione: l'importo di un appuntamento elencato non è un importo valido e non è "
                          "stato sommato nel totale.\n\r\n\rL'appuntamento è comunque elencato con l'importo "
                          "così come è registrato."));
}

// With the archive unreachable, the list still opens. It is empty at 0,00, and its interval label
// keeps the "gg/mm/aaaa" placeholder. One Error box shows archiveAccessErrorText.
void TestSummaryWindows::archiveThatCannotBeOpenedShowsTheArchiveBox()
{
    // The program folder is a regular file: the archive cannot be opened.
    env->makeFolderAFile();
    // The Ok answers the Error box.
    env->answer(QMessageBox::Ok);
    const Shown shown = showMarch();
    QVERIFY(shown.opened);
    QCOMPARE(shown.lines.size(), 0);
    QCOMPARE(shown.total, QStringLiteral("0,00"));
    QCOMPARE(shown.interval, QStringLiteral("Dal gg/mm/aaaa al gg/mm/aaaa"));
    QCOMPARE(env->hooks.messages.size(), std::size_t(1));
    QCOMPARE(env->hooks.messages[0].kind, MsgKind::Error);
    QCOMPARE(env->hooks.messages[0].text, archiveAccessErrorText());
    // The waiting label is hidden after the error too.
    QVERIFY(!control<QLabel>(menu, "lblAttendere")->isVisible());
}

void TestSummaryWindows::lastSearchIsSharedByEverySummaryWindow()
{
    // Once sorted, the two rows on 09/03 are rows 0 (09:00) and 1 (15:00), and the row on 10/03 is
    // row 2.
    store({{"09/03/2024", "15:00", "Visita pomeriggio"},
           {"10/03/2024", "09:00", "Riunione"},
           {"09/03/2024", "09:00", "Visita mattina"}});
    QList<int> first, second;
    // Types "09/03", checks that Enter selects nothing, then presses Trova `presses` times and
    // records the row selected after each press.
    const auto find = [](TfrmRiepCosti *list, QList<int> &selections, int presses) {
        QTest::keyClicks(control<QLineEdit>(list, "txtTrova"), QStringLiteral("09/03"));
        // Enter in the find field does not search.
        QTest::keyClick(control<QLineEdit>(list, "txtTrova"), Qt::Key_Return);
        // -1 means no row is selected.
        QCOMPARE(control<LineList>(list, "lstRecords")->selectedRow(), -1);
        for (int i = 0; i < presses; ++i) {
            QTest::mouseClick(control<QPushButton>(list, "btnTrova"), Qt::LeftButton);
            selections << control<LineList>(list, "lstRecords")->selectedRow();
        }
    };
    // Each press selects the next matching row and wraps to the first after the last, so three
    // presses give 0, 1 and then 0.
    showMarch([&](TfrmRiepCosti *list) { find(list, first, 3); });
    QCOMPARE(first, (QList<int>{0, 1, 0}));
    // A new window remembers the words: the search goes on after its first line.
    show([&](TfrmRiepCosti *list) { find(list, second, 2); });
    QCOMPARE(second, (QList<int>{1, 0}));
}

void TestSummaryWindows::printAddsSeparatorIntervalAndTotal()
{
    store({{.date = "05/03/2024", .time = "14:00", .reason = "Pomeriggio", .amount = "10,00"},
           {.date = "05/03/2024", .time = "09:30", .reason = "Mattina", .amount = "2,50"}});
    // env->file gives a path for the printout, and printTarget sends the printing to that PDF.
    const QString pdf = env->file(QStringLiteral("riepilogo.pdf"));
    env->hooks.printTarget = pdf;
    // Declined, nothing is printed; confirmed, the list and its closing lines.
    env->answer(QMessageBox::No);
    env->answer(QMessageBox::Yes);
    showMarch([&](TfrmRiepCosti *list) {
        QTest::mouseClick(control<QAbstractButton>(list, "btnStampa"), Qt::LeftButton);
        // After No, no PDF has been written.
        QVERIFY(!QFile::exists(pdf));
        QTest::mouseClick(control<QAbstractButton>(list, "btnStampa"), Qt::LeftButton);
    });
    // One box for each press of Stampa, and the first is the confirmation with this text.
    QCOMPARE(env->hooks.messages.size(), std::size_t(2));
    QCOMPARE(env->hooks.messages[0].kind, MsgKind::Confirmation);
    QCOMPARE(env->hooks.messages[0].text, QStringLiteral("Si vuole stampare il presente riepilogo?"));
    QString readError;
    // Reads the text of each page. readError is set when the file cannot be read.
    const QStringList pages = pdfPageTexts(pdf, &readError);
    QVERIFY2(readError.isEmpty(), qPrintable(readError));
    QCOMPARE(pages.size(), 1);
    QStringList printed;
    // Blank lines are dropped and runs of spaces are folded by simplified(), so the comparison
    // ignores the spacing of the layout.
    for (const QString &line : pages.at(0).split(u'\n')) {
        if (!line.trimmed().isEmpty())
            printed << line.simplified();
    }
    // The rows in time order, the dashed separator, the interval, the total 2,50 + 10,00 = 12,50,
    // and the date from the fixed clock.
    QCOMPARE(
        printed,
        (QStringList{
            QStringLiteral("Riepilogo appuntamenti - Contatto: - - -"),
            QString::fromUtf8("ID: 202403050930 Data: 05/03/2024 Ora: 09:30 Mattina Contatto: Studio Bianchi "
                              "Cel. 333 1234567 € 2,50"),
            QString::fromUtf8("ID: 202403051400 Data: 05/03/2024 Ora: 14:00 Pomeriggio Contatto: Studio "
                              "Bianchi Cel. 333 1234567 € 10,00"),
            QStringLiteral("- - - - - - - - - - - - - - - -"),
            QStringLiteral("INTERVALLO SELEZIONATO: Dal 01/03/2024 al 31/03/2024"),
            QString::fromUtf8("TOTALE IMPORTI: € 12,50"),
            QStringLiteral("Stampa eseguita in data 10/03/2024"),
        }));

    // An empty summary is not printed, and nothing is asked.
    QFile::remove(pdf);
    env->hooks.messages.clear();
    // The Ok answers the warning about the empty summary.
    env->answer(QMessageBox::Ok);
    // No appointment is stored in April 2024, so this summary lists nothing.
    request(QStringLiteral("2024"), QStringLiteral("01"), QStringLiteral("Aprile"), QStringLiteral("30"),
            QStringLiteral("Aprile"));
    show([](TfrmRiepCosti *list) {
        QTest::mouseClick(control<QAbstractButton>(list, "btnStampa"), Qt::LeftButton);
    });
    // Only the warning appears; no confirmation is asked.
    QCOMPARE(env->hooks.messages.size(), std::size_t(1));
    QCOMPARE(env->hooks.messages[0].kind, MsgKind::Warning);
    QCOMPARE(env->hooks.messages[0].text,
             QStringLiteral("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce."));
    QVERIFY(!QFile::exists(pdf));
}

void TestSummaryWindows::helpAndContactPicker()
{
    QString title, text;
    showMarch([&](TfrmRiepCosti *list) {
        // Pushed while the list is open, so it handles the help dialog that the list opens.
        env->hooks.modalActions.push_back([&](QDialog *d) {
            auto *help = static_cast<TfrmGuida *>(d);
            title = control<QLabel>(help, "lblTitolo")->text();
            text = control<QPlainTextEdit>(help, "txtGuida")->toPlainText();
            // reject closes the help, so that the click on imgGuida returns.
            d->reject();
        });
        QTest::mouseClick(control<PictureButton>(list, "imgGuida"), Qt::LeftButton);
    });
    QCOMPARE(title, QStringLiteral("Applicazione Riepiloghi appuntamenti."));
    // The help text, split on runs of \r and \n, gives four non-empty parts.
    QCOMPARE(text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts).size(), 4);

    // The contact search opens for the summary; closed without a choice, it leaves the words alone.
    QTest::keyClicks(control<QLineEdit>(menu, "txtCliente"), QStringLiteral("Rossi"));
    QString tag;
    env->hooks.modalActions.push_back([&](QDialog *d) {
        // The search dialog's lblMemory reads "riepilogo" when this window opens it.
        tag = d->findChild<QLabel *>(QStringLiteral("lblMemory"))->text();
        d->reject();
    });
    QTest::mouseClick(control<PictureButton>(menu, "impCliente"), Qt::LeftButton);
    // modalOpened records the object name of each modal dialog opened, the latest last.
    QCOMPARE(env->hooks.modalOpened.last(), QStringLiteral("frmTrovaClienti"));
    QCOMPARE(tag, QStringLiteral("riepilogo"));
    QCOMPARE(control<QLineEdit>(menu, "txtCliente")->text(), QStringLiteral("Rossi"));

    // A contact picked there replaces the words with its name, and nothing else of the request.
    ContactRecord contact;
    // The only contact in the archive, so the search lists exactly one row.
    contact.setValue(ContactRecord::Cliente, QStringLiteral("Bianchi Anna"));
    contact.setValue(ContactRecord::TelCel, QStringLiteral("333 1234567"));
    QVERIFY(ContactArchive().append(contact).ok());
    // Text in txtTarga, to check that picking a contact changes only txtCliente.
    typeText(control<QLineEdit>(menu, "txtTarga"), QStringLiteral("Visita"));
    env->hooks.modalActions.push_back([&](QDialog *d) {
        auto *search = static_cast<TfrmTrovaClienti *>(d);
        QTest::mouseClick(control<QPushButton>(search, "btnCerca"), Qt::LeftButton);
        QCOMPARE(control<LineList>(control<ListPanel>(search, "panContainer"), "lstRecords")->count(), 1);
        // Double-clicking the row picks the contact. The search then closes, which lets the click
        // on impCliente return.
        doubleClickRow(control<LineList>(control<ListPanel>(search, "panContainer"), "lstRecords"), 0);
    });
    QTest::mouseClick(control<PictureButton>(menu, "impCliente"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(menu, "txtCliente")->text(), QStringLiteral("Bianchi Anna"));
    QCOMPARE(control<QLineEdit>(menu, "txtTarga")->text(), QStringLiteral("Visita"));
}

// QTEST_MAIN creates the application and runs every private slot, each between init and cleanup.
// The moc include is needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestSummaryWindows)
#include "tst_summarywindows.moc"
