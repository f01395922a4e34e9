// The four check windows driven as the user drives them: what can be typed, where Enter leads, which box
// each verdict shows, and whether the window then closes or stays open for a correction.
#include "checks/TfrmCarta.h"
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "checks/checkwindow.h"
#include "testenv.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTestEventList>

#include <memory>

namespace {

// A check window as a test sees it: its controls reached by type and object name.
struct Opened
{
    // Owns the window, so the window is destroyed when the test's Opened goes out of scope; the
    // three pointers below point into it and become invalid at the same moment.
    std::unique_ptr<CheckWindow> form;
    // The window's only CheckField; openWindow refuses a window with any other count.
    CheckField *field = nullptr;
    QPushButton *check = nullptr;
    QPushButton *close = nullptr;
};

// Builds a window from its class name as the data rows spell it, then shows it. An unknown name, a
// field count other than one, or a missing btnControlla or btnChiudi ends the whole run through
// qFatal, not just one test.
Opened openWindow(const QString &name)
{
    Opened w;
    if (name == QLatin1String("TfrmCodFisc"))
        w.form = std::make_unique<TfrmCodFisc>();
    else if (name == QLatin1String("TfrmPartitaIva"))
        w.form = std::make_unique<TfrmPartitaIva>();
    else if (name == QLatin1String("TfrmCarta"))
        w.form = std::make_unique<TfrmCarta>();
    else if (name == QLatin1String("TfrmIban"))
        w.form = std::make_unique<TfrmIban>();
    else
        qFatal("no check window %s", qPrintable(name));
    const QList<CheckField *> fields = w.form->findChildren<CheckField *>();
    if (fields.size() != 1)
        qFatal("%s has %d fields", qPrintable(name), int(fields.size()));
    w.field = fields.first();
    w.check = w.form->findChild<QPushButton *>(QStringLiteral("btnControlla"));
    w.close = w.form->findChild<QPushButton *>(QStringLiteral("btnChiudi"));
    if (!w.check || !w.close)
        qFatal("%s lacks its buttons", qPrintable(name));
    // Shown last, so the visibility and focus checks in the tests apply to it.
    w.form->show();
    return w;
}

// The messages below are compared verbatim with what the windows show, including the \r\n\r\n that
// separates a verdict from its second paragraph.
const QString kCodFiscLength =
    QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString kCodFiscValid = QStringLiteral("Il codice fiscale digitato è VALIDO.");
const QString kCodFiscWrong = QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");

const QString kVatLength =
    QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
const QString kVatValid = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.");
const QString kVatWrong = QStringLiteral(
    "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire "
    "informazioni relative all'Ufficio IVA che lo ha rilasciato.");
// Valid VAT message followed by the issuing office: vatValidFrom("Roma 1") ends in "...Ufficio IVA
// del Comune di Roma 1.".
QString vatValidFrom(const QString &office)
{
    return kVatValid + QStringLiteral("\r\n\r\nE' stato rilasciato dall'Ufficio IVA del Comune di ") +
           office + u'.';
}

const QString kCardEmpty = QStringLiteral(
    "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");
const QString kCardWrong = QStringLiteral("Attenzione: il numero digitato risulta ERRATO!\r\n\r\nNon è "
                                          "quindi possibile fornire informazioni relative "
                                          "al tipo di carta di credito.");
// The number is echoed as the field holds it, blanks included. An empty issuer selects the
// sentence saying the type cannot be determined, so cardValid("32123456789017", "") ends in "Non è
// tuttavia possibile determinare il tipo di carta di credito.".
QString cardValid(const QString &number, const QString &issuer)
{
    return QStringLiteral("Il numero di carta di credito ") + number +
           QStringLiteral(" risulta valido.\r\n\r\n") +
           (issuer.isEmpty()
                ? QStringLiteral("Non è tuttavia possibile determinare il tipo di carta di credito.")
                : QStringLiteral("La carta di credito è del tipo ") + issuer + u'.');
}

const QString kIbanLength =
    QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
const QString kIbanValid = QStringLiteral("L'IBAN digitato è VALIDO.");
const QString kIbanWrong = QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!");

} // namespace

