// The contact card's Anteprima, Stampa and Crea PDF, driven as a user would on a card typed and not
// saved; the sheet is read back from Contatto.pdf or from the printer service's PDF with poppler's tools.
#include "pdftext.h"
#include "testenv.h"
#include "windowtest.h"

#include "base/environment.h"
#include "contacts/TfrmClienti.h"
#include "filesizelimit.h"
#include "shell/programwindows.h"
#include "toolkit/widgets.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Confirmation text the PDF button must show after a successful export; it is compared verbatim,
// so the CRLF pairs between its paragraphs are part of what is checked.
const QString kExported =
    QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                   "Si vuole aprire il file?");
// Error text expected when the PDF cannot be written; it also tells the user that an earlier
// Contatto.pdf was left unchanged, which failedExportKeepsTheEarlierFile checks byte for byte.
const QString kNotExported = QStringLiteral(
    "Attenzione: non è stato possibile creare il file PDF della scheda (Contatto.pdf).\r\n\r\n"
    "Accertarsi che il disco non sia pieno e di possedere i privilegi di scrittura nella cartella "
    "di installazione del programma. Un file Contatto.pdf creato in precedenza non è stato "
    "modificato.");

// What the user types into the card: field, text.
const std::pair<const char *, const char *> kTyped[] = {
    {"txtCliente", "Bianchi Anna"},
    {"txtDataNasc", "14/05/1978"},
    {"txtComuneNasc", "Bologna"},
    {"txtSesso", "F"},
    {"txtRecapito", "333 1234567"},
    {"txtIndirizzoRes", "Via dell'Indipendenza 12"},
    {"txtComuneRes", "Modena"},
    {"txtCapRes", "41121"},
    {"txtEstremi", "Bonifico a 30 giorni"},
    {"txtTelCasa", "051 234567"},
    {"txtTelUff", "051 765432"},
    {"txtTelCel", "333 7654321"},
    {"txtFax", "anna.bianchi@pec.it"},
    {"txtEmail", "anna.bianchi@example.it"},
    {"txtCodFisc", "BNCNNA78E54A944X"},
    {"txtCarta", "4111111111111111"},
    {"txtScadeCarta", "12/2028"},
    {"txtPartitaIva", "01234567890"},
    {"txtIban", "IT60X0542811101000000123456"},
    {"txtDocumento", "Carta d'identità AX1234567"},
    {"txtOccupazione", "Architetto"},
    {"txtCivile", "Coniugata"},
    {"txtTitoli", "Dottore in architettura"},
    {"txtProdotti", "Consulenza fiscale"},
    {"txtZona", "Centro storico"},
    {"txtQuestioni", "Attende il preventivo"},
    {"txtNote", "Preferisce essere chiamata al mattino"},
};

// Every caption of the sheet and the value it shows for the typed card.
QList<QPair<QString, QString>> typedRows(const QString &zoneCaption)
{
    // The sheet does not mirror the typed fields one to one: the province typed in lower case in
    // the combo is appended in capitals ("Bologna" plus "bo" gives "Bologna BO"), card number and
    // expiry share one row as "N. … - Scadenza: …", txtFax appears under "PEC:", and txtCapRes and
    // txtCivile have no row here. The zone caption is a parameter because the exported PDF says
    // "Zona di appartenenza:" while the printed sheet says "Zona:".
    return {{"Cognome e nome:", "Bianchi Anna"},
            {"Data di nascita:", "14/05/1978"},
            {"Comune di nascita:", "Bologna BO"},
            {"Sesso:", "F"},
            {"Tel. preferenziale:", "333 1234567"},
            {"Indirizzo di residenza:", "Via dell'Indipendenza 12"},
            {"Comune di residenza:", "Modena MO"},
            {"Modalità pagamento:", "Bonifico a 30 giorni"},
            {"Tel. casa:", "051 234567"},
            {"Tel. ufficio:", "051 765432"},
            {"Tel. cellulare:", "333 7654321"},
            {"PEC:", "anna.bianchi@pec.it"},
            {"E-mail:", "anna.bianchi@example.it"},
            {"Codice fiscale:", "BNCNNA78E54A944X"},
            {"Partita IVA:", "01234567890"},
            {"Carta di credito:", "N. 4111111111111111 - Scadenza: 12/2028"},
            {"IBAN:", "IT60X0542811101000000123456"},
            {"Estremi documento:", "Carta d'identità AX1234567"},
            {"Occupazione:", "Architetto"},
            {"Titoli e qualifiche:", "Dottore in architettura"},
            {"Prodotti e servizi:", "Consulenza fiscale"},
            {zoneCaption, "Centro storico"},
            {"Questioni in sospeso:", "Attende il preventivo"},
            {"Note:", "Preferisce essere chiamata al mattino"}};
}

