// The appointment card's print and preview windows, driven from the card as a user would; what they
// print is read back from the PDF the printer service writes in tests.
#include "appointmentrecords.h"
#include "pdftext.h"
#include "testenv.h"
#include "windowtest.h"

#include "appointments/TfrmArchivio_Scadenze.h"
#include "base/environment.h"
#include "shell/programwindows.h"
#include "toolkit/widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using R = AppointmentRecord;

// Builds the appointment the tests load into the card: notice, type, reason, contact, amount and a
// done flag of "No" on a fixed day and time. The print test edits its copy before showing it; the
// cancel test shows it unchanged.
R stored()
{
    R r = appointmentAt(QStringLiteral("15/12/2026"), QStringLiteral("16:05"));
    r.setValue(R::Avviso, QStringLiteral("3"));
    r.setValue(R::Tipologia, QStringLiteral("Visita"));
    r.setValue(R::Causale, QStringLiteral("Consegna documenti"));
    r.setValue(R::Contatto, QStringLiteral("Bianchi Anna"));
    r.setValue(R::Importo, QStringLiteral("80,00"));
    r.setValue(R::Ottemperata, QStringLiteral("No"));
    return r;
}

// The text line of a page that starts with `caption`, blanks collapsed.
QString lineOf(const QString &page, const QString &caption)
{
    // Lines are compared after simplified(), so the PDF's spacing between caption and value does
    // not matter. The first matching line wins and comes back in that collapsed form.
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        if (line.simplified().startsWith(caption))
            return line.simplified();
    }
    // With no matching line, the empty result makes the caller's QCOMPARE report the whole
    // expected line as a mismatch.
    return {};
}

} // namespace

// Each test queues in env->hooks.modalActions one action per dialog it expects, then clicks a card
// command. The actions run in the order the dialogs open, and env->hooks.modalOpened lists the
// windows that opened.
class TestAppointmentSheet : public WindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sheetWindowsPrintWhatTheCardShows_data();
    void sheetWindowsPrintWhatTheCardShows();
    void annullaPrintsNothing_data();
    void annullaPrintsNothing();
    void cancelledPrinterDialogClosesTheWindow();

private:
    TfrmArchivio_Scadenze *card = nullptr;
};

void TestAppointmentSheet::init()
{
    openProgram();
    // The PDF path must be set before any print runs, so the printer service writes where
    // pdfPageTexts reads. The cancel tests rely on this file not existing afterwards.
    env->hooks.printTarget = env->file(QStringLiteral("stampa.pdf"));
    card = w->frmArchivio_Scadenze;
    showWindow(card);
}

void TestAppointmentSheet::cleanup()
{
    closeProgram();
}

// Columns: the card command to click, the first window it opens, that window's caption with its
// leading blank, and the label of its confirm button.
void TestAppointmentSheet::sheetWindowsPrintWhatTheCardShows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("action");
    QTest::newRow("print") << "cmdStampa"
                           << "frmStampaScadenza"
                           << " Stampa scheda"
                           << "Stampa";
    QTest::newRow("preview") << "cmdAnteprima"
                             << "frmStartup"
                             << " Anteprima di stampa"
                             << "Mostra anteprima";
}