// Each test opens its own window. env is rebuilt in init, so message boxes recorded in
// env->hooks.messages and answers queued with env->answer never carry over between rows; cleanup
// hands env to verifyCleanEnd.
class TestCheckWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowShowsItsControls_data();
    void windowShowsItsControls();
    void typing_data();
    void typing();
    void enterLeadsToCheckButtonWhichChecks_data();
    void enterLeadsToCheckButtonWhichChecks();
    void verdicts_data();
    void verdicts();
    void closeButtonChecksNothing_data();
    void closeButtonChecksNothing();

private:
    std::unique_ptr<TestEnv> env;
};

void TestCheckWindows::init()
{
    env = std::make_unique<TestEnv>();
}

void TestCheckWindows::cleanup()
{
    verifyCleanEnd(env);
}

// Per window: caption with its leading blank, fixed client size, field name and typing limit, the
// sizes of the container panel and the logo, and the title line.
void TestCheckWindows::windowShowsItsControls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<QSize>("logo");
    QTest::addColumn<QString>("title");
    QTest::newRow("fiscal code") << "TfrmCodFisc"
                                 << " Controllo codice fiscale" << QSize(478, 254) << "txtCodFisc" << 16
                                 << QSize(453, 222) << QSize(421, 73)
                                 << "Immettere il codice fiscale e premere il pulsante di controllo.";
    QTest::newRow("VAT number") << "TfrmPartitaIva"
                                << " Controllo partita IVA" << QSize(480, 254) << "txtPartitaIva" << 11
                                << QSize(453, 222) << QSize(421, 73)
                                << "Immettere il numero di partita IVA e premere il pulsante di controllo.";
    QTest::newRow("payment card")
        << "TfrmCarta"
        << " Controllo carta di credito" << QSize(519, 254) << "txtNumero" << 30 << QSize(490, 222)
        << QSize(457, 73) << "Immettere il numero di carta di credito e premere il pulsante di controllo.";
    QTest::newRow("IBAN") << "TfrmIban"
                          << " Controllo IBAN" << QSize(608, 270) << "txtIban" << 27 << QSize(577, 238)
                          << QSize(545, 85) << "Immettere l'IBAN e premere il pulsante di controllo.";
}