// The text line of a page that starts with `caption`, blanks collapsed.
QString lineOf(const QString &page, const QString &caption)
{
    // Each line is compared after simplified(), which collapses the runs of blanks the text
    // extraction leaves between a caption and its value into one blank, so the expected form is
    // always "caption value"; the first line that matches wins.
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        if (line.simplified().startsWith(caption))
            return line.simplified();
    }
    // An empty result when no line starts with the caption makes the caller's QCOMPARE fail and
    // show an empty actual value, rather than silently passing.
    return {};
}

// Declares both readError and the pages list in the caller's scope, so it can be used only once
// per block; that is why printAndPreviewShowTheCard wraps its first use in braces. A read failure
// makes QVERIFY2 return from the test function with poppler's error text.
#define READ_PDF(pages, path)                                                                                \
    QString readError;                                                                                       \
    const QStringList pages = pdfPageTexts(path, &readError);                                                \
    QVERIFY2(readError.isEmpty(), qPrintable(readError))

} // namespace

// The WindowTest base supplies the running program (w), the test environment with its hooks (env)
// and the helpers that click, type and find controls by object name.
class TestContactSheet : public WindowTest
{
    Q_OBJECT

private slots:
    // Runs before every test function, so each one starts from a freshly opened program with an
    // empty contact card on screen.
    void init();
    void cleanup();
    void pdfHoldsTheCardAndOffersToOpenIt_data();
    void pdfHoldsTheCardAndOffersToOpenIt();
    void secondExportReplacesTheFirst();
    void failedExportKeepsTheEarlierFile();
    void pdfReplacesALinkOfItsNameNeverItsTarget();
    void printAndPreviewShowTheCard();

private:
    void typeCard();
    // Contatto.pdf in the environment's folder is where the PDF button writes, and every check of
    // the exported sheet reads from here.
    QString pdfPath() const { return env->file(QStringLiteral("Contatto.pdf")); }

    // Points into the program window opened by init; it is not owned here and is only valid until
    // cleanup closes the program.
    TfrmClienti *card = nullptr;
};

void TestContactSheet::init()
{
    openProgram();
    card = w->frmClienti;
    showWindow(card);
}

void TestContactSheet::cleanup()
{
    closeProgram();
}

void TestContactSheet::typeCard()
{
    // Types each field through its widget as a user would; fromUtf8 is needed because some texts
    // hold accented letters.
    for (const auto &[name, text] : kTyped)
        typeText(control(card, name), QString::fromUtf8(text));
    // Provinces are typed in lower case into the editable combos, and the sheet is expected to
    // show them in capitals ("BO", "MO").
    typeText(control<QComboBox>(card, "txtProvNasc")->lineEdit(), QStringLiteral("bo"));
    typeText(control<QComboBox>(card, "txtProvRes")->lineEdit(), QStringLiteral("mo"));
}

void TestContactSheet::pdfHoldsTheCardAndOffersToOpenIt_data()
{
    // Each row gives the button the user picks in the confirmation box and whether the shell must
    // then be asked to open the PDF.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("Yes opens it") << int(QMessageBox::Yes) << true;
    QTest::newRow("No leaves it") << int(QMessageBox::No) << false;
}