void TestAppointmentSheet::sheetWindowsPrintWhatTheCardShows()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, action);
    // A stored appointment without its minute, changed on the card and not saved: the sheet shows the
    // change.
    R record = stored();
    // With a blank minute the sheet prints the hour followed by a bare colon, checked below as
    // "Ora: 16:".
    record.setValue(R::Minuti, QString());
    // Position 1 is what lblPosizione must still show after printing.
    card->ShowAppointment(record, 1);
    control<QLineEdit>(card, "txtCausale")->clear();
    QTest::keyClicks(control<QLineEdit>(card, "txtCausale"), QStringLiteral("Firma del contratto"));
    // Toggling the stored "No" flag makes the sheet print "Sì" on the done line, which shows it
    // reads the card, not the record.
    click(control<QCheckBox>(card, "chkOttemperata"));

    QString shownCaption, left, right;
    // The first dialog's action records its caption and button labels, then presses btnStampa; the
    // recorded values are compared only after the whole command finishes.
    env->hooks.modalActions.push_back([&](QDialog *d) {
        shownCaption = d->windowTitle();
        left = control<QPushButton>(d, "btnAnnulla")->text();
        right = control<QPushButton>(d, "btnStampa")->text();
        QTest::mouseClick(control(d, "btnStampa"), Qt::LeftButton);
    });
    // Stays -1 if the preview action never runs, so the page-count check fails instead of passing
    // by default.
    int previewPages = -1;
    if (window == QLatin1String("frmStartup")) {
        // The preview shows the sheet; its print command prints it.
        env->hooks.modalActions.push_back([&](QDialog *d) {
            previewPages = d->findChild<QPrintPreviewWidget *>()->pageCount();
            d->findChild<QAction *>(QStringLiteral("actStampa"))->trigger();
            d->findChild<QAction *>(QStringLiteral("actChiudi"))->trigger();
        });
    }
    // The dialogs run inside this click through the queued actions, so every check below sees the
    // finished print.
    click(card->findChild<QWidget *>(command));

    QStringList opened{window};
    if (window == QLatin1String("frmStartup")) {
        opened << QStringLiteral("frmAnteprima");
        QCOMPARE(previewPages, 1);
    }
    QCOMPARE(env->hooks.modalOpened, opened);
    QCOMPARE(shownCaption, caption);
    QCOMPARE(left, QStringLiteral("Annulla"));
    QCOMPARE(right, action);
    QString error;
    const QStringList pages = pdfPageTexts(env->hooks.printTarget, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 1);
    QCOMPARE(lineOf(pages[0], QStringLiteral("Causale:")), QStringLiteral("Causale: Firma del contratto"));
    QCOMPARE(lineOf(pages[0], QStringLiteral("Ora:")), QStringLiteral("Ora: 16:"));
    QCOMPARE(lineOf(pages[0], QStringLiteral("Impegno assolto:")), QStringLiteral("Impegno assolto: Sì"));
    QCOMPARE(lineOf(pages[0], QStringLiteral("Persona / Ditta:")),
             QStringLiteral("Persona / Ditta: Bianchi Anna"));
    // Only the fixed part is compared; the time that follows it comes from the clock.
    QVERIFY(pages[0].contains(QStringLiteral("Stampa eseguita in data 12/12/2026 alle ore ")));
    // The card is as it was.
    QCOMPARE(control<QLineEdit>(card, "txtCausale")->text(), QStringLiteral("Firma del contratto"));
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("1"));
}

void TestAppointmentSheet::annullaPrintsNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("print") << "cmdStampa";
    QTest::newRow("preview") << "cmdAnteprima";
}

void TestAppointmentSheet::annullaPrintsNothing()
{
    QFETCH(QString, command);
    card->ShowAppointment(stored(), 1);
    env->hooks.modalActions.push_back(
        [](QDialog *d) { QTest::mouseClick(control(d, "btnAnnulla"), Qt::LeftButton); });
    click(card->findChild<QWidget *>(command));
    // Annulla on the first window ends the command; in the preview row the preview window never
    // opens.
    QCOMPARE(env->hooks.modalOpened.size(), 1);
    QVERIFY(!QFile::exists(env->hooks.printTarget));
}

void TestAppointmentSheet::cancelledPrinterDialogClosesTheWindow()
{
    // With printerAccepts false the printer dialog counts as cancelled, so nothing is written.
    env->hooks.printerAccepts = false;
    bool closed = false;
    env->hooks.modalActions.push_back([&](QDialog *d) {
        QTest::mouseClick(control(d, "btnStampa"), Qt::LeftButton);
        // Read inside the action, right after the click, while the dialog can still be asked
        // whether it is visible.
        closed = !d->isVisible();
    });
    click(control<PictureButton>(card, "cmdStampa"));
    QVERIFY(closed);
    QVERIFY(!QFile::exists(env->hooks.printTarget));
    // A cancelled printer dialog shows no message box; it only closes the window.
    QVERIFY(env->hooks.messages.empty());
}

QTEST_MAIN(TestAppointmentSheet)
#include "tst_appointmentsheet.moc"