void TestCheckWindows::windowShowsItsControls()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(QString, field);
    QFETCH(int, limit);
    QFETCH(QSize, panel);
    QFETCH(QSize, logo);
    QFETCH(QString, title);
    Opened w = openWindow(window);
    ModalForm *f = w.form.get();
    // Object names drop the class's leading T, so TfrmIban becomes frmIban.
    QCOMPARE(f->objectName(), window.mid(1));
    QCOMPARE(f->windowTitle(), caption);
    // Minimum and maximum both equal the client size, so the window cannot be resized.
    QCOMPARE(f->minimumSize(), client);
    QCOMPARE(f->maximumSize(), client);
    // With no close button in the title bar, only btnChiudi closes the window.
    QVERIFY(!(f->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(f->lblMemory()->isHidden());

    QCOMPARE(f->findChild<QWidget *>(QStringLiteral("panContainer"))->size(), panel);
    QVERIFY(f->findChild<QWidget *>(QStringLiteral("shpContainer")));
    QCOMPARE(f->findChild<QLabel *>(QStringLiteral("imgLogo"))->size(), logo);
    QCOMPARE(f->findChild<QLabel *>(QStringLiteral("lblTitolo"))->text(), title);
    // All four windows put the field and the check button in a strip named shpCodFisc, whatever
    // they check.
    QWidget *strip = f->findChild<QWidget *>(QStringLiteral("shpCodFisc"));
    QCOMPARE(w.field->objectName(), field);
    QCOMPARE(w.field->parentWidget(), strip);
    QCOMPARE(w.check->parentWidget(), strip);
    QCOMPARE(w.field->typingLimit(), limit);
    QCOMPARE(w.check->text(), QStringLiteral("Controlla"));
    QCOMPARE(w.close->text(), QStringLiteral("Chiudi"));
    QCOMPARE(w.check->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(w.close->cursor().shape(), Qt::PointingHandCursor);

    // Focus starts in the field, and Tab runs field, check button, close button.
    QCOMPARE(f->focusWidget(), w.field);
    QCOMPARE(nextTabStop(w.field), static_cast<QWidget *>(w.check));
    QCOMPARE(nextTabStop(w.check), static_cast<QWidget *>(w.close));
    f->hide();
}

void TestCheckWindows::typing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("initial"); // put in by the opener
    QTest::addColumn<QString>("typed");   // typed key by key
    QTest::addColumn<QTestEventList>("then");
    QTest::addColumn<QString>("shown");

    // Builds an event list of the given special keys first, then the text as single key clicks:
    // keys({Qt::Key_Home}, "xy") gives Home, x, y.
    auto keys = [](std::initializer_list<Qt::Key> special, const QString &after = {}) {
        QTestEventList list;
        for (Qt::Key key : special)
            list.addKeyClick(key);
        list.addKeyClicks(after);
        return list;
    };
    // An empty list, for rows where typing alone is the test.
    const QTestEventList none;

    // Fiscal code and IBAN: no filter, but blanks at the ends vanish and a-z become A-Z as one types.
    QTest::newRow("fiscal code: small letters and blanks") << "TfrmCodFisc"
                                                           << ""
                                                           << " rss mra" << none << "RSSMRA";
    QTest::newRow("fiscal code: accented letter kept")
        << "TfrmCodFisc"
        << "" << QStringLiteral("rssmrà") << none << QStringLiteral("RSSMRà");
    // Typing abc, Home, then xy gives XYABC. Changing case while typing leaves the caret where it
    // was, so the later letters land in front.
    QTest::newRow("fiscal code: caret stays while typing in front")
        << "TfrmCodFisc"
        << ""
        << "abc" << keys({Qt::Key_Home}, "xy") << "XYABC";
    // Seventeen characters typed, sixteen kept: the key past the limit is dropped, not an earlier
    // one.
    QTest::newRow("fiscal code: 17th character refused") << "TfrmCodFisc"
                                                         << ""
                                                         << "RSSMRA85T10A562SX" << none << "RSSMRA85T10A562S";
    QTest::newRow("IBAN: small letters, blanks vanish at the end") << "TfrmIban"
                                                                   << ""
                                                                   << "it60 x054" << none << "IT60X054";
    // it60, Left, blank gives IT6 0: only blanks at the ends vanish, not one typed between
    // characters.
    QTest::newRow("IBAN: blank typed inside stays") << "TfrmIban"
                                                    << ""
                                                    << "it60" << keys({Qt::Key_Left}, " ") << "IT6 0";
    QTest::newRow("IBAN: 28th character refused")
        << "TfrmIban"
        << ""
        << "IT60X05428111010000001234567" << none << "IT60X0542811101000000123456";

    // VAT number and card number: digits only; Backspace, Delete and the arrows still work.
    QTest::newRow("VAT: letters, blanks, signs refused") << "TfrmPartitaIva"
                                                         << ""
                                                         << "12a 3.4-+" << none << "1234";
    QTest::newRow("VAT: accented letter and euro refused") << "TfrmPartitaIva"
                                                           << "" << QStringLiteral("1à€2") << none << "12";
    QTest::newRow("VAT: Backspace") << "TfrmPartitaIva"
                                    << ""
                                    << "123" << keys({Qt::Key_Backspace}) << "12";
    // From 123, two Lefts put the caret after the 1 and Delete removes the 2, leaving 13.
    QTest::newRow("VAT: Left and Delete")
        << "TfrmPartitaIva"
        << ""
        << "123" << keys({Qt::Key_Left, Qt::Key_Left, Qt::Key_Delete}) << "13";
    QTest::newRow("VAT: Left then digit") << "TfrmPartitaIva"
                                          << ""
                                          << "13" << keys({Qt::Key_Left}, "2") << "123";
    // Home does not move the caret in these fields: 123, Home, 4 gives 1234, not 4123.
    QTest::newRow("VAT: Home refused") << "TfrmPartitaIva"
                                       << ""
                                       << "123" << keys({Qt::Key_Home}, "4") << "1234";
    QTest::newRow("VAT: 12th digit refused") << "TfrmPartitaIva"
                                             << ""
                                             << "007431101570" << none << "00743110157";
    QTest::newRow("card: blanks and dashes refused") << "TfrmCarta"
                                                     << ""
                                                     << "4111 1111-1111" << none << "411111111111";
    // 4567 and Backspace give 456; Left puts the caret before the 6, and Delete removes it,
    // leaving 45.
    QTest::newRow("card: Backspace and Delete")
        << "TfrmCarta"
        << ""
        << "4567" << keys({Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Delete}) << "45";
    QTest::newRow("card: 31st digit refused") << "TfrmCarta"
                                              << "" << QString(31, u'4') << none << QString(30, u'4');

    // A text longer than the field's limit, put in by the opener, is kept whole; it cannot grow, but
    // it can be shortened.
    QTest::newRow("opener's long VAT number cannot grow") << "TfrmPartitaIva"
                                                          << "1234567890123"
                                                          << "4" << none << "1234567890123";
    // Two Backspaces take the 13 digits to 11, the limit itself.
    QTest::newRow("opener's long VAT number can shrink")
        << "TfrmPartitaIva"
        << "1234567890123"
        << "" << keys({Qt::Key_Backspace, Qt::Key_Backspace}) << "12345678901";
    // The opener's 33 characters lose the final 6 to Backspace. At 32 they still exceed 27, so the
    // typed 7 is refused.
    QTest::newRow("opener's long IBAN shrinks, cannot grow back")
        << "TfrmIban"
        << "IT60 X054 2811 1010 0000 0123 456"
        << "" << keys({Qt::Key_Backspace}, "7") << "IT60 X054 2811 1010 0000 0123 45";
}

void TestCheckWindows::typing()
{
    QFETCH(QString, window);
    QFETCH(QString, initial);
    QFETCH(QString, typed);
    QFETCH(QTestEventList, then);
    QFETCH(QString, shown);
    Opened w = openWindow(window);
    // setFieldText puts the opener's text in without the key filter, as the long-number rows show;
    // most rows pass an empty string.
    w.form->setFieldText(initial);
    typeText(w.field, typed);
    // The extra keys reach the field after the typed text, with the caret where typing left it.
    then.simulate(w.field);
    QCOMPARE(w.field->text(), shown);
    // Typing never shows a message box and never moves focus out of the field.
    QVERIFY(env->hooks.messages.empty());
    QCOMPARE(w.form->focusWidget(), w.field);
    w.form->hide();
}

void TestCheckWindows::enterLeadsToCheckButtonWhichChecks_data()
{
    QTest::addColumn<QString>("window");
    // Key codes are stored as int and cast back to Qt::Key in the test; keypad Enter is tried only
    // on the fiscal code and VAT windows.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("message"); // what checking the empty field says
    QTest::newRow("fiscal code, Return") << "TfrmCodFisc" << int(Qt::Key_Return) << kCodFiscLength;
    QTest::newRow("fiscal code, keypad Enter") << "TfrmCodFisc" << int(Qt::Key_Enter) << kCodFiscLength;
    QTest::newRow("VAT, Return") << "TfrmPartitaIva" << int(Qt::Key_Return) << kVatLength;
    QTest::newRow("VAT, keypad Enter") << "TfrmPartitaIva" << int(Qt::Key_Enter) << kVatLength;
    QTest::newRow("card, Return") << "TfrmCarta" << int(Qt::Key_Return) << kCardEmpty;
    QTest::newRow("IBAN, Return") << "TfrmIban" << int(Qt::Key_Return) << kIbanLength;
}

void TestCheckWindows::enterLeadsToCheckButtonWhichChecks()
{
    QFETCH(QString, window);
    QFETCH(int, key);
    QFETCH(QString, message);
    Opened w = openWindow(window);
    // Enter in the field moves focus to the check button without checking: no message appears and
    // the field is still empty.
    QTest::keyClick(w.field, Qt::Key(key));
    QCOMPARE(w.form->focusWidget(), w.check);
    QVERIFY(env->hooks.messages.empty());
    QCOMPARE(w.field->text(), QString());

    // Queued before the key that brings up the message box.
    env->answer(QMessageBox::Ok);
    // The same key on the now-focused check button presses it.
    QTest::keyClick(w.check, Qt::Key(key));
    QCOMPARE(env->hooks.messages.size(), size_t(1));
    QCOMPARE(env->hooks.messages[0].text, message);
    // An empty field gets a length or empty verdict, so the window stays open and focus returns to
    // the field for a correction.
    QVERIFY(w.form->isVisible());
    QCOMPARE(w.form->focusWidget(), w.field);
    w.form->hide();
}

void TestCheckWindows::verdicts_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typed"); // typed by the user, or put in by the opener
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("closes");
    // Message kinds are stored as int to fit the int column and are compared as int.
    const int warning = int(MsgKind::Warning);
    const int information = int(MsgKind::Information);

    QTest::newRow("fiscal code valid, typed in small letters")
        << "TfrmCodFisc"
        << "rssmra85t10a562s" << true << information << kCodFiscValid << true;
    QTest::newRow("fiscal code valid, small letters from opener")
        << "TfrmCodFisc"
        << "rssmra85t10a562s" << false << information << kCodFiscValid << true;
    QTest::newRow("fiscal code omocodic")
        << "TfrmCodFisc"
        << "RSSMRA85T10A56NH" << false << information << kCodFiscValid << true;
    QTest::newRow("fiscal code wrong letter")
        << "TfrmCodFisc"
        << "RSSMRA85T10A562T" << true << warning << kCodFiscWrong << true;
    // Sixteen characters with a blank inside pass the length rule but fail the check.
    QTest::newRow("fiscal code inner blank")
        << "TfrmCodFisc"
        << "RSSMRA 5T10A562S" << false << warning << kCodFiscWrong << true;
    QTest::newRow("fiscal code accented letter")
        << "TfrmCodFisc" << QStringLiteral("RSSMRÀ85T10A562S") << false << warning << kCodFiscWrong << true;
    // A length verdict leaves the window open, while wrong and valid verdicts close it.
    QTest::newRow("fiscal code 15 characters")
        << "TfrmCodFisc"
        << "RSSMRA85T10A562" << true << warning << kCodFiscLength << false;
    QTest::newRow("fiscal code empty") << "TfrmCodFisc"
                                       << "" << false << warning << kCodFiscLength << false;

    QTest::newRow("VAT valid, Milano 1")
        << "TfrmPartitaIva"
        << "00743110157" << true << information << vatValidFrom("Milano 1") << true;
    QTest::newRow("VAT valid, Roma 1")
        << "TfrmPartitaIva"
        << "00000000588" << false << information << vatValidFrom("Roma 1") << true;
    // These rows name offices by the three digits before the check digit: 120 and 101 give the
    // same office, while 110 and 000 have no entry and give the bare valid message.
    QTest::newRow("VAT valid, 120 is Bologna 2")
        << "TfrmPartitaIva"
        << "00000001206" << false << information << vatValidFrom("Bologna 2") << true;
    QTest::newRow("VAT valid, 101 is Bologna 2")
        << "TfrmPartitaIva"
        << "00000001016" << false << information << vatValidFrom("Bologna 2") << true;
    QTest::newRow("VAT valid, Forlì")
        << "TfrmPartitaIva"
        << "00000000406" << false << information << vatValidFrom(QStringLiteral("Forlì")) << true;
    QTest::newRow("VAT valid, office 110 without entry")
        << "TfrmPartitaIva"
        << "00000001107" << false << information << kVatValid << true;
    QTest::newRow("VAT valid, office 000 without entry")
        << "TfrmPartitaIva"
        << "00000000000" << false << information << kVatValid << true;
    // One changed check digit turns a valid number wrong; a wrong verdict still closes the window.
    QTest::newRow("VAT wrong check digit") << "TfrmPartitaIva"
                                           << "00743110158" << true << warning << kVatWrong << true;
    QTest::newRow("VAT letter from opener") << "TfrmPartitaIva"
                                            << "0074311015A" << false << warning << kVatWrong << true;
    QTest::newRow("VAT 10 digits") << "TfrmPartitaIva"
                                   << "0074311015" << true << warning << kVatLength << false;
    QTest::newRow("VAT empty") << "TfrmPartitaIva"
                               << "" << false << warning << kVatLength << false;
    // A digits-only fiscal code of the contact comes here whole; its first eleven digits would pass.
    QTest::newRow("VAT 12 digits from opener") << "TfrmPartitaIva"
                                               << "007431101571" << false << warning << kVatLength << false;

    QTest::newRow("card Visa typed") << "TfrmCarta"
                                     << "4111111111111111" << true << information
                                     << cardValid("4111111111111111", "Visa") << true;
    // The check skips the opener's blanks, but the echoed number keeps them.
    QTest::newRow("card Visa in groups from opener")
        << "TfrmCarta"
        << "4111 1111 1111 1111" << false << information << cardValid("4111 1111 1111 1111", "Visa") << true;
    // Only the first 20 characters count toward the check, yet the message echoes the whole text.
    QTest::newRow("card digits past the 20th character ignored")
        << "TfrmCarta"
        << "4111 1111 1111 1111 999" << false << information << cardValid("4111 1111 1111 1111 999", "Visa")
        << true;
    QTest::newRow("card MasterCard") << "TfrmCarta"
                                     << "5555555555554444" << false << information
                                     << cardValid("5555555555554444", "MasterCard") << true;
    QTest::newRow("card Discover") << "TfrmCarta"
                                   << "6011111111111117" << false << information
                                   << cardValid("6011111111111117", "Discover") << true;
    QTest::newRow("card American Express") << "TfrmCarta"
                                           << "378282246310005" << false << information
                                           << cardValid("378282246310005", "American Express") << true;
    QTest::newRow("card Diners") << "TfrmCarta"
                                 << "30569309025904" << false << information
                                 << cardValid("30569309025904", "Diner's Club / Carte Blanche") << true;
    QTest::newRow("card JCB") << "TfrmCarta"
                              << "3530111333300000" << false << information
                              << cardValid("3530111333300000", "JCB") << true;
    // A number that passes the check but matches no known type gets the sentence for an empty
    // issuer.
    QTest::newRow("card valid 32, type unknown")
        << "TfrmCarta"
        << "32123456789017" << false << information << cardValid("32123456789017", "") << true;
    QTest::newRow("card valid 39, type unknown")
        << "TfrmCarta"
        << "39123456789010" << false << information << cardValid("39123456789010", "") << true;
    QTest::newRow("card valid, begins with 2")
        << "TfrmCarta"
        << "2223003122003222" << false << warning << kCardWrong << true;
    QTest::newRow("card wrong check digit") << "TfrmCarta"
                                            << "4111111111111112" << true << warning << kCardWrong << true;
    // Letters from the opener give the wrong verdict, not the empty one.
    QTest::newRow("card letters from opener") << "TfrmCarta"
                                              << "ABCD" << false << warning << kCardWrong << true;
    QTest::newRow("card empty") << "TfrmCarta"
                                << "" << false << warning << kCardEmpty << false;
    // Blanks alone count as empty, so the window stays open.
    QTest::newRow("card blanks only from opener") << "TfrmCarta"
                                                  << "   " << false << warning << kCardEmpty << false;

    QTest::newRow("IBAN Italian, typed in small letters")
        << "TfrmIban"
        << "it60x0542811101000000123456" << true << information << kIbanValid << true;
    QTest::newRow("IBAN Italian from opener")
        << "TfrmIban"
        << "IT60X0542811101000000123456" << false << information << kIbanValid << true;
    // Another country's IBAN of the same 27-character length is accepted.
    QTest::newRow("IBAN San Marino, same length")
        << "TfrmIban"
        << "SM86U0322509800000000270100" << false << information << kIbanValid << true;
    QTest::newRow("IBAN blank in front from opener")
        << "TfrmIban"
        << " IT60X0542811101000000123456" << false << information << kIbanValid << true;
    // Length counts the text as given, blanks included. These 22 characters plus 5 blanks make 27
    // and pass, while the same 22 without blanks further down get the length message.
    QTest::newRow("IBAN British in groups, 27 with blanks")
        << "TfrmIban"
        << "GB82 WEST 1234 5698 7654 32" << false << information << kIbanValid << true;
    // The word IBAN, in front or inside, is dropped before checking, as long as the whole text is
    // 27 long: "IBAN " plus 22 characters.
    QTest::newRow("IBAN label in front")
        << "TfrmIban"
        << "IBAN DE89370400440532013000" << false << information << kIbanValid << true;
    QTest::newRow("IBAN label inside")
        << "TfrmIban"
        << "GB82 WESTIBAN12345698765432" << false << information << kIbanValid << true;
    QTest::newRow("IBAN wrong digit")
        << "TfrmIban"
        << "IT60X0542811101000000123457" << true << warning << kIbanWrong << true;
    // A dash among 27 characters passes the length rule but fails the check.
    QTest::newRow("IBAN dash inside")
        << "TfrmIban"
        << "IT60X0542811101000000123-56" << true << warning << kIbanWrong << true;
    QTest::newRow("IBAN accented letter") << "TfrmIban" << QStringLiteral("IT60X0542811101000000123È56")
                                          << false << warning << kIbanWrong << true;
    QTest::newRow("IBAN British, 22 characters")
        << "TfrmIban"
        << "GB82WEST12345698765432" << true << warning << kIbanLength << false;
    // Grouped, the Italian IBAN is 33 characters, above 27, so it gets the length message.
    QTest::newRow("IBAN Italian in groups from opener")
        << "TfrmIban"
        << "IT60 X054 2811 1010 0000 0123 456" << false << warning << kIbanLength << false;
    QTest::newRow("IBAN empty") << "TfrmIban"
                                << "" << false << warning << kIbanLength << false;
}