void TestContactSheet::pdfHoldsTheCardAndOffersToOpenIt()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);
    typeCard();
    // Scripts the answer to the next message box, which is the export's confirmation.
    env->answer(QMessageBox::StandardButton(answer));

    click(control<PictureButton>(card, "cmdPDF"));

    // Exactly one message means the export raised no error or warning before its confirmation.
    QCOMPARE(env->hooks.messages.size(), std::size_t(1));
    QCOMPARE(env->hooks.messages[0].kind, MsgKind::Confirmation);
    QCOMPARE(env->hooks.messages[0].text, kExported);
    // With Yes the shell receives the native path wrapped in double quotes; with No nothing at all
    // is launched.
    QCOMPARE(env->hooks.shellTargets,
             opened ? QStringList{u'"' + QDir::toNativeSeparators(pdfPath()) + u'"'} : QStringList());
    // Other programs read it: every caption and value of the unsaved card, title, subject, one page.
    READ_PDF(pages, pdfPath());
    // The whole card must fit on one page, and the metadata check below confirms the page count a
    // second time.
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(QStringLiteral("SCHEDA ANAGRAFICA CONTATTO")));
    for (const auto &[caption, value] : typedRows(QStringLiteral("Zona di appartenenza:")))
        QCOMPARE(lineOf(pages[0], caption), caption + u' ' + value);
    QVERIFY(pages[0].contains(QStringLiteral("Stampa eseguita in data 12/12/2026 alle ore ")));
    QString error;
    // Reads the document metadata into a map; a failure leaves its reason in error.
    const QMap<QString, QString> info = pdfInfo(pdfPath(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("Scheda informativa"));
    QCOMPARE(info.value(QStringLiteral("Subject")), QStringLiteral("Scheda informativa"));
    QCOMPARE(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
    // The card is still unsaved.
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QString());
    QVERIFY(!QFile::exists(env->file(Files::kContacts)));
}

void TestContactSheet::secondExportReplacesTheFirst()
{
    typeCard();
    // The count 2 covers both exports, each of which shows the confirmation and gets No.
    env->answer(QMessageBox::No, 2);
    click(control<PictureButton>(card, "cmdPDF"));
    // The field is cleared first because typeText would otherwise add the new name to the one
    // already there.
    control<QLineEdit>(card, "txtCliente")->clear();
    typeText(control<QLineEdit>(card, "txtCliente"), QStringLiteral("Verdi Luca"));
    click(control<PictureButton>(card, "cmdPDF"));

    READ_PDF(pages, pdfPath());
    QCOMPARE(pages.size(), 1);
    QCOMPARE(lineOf(pages[0], QStringLiteral("Cognome e nome:")),
             QStringLiteral("Cognome e nome: Verdi Luca"));
    QVERIFY(!pages[0].contains(QStringLiteral("Bianchi")));
    // Listing with QDir::Hidden as well catches any temporary or backup file named Contatto* left
    // beside the sheet: only the final file may remain.
    QCOMPARE(QDir(env->folder()).entryList({QStringLiteral("Contatto*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Contatto.pdf")});
}

void TestContactSheet::failedExportKeepsTheEarlierFile()
{
    typeCard();
    env->answer(QMessageBox::No);
    click(control<PictureButton>(card, "cmdPDF"));
    // Keeps the bytes of the first good export so that after the failed export the file can be
    // shown to be untouched.
    const QByteArray first = env->readFile(QStringLiteral("Contatto.pdf"));
    QVERIFY(first.startsWith("%PDF"));
    control<QLineEdit>(card, "txtCliente")->clear();
    typeText(control<QLineEdit>(card, "txtCliente"), QStringLiteral("Verdi Luca"));
    // This Ok answers the error box raised by the failing export.
    env->answer(QMessageBox::Ok);
    {
        // While in scope it caps how large a file may grow at 4096 bytes, which the test needs to
        // be too small for the sheet so that the write fails; ok() confirms the limit was actually
        // applied.
        const FileSizeLimit diskFull(4096);
        QVERIFY(diskFull.ok());
        click(control<PictureButton>(card, "cmdPDF"));
    }

    // Message 0 is the first export's confirmation; message 1 must be the error, and there must be
    // no other.
    QCOMPARE(env->hooks.messages.size(), std::size_t(2));
    QCOMPARE(env->hooks.messages[1].kind, MsgKind::Error);
    QCOMPARE(env->hooks.messages[1].text, kNotExported);
    // The first answer was No and a failed export offers nothing to open, so the shell was never
    // called.
    QVERIFY(env->hooks.shellTargets.isEmpty());
    // Byte equality with the first export shows that the failed attempt did not truncate or partly
    // overwrite the earlier file.
    QCOMPARE(env->readFile(QStringLiteral("Contatto.pdf")), first);
    QCOMPARE(QDir(env->folder()).entryList({QStringLiteral("Contatto*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Contatto.pdf")});
}

void TestContactSheet::pdfReplacesALinkOfItsNameNeverItsTarget()
{
    // Contatto.pdf is a link to a file elsewhere: the sheet takes the link's place, the file it pointed
    // to is left as it was.
    QTemporaryDir elsewhere;
    // The target lives in a separate temporary folder, outside the environment's folder, so that
    // only the link sits where the sheet is written.
    const QString target = elsewhere.filePath(QStringLiteral("importante.txt"));
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("non toccare");
    }
    // On Unix QFile::link makes a symbolic link, so Contatto.pdf is a link to the text file before
    // the export.
    QVERIFY(QFile::link(target, pdfPath()));
    typeCard();
    env->answer(QMessageBox::No);

    click(control<PictureButton>(card, "cmdPDF"));

    QCOMPARE(env->hooks.messages.size(), std::size_t(1));
    QCOMPARE(env->hooks.messages[0].text, kExported);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("non toccare"));
    // After the export the name must be a regular file of its own: the link itself was replaced
    // and the text file it pointed to kept its content.
    QVERIFY(!QFileInfo(pdfPath()).isSymLink());
    QVERIFY(env->readFile(QStringLiteral("Contatto.pdf")).startsWith("%PDF"));
}