// Puts the text in either by typing, where the key filter applies, or as the opener does. It then
// clicks the check button once and expects exactly one message box.
void TestCheckWindows::verdicts()
{
    QFETCH(QString, window);
    QFETCH(QString, text);
    QFETCH(bool, typed);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(bool, closes);
    Opened w = openWindow(window);
    if (typed)
        typeText(w.field, text);
    else
        w.form->setFieldText(text);
    const QString before = w.field->text();
    // Opener text arrives unchanged; typed text may differ, since small letters become capitals.
    QVERIFY(typed || before == text);

    env->answer(QMessageBox::Cancel); // the answer makes no difference
    QTest::mouseClick(w.check, Qt::LeftButton);
    QCOMPARE(env->hooks.messages.size(), size_t(1));
    QCOMPARE(int(env->hooks.messages[0].kind), kind);
    QCOMPARE(env->hooks.messages[0].text, message);
    // Every verdict box offers Ok and Cancel.
    QCOMPARE(env->hooks.messages[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // A closed window is hidden, so visibility tells closed from open.
    QCOMPARE(w.form->isVisible(), !closes);
    // Checking never rewrites the field, whatever the verdict.
    QCOMPARE(w.field->text(), before);
    if (!closes) {
        // A window left open hands focus back to the field; only it needs hiding here.
        QCOMPARE(w.form->focusWidget(), w.field);
        w.form->hide();
    }
}

void TestCheckWindows::closeButtonChecksNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("text");
    QTest::newRow("fiscal code") << "TfrmCodFisc"
                                 << "RSSMRA85T10A562S";
    QTest::newRow("VAT") << "TfrmPartitaIva"
                         << "00743110157";
    // An empty card field would warn if checked, but Chiudi closes without checking.
    QTest::newRow("card") << "TfrmCarta"
                          << "";
    QTest::newRow("IBAN") << "TfrmIban"
                          << "IT60";
}

// Chiudi hides the window and shows no message box, whatever the field holds.
void TestCheckWindows::closeButtonChecksNothing()
{
    QFETCH(QString, window);
    QFETCH(QString, text);
    Opened w = openWindow(window);
    w.form->setFieldText(text);
    QTest::mouseClick(w.close, Qt::LeftButton);
    QVERIFY(!w.form->isVisible());
    QVERIFY(env->hooks.messages.empty());
}

QTEST_MAIN(TestCheckWindows)
#include "tst_checkwindows.moc"