void TestContactSheet::printAndPreviewShowTheCard()
{
    typeCard();
    // The printer hook sends the print job to this PDF file instead of a device, so the printed
    // sheet can be read back like the exported one.
    env->hooks.printTarget = env->file(QStringLiteral("stampa.pdf"));
    click(control<PictureButton>(card, "cmdStampa"));
    {
        READ_PDF(pages, env->hooks.printTarget);
        QCOMPARE(pages.size(), 1);
        // The printed sheet uses the short "Zona:" caption; every other row is the same as in the
        // PDF.
        for (const auto &[caption, value] : typedRows(QStringLiteral("Zona:")))
            QCOMPARE(lineOf(pages[0], caption), caption + u' ' + value);
    }

    // The preview at 100 %, whose print command prints the same sheet.
    QVERIFY(QFile::remove(env->hooks.printTarget));
    // These sentinels make the comparisons below fail if the preview dialog never opened and the
    // action never ran.
    int pageCount = -1;
    qreal zoom = 0;
    // Runs when the preview opens as a modal dialog: it reads the page count and zoom, prints
    // through the dialog's own action, then closes it so that the modal loop returns. Printing has
    // to come before closing, because the dialog's actions go away once it is closed.
    env->hooks.modalActions.push_back([&](QDialog *d) {
        auto *view = d->findChild<QPrintPreviewWidget *>();
        pageCount = view->pageCount();
        zoom = view->zoomFactor();
        d->findChild<QAction *>(QStringLiteral("actStampa"))->trigger();
        d->findChild<QAction *>(QStringLiteral("actChiudi"))->trigger();
    });
    click(control<PictureButton>(card, "cmdAnteprima"));
    // The hook records the object name of each modal dialog opened; exactly one, the preview, is
    // expected.
    QCOMPARE(env->hooks.modalOpened, QStringList{QStringLiteral("frmAnteprima")});
    QCOMPARE(pageCount, 1);
    // A zoom factor of 1.0 is the 100 % view.
    QCOMPARE(zoom, 1.0);
    // The print file was removed before the preview, so what is read here can only come from the
    // preview's own print command.
    READ_PDF(pages, env->hooks.printTarget);
    QCOMPARE(lineOf(pages[0], QStringLiteral("Zona:")), QStringLiteral("Zona: Centro storico"));
    QCOMPARE(lineOf(pages[0], QStringLiteral("Cognome e nome:")),
             QStringLiteral("Cognome e nome: Bianchi Anna"));
    // Neither printing nor the preview writes Contatto.pdf, which only the PDF button creates.
    QVERIFY(!QFile::exists(pdfPath()));
}

// QTEST_MAIN creates a full QApplication, which the widgets under test need.
QTEST_MAIN(TestContactSheet)
#include "tst_contactsheet.moc"
