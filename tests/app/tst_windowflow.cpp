// The windows of the program, the way the user moves between them, and the access password.
#include "access/TfrmAvvio.h"
#include "access/TfrmCambiaPassword.h"
#include "access/TfrmPassword.h"
#include "agenda/TfrmAgenda.h"
#include "appointments/TfrmArchivio_Scadenze.h"
#include "appointments/TfrmCalendario.h"
#include "base/crypt.h"
#include "base/environment.h"
#include "base/inifile.h"
#include "contacts/TfrmClienti.h"
#include "fifoinplace.h"
#include "filesizelimit.h"
#include "shell/programwindows.h"
#include "summaries/TfrmMenuRiepCosti.h"
#include "testenv.h"
#include "toolkit/TfrmGuida.h"
#include "toolkit/passwordfield.h"
#include "toolkit/widgets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

using Services::SoundEvent;

class TestWindowFlow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowsCreatedInOrder_data();
    void windowsCreatedInOrder();
    void passwordWindowComesFirst();
    void login_data();
    void login();
    void damagedPasswordFileIsReportedNotTakenForWrongPassword_data();
    void damagedPasswordFileIsReportedNotTakenForWrongPassword();
    void changePassword_data();
    void changePassword();
    void changePasswordThenLoginInSmallLetters();
    void changePasswordWriteFailureKeepsOldPassword();
    void changePasswordEnterWalksTheFields();
    void changePasswordClosingReturnsToPasswordWindow();
    void launcherSwitches_data();
    void launcherSwitches();
    void cardFromAgendaClosesToLauncher();
    void leavingAgendaStopsTheAlert();
    void programEnds_data();
    void programEnds();
    void launcherOpensModalWindows();
    void archiveAccessErrorBox();
    void modalWindowCarriesItsTag();

private:
    void loginAsUser();
    // Clicks only what the user could reach: a hidden control fails the test, naming that control.
    void click(QWidget *control);
    // Finds a child of the given type and object name. A missing control ends the whole run with
    // qFatal, because every caller would dereference the result.
    template <class T> T *control(QWidget *window, const char *name)
    {
        T *c = window->findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("no control %s in %s", name, qPrintable(window->objectName()));
        return c;
    }

    std::unique_ptr<TestEnv> env;
    // The windows under test, made anew for each test by init and destroyed in cleanup.
    std::unique_ptr<ProgramWindows> w;
};

void TestWindowFlow::init()
{
    // Each test gets a fresh environment, and the initial password is installed before the windows
    // start so the login can read it.
    env = std::make_unique<TestEnv>();
    env->installInitialPassword();
    w = std::make_unique<ProgramWindows>();
    // After start only the password window is visible, as windowsCreatedInOrder checks for every
    // window.
    w->start();
}

void TestWindowFlow::cleanup()
{
    // The windows are reset inside the callback handed to verifyCleanEnd, not before the call.
    verifyCleanEnd(env, [this] { w.reset(); });
}

void TestWindowFlow::click(QWidget *control)
{
    QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
    QTest::mouseClick(control, Qt::LeftButton);
}

void TestWindowFlow::loginAsUser()
{
    // Typed in small letters while the stored initial password is GIRASOLEMARINO, so this also
    // relies on the login ignoring case.
    QTest::keyClicks(control<PasswordField>(w->frmPassword, "txtPassword"), QStringLiteral("girasolemarino"));
    QTest::keyClick(control<PasswordField>(w->frmPassword, "txtPassword"), Qt::Key_Return);
    QVERIFY(w->frmAvvio->isVisible());
}

void TestWindowFlow::windowsCreatedInOrder_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("fixed"); // fixed border without title-bar buttons
    // The client size shared by the resizable main windows.
    const QSize work(1016, 713);
    const struct
    {
        const char *name;
        const char *caption;
        QSize client;
        bool fixed;
    } rows[] = {
        {"frmPassword", " Orvella - Autenticazione", {388, 405}, true},
        {"frmAvvio", " Orvella", work, false},
        {"frmCambiaPassword", " Cambia password", {411, 418}, true},
        {"frmGuida", " Guida all'utilizzo del software", {670, 572}, true},
        {"frmInfo", " Informazioni su Orvella", {473, 579}, true},
        {"frmSplash", " Orvella - Crediti e riconoscimenti", {661, 467}, true},
        {"frmCodFisc", " Controllo codice fiscale", {478, 254}, true},
        {"frmPartitaIva", " Controllo partita IVA", {480, 254}, true},
        {"frmIban", " Controllo IBAN", {608, 270}, true},
        {"frmCarta", " Controllo carta di credito", {519, 254}, true},
        {"frmClienti", " Orvella - Anagrafica contatti", work, false},
        {"frmAllegaCartella", " Allega file", {634, 534}, true},
        {"frmRicontatta", " Riepilogo persone da ricontattare", {862, 560}, true},
        {"frmTrovaClienti", " Trova contatti in archivio", {862, 560}, true},
        {"frmExpClienti", " Esporta archivio contatti in Microsoft Excel", {862, 560}, true},
        {"frmAgenda", " Orvella - Agenda impegni", work, false},
        {"frmExpImminenti", " Appuntamenti imminenti", {862, 560}, true},
        {"frmExpGiornaliere", " Appuntamenti del giorno", {862, 560}, true},
        {"frmExpMensili", " Appuntamenti del mese", {862, 560}, true},
        {"frmArchivio_Scadenze", " Orvella - Archivio appuntamenti", work, false},
        {"frmCalendario", " Importazione data", {253, 294}, true},
        {"frmExpScadenzario", " Esportazione archivio appuntamenti", {862, 560}, true},
        {"frmConfermati", " Riepilogo impegni da assolvere", {862, 560}, true},
        {"frmScaduti", " Riepilogo impegni scaduti e non assolti", {862, 560}, true},
        {"frmAssolti", " Riepilogo impegni assolti", {862, 560}, true},
        {"frmTrovaScadenze", " Trova appuntamenti in archivio", {862, 560}, true},
        {"frmStampaScadenza", " Stampa scheda", {364, 287}, true},
        {"frmStartup", " Anteprima di stampa", {364, 287}, true},
        {"frmMenuRiepCosti", " Orvella - Riepiloghi appuntamenti", work, false},
        {"frmRiepCosti", " Orvella - Riepiloghi appuntamenti", work, false},
    };
    // index is the window's position in w->all(), so the rows must stay in the order the windows
    // are created.
    int index = 0;
    for (const auto &r : rows) {
        QTest::newRow(r.name) << index++ << QString::fromLatin1(r.name) << QString::fromUtf8(r.caption)
                              << r.client << r.fixed;
    }
}

void TestWindowFlow::windowsCreatedInOrder()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(bool, fixed);
    // The 30 rows match the 30 windows; frmCalendario, for example, is at index 20.
    QCOMPARE(w->all().size(), 30);
    QWidget *form = w->all().at(index);
    QCOMPARE(form->objectName(), name);
    // Each window's class is its object name with a leading T: frmPassword is a TfrmPassword.
    QCOMPARE(QString::fromLatin1(form->metaObject()->className()), u'T' + name);
    QCOMPARE(form->windowTitle(), caption);
    QVERIFY(form->isWindow());
    const Qt::WindowFlags flags = form->windowFlags();
    // A fixed window has equal minimum and maximum sizes, so it cannot be resized, and it has
    // neither a close box nor minimise and maximise buttons.
    if (fixed) {
        QCOMPARE(form->minimumSize(), client);
        QCOMPARE(form->maximumSize(), client);
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
    } else {
        // A resizable window either keeps the default title-bar buttons or, when its flags are
        // customised, must still include the close box.
        QVERIFY(!(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowCloseButtonHint));
        QCOMPARE(form->size(), client);
    }
    // Only the password window is visible after start.
    QCOMPARE(form->isVisible(), index == 0);
}

void TestWindowFlow::passwordWindowComesFirst()
{
    TfrmPassword *p = w->frmPassword;
    QCOMPARE(visibleTopLevels(), QStringList{QStringLiteral("frmPassword")});
    QCOMPARE(p->focusWidget(), control<PasswordField>(p, "txtPassword"));
    // OK is off while the field is empty.
    QVERIFY(!control<QPushButton>(p, "cmdOK")->isEnabled());
    QCOMPARE(control<PasswordField>(p, "txtPassword")->echoMode(), QLineEdit::Password);
    // Blanks alone still leave OK off: the field's content is judged without them.
    QTest::keyClicks(control<PasswordField>(p, "txtPassword"), QStringLiteral("   "));
    QVERIFY(!control<QPushButton>(p, "cmdOK")->isEnabled());
    // Enter with blanks only does nothing.
    QTest::keyClick(control<PasswordField>(p, "txtPassword"), Qt::Key_Return);
    // Enter on a blank field shows no message box at all.
    QVERIFY(env->hooks.messages.empty());
    QTest::keyClicks(control<PasswordField>(p, "txtPassword"), QStringLiteral("x"));
    QVERIFY(control<QPushButton>(p, "cmdOK")->isEnabled());
    // Backspace takes the field back to empty, and OK turns off again, so its state follows every
    // keystroke.
    QTest::keyClick(control<PasswordField>(p, "txtPassword"), Qt::Key_Backspace);
    QVERIFY(!control<QPushButton>(p, "cmdOK")->isEnabled());
    // Tab order: field, OK, Esci, Cambia password.
    QCOMPARE(nextTabStop(control<PasswordField>(p, "txtPassword")),
             static_cast<QWidget *>(control<QPushButton>(p, "cmdOK")));
    QCOMPARE(nextTabStop(control<QPushButton>(p, "cmdOK")),
             static_cast<QWidget *>(control<QAbstractButton>(p, "cmdEsci")));
    QCOMPARE(nextTabStop(control<QAbstractButton>(p, "cmdEsci")),
             static_cast<QWidget *>(control<QPushButton>(p, "btnCambiaPassword")));
}

void TestWindowFlow::login_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pressEnter");
    QTest::addColumn<bool>("opens");
    QTest::newRow("small letters, OK") << "girasolemarino" << false << true;
    // Case does not matter, and Enter in the field works like OK.
    QTest::newRow("mixed case, Enter") << "GiraSoleMARINO" << true << true;
    // Blanks around the password are ignored.
    QTest::newRow("blanks around") << "  girasolemarino " << true << true;
    QTest::newRow("wrong, OK") << "girasole" << false << false;
    // A blank inside the password makes it a different and wrong one.
    QTest::newRow("wrong, Enter") << "girasole marino" << true << false;
    // This row is told apart in login by its data tag: focus is moved to OK and Enter is pressed
    // there.
    QTest::newRow("Enter on the focused OK") << "Girasolemarino" << false << true;
}

void TestWindowFlow::login()
{
    QFETCH(QString, typed);
    QFETCH(bool, pressEnter);
    QFETCH(bool, opens);
    TfrmPassword *p = w->frmPassword;
    QTest::keyClicks(control<PasswordField>(p, "txtPassword"), typed);
    if (!opens)
        env->answer(QMessageBox::Ok);
    if (pressEnter) {
        QTest::keyClick(control<PasswordField>(p, "txtPassword"), Qt::Key_Return);
    } else if (QTest::currentDataTag() == QByteArray("Enter on the focused OK")) {
        control<QPushButton>(p, "cmdOK")->setFocus();
        QTest::keyClick(control<QPushButton>(p, "cmdOK"), Qt::Key_Return);
    } else {
        click(control<QPushButton>(p, "cmdOK"));
    }
    if (opens) {
        QCOMPARE(visibleTopLevels(), QStringList{QStringLiteral("frmAvvio")});
        // The launcher opens maximised.
        QVERIFY(w->frmAvvio->isMaximized());
        QVERIFY(env->hooks.messages.empty());
        w->frmAvvio->hide();
    } else {
        QCOMPARE(env->hooks.messages.size(), size_t(1));
        QCOMPARE(env->hooks.messages[0].kind, MsgKind::Plain);
        QCOMPARE(env->hooks.messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(env->hooks.messages[0].text, QStringLiteral("Attenzione: password errata."));
        QCOMPARE(visibleTopLevels(), QStringList{QStringLiteral("frmPassword")});
        // After a wrong password the field is emptied and keeps the focus for a new try.
        QCOMPARE(control<PasswordField>(p, "txtPassword")->text(), QString());
        QCOMPARE(p->focusWidget(), control<PasswordField>(p, "txtPassword"));
        p->hide();
    }
}

void TestWindowFlow::damagedPasswordFileIsReportedNotTakenForWrongPassword_data()
{
    // "-": no file, "dir": a folder in its place, "fifo": a FIFO in its place
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("changing"); // through the change of password rather than the login
    // Each kind of damage is tried twice, once at login and once in the change of password.
    const std::pair<const char *, QByteArray> damages[] = {
        {"missing", "-"},
        {"empty", ""},
        {"no section", "Valore=612D4ACFC4CB06E185D916682526\r\n"},
        {"no key", "[Accesso]\r\nAltro=612D4ACFC4CB06E185D916682526\r\n"},
        {"value not hexadecimal", "[Accesso]\r\nValore=612D4ACFC4CB06E185D9166825ZZ\r\n"},
        {"a folder in its place", "dir"},
        {"a FIFO in its place", "fifo"},
    };
    for (const auto &[name, content] : damages) {
        // addRow formats the row name, for example "login, missing".
        QTest::addRow("login, %s", name) << content << false;
        QTest::addRow("change, %s", name) << content << true;
    }
}

void TestWindowFlow::damagedPasswordFileIsReportedNotTakenForWrongPassword()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, changing);
    // The password file is removed first, so each row builds its own damage from nothing.
    const QString file = env->file(Files::kPassword);
    QFile::remove(file);
    std::unique_ptr<FifoInPlace> fifo;
    if (content == "dir") {
        // A folder with the password file's name takes the file's place.
        QVERIFY(QDir(env->folder()).mkdir(Files::kPassword));
    } else if (content == "fifo") {
        fifo = std::make_unique<FifoInPlace>(file);
        QVERIFY(fifo->ok());
    } else if (content != "-") {
        env->writeFile(Files::kPassword, content);
    }

    env->answer(QMessageBox::Ok);
    QWidget *stays = nullptr;
    if (!changing) {
        TfrmPassword *p = w->frmPassword;
        QTest::keyClicks(control<PasswordField>(p, "txtPassword"), QStringLiteral("girasolemarino"));
        click(control<QPushButton>(p, "cmdOK"));
        // Unlike a wrong password, a damaged file leaves the typed text in the field.
        QCOMPARE(control<PasswordField>(p, "txtPassword")->text(), QStringLiteral("girasolemarino"));
        stays = p;
    } else {
        click(control<QPushButton>(w->frmPassword, "btnCambiaPassword"));
        TfrmCambiaPassword *c = w->frmCambiaPassword;
        QTest::keyClicks(control<PasswordField>(c, "txtPasswordOld"), QStringLiteral("girasolemarino"));
        QTest::keyClicks(control<PasswordField>(c, "txtPasswordNew"), QStringLiteral("lavanda"));
        QTest::keyClicks(control<PasswordField>(c, "txtConferma"), QStringLiteral("lavanda"));
        click(control<QPushButton>(c, "cmdOK"));
        // The old-password field keeps its text too: the fault is the file's, not the user's.
        QCOMPARE(control<PasswordField>(c, "txtPasswordOld")->text(), QStringLiteral("girasolemarino"));
        stays = c;
    }
    // Exactly one plain message, whatever the damage.
    QCOMPARE(env->hooks.messages.size(), size_t(1));
    QCOMPARE(env->hooks.messages[0].kind, MsgKind::Plain);
    // A value that is there but damaged keeps the windows' own reading and change errors.
    const QString expected =
        content.contains("ZZ")
            ? (changing
                   ? QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica "
                                    "della password. Si consiglia di reinstallare il software.")
                   : QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                                    "della password. Si consiglia di reinstallare il software."))
            : QStringLiteral(
                  "Attenzione: il file della password (unins000.dll) manca o non è leggibile nella "
                  "cartella del programma. Non è possibile accedere: ripristinare il file da una copia "
                  "di sicurezza oppure reinstallare il programma.");
    QCOMPARE(env->hooks.messages[0].text, expected);
    // The window in use stays open, and the launcher never appears.
    QVERIFY(stays->isVisible());
    QVERIFY(!w->frmAvvio->isVisible());
    // Nothing was made or changed in the file's place.
    if (content == "-") {
        QVERIFY(!QFileInfo::exists(file));
    } else if (content == "dir") {
        QVERIFY(QFileInfo(file).isDir());
    } else if (content == "fifo") {
        // Refused at once: the window never waited on it for a writer.
        QVERIFY(!fifo->blockedSomeone());
        QVERIFY(fifo->stillInPlace());
    } else {
        // The damaged bytes are left exactly as they were.
        QCOMPARE(env->readFile(Files::kPassword), content);
    }
    stays->hide();
}

void TestWindowFlow::changePassword_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");  // field with the focus afterwards; empty when the window closed
    QTest::addColumn<QString>("stored"); // the password file then unscrambles to this
    // What the installed password file unscrambles to; every refused row must leave it unchanged.
    const QString initial = QStringLiteral("GIRASOLEMARINO");
    QTest::newRow("wrong old password") << "girasole"
                                        << "nuova"
                                        << "nuova"
                                        << "Attenzione: vecchia password errata."
                                        << "txtPasswordOld" << initial;
    // The confirmation is compared with its case, although the login ignores case.
    QTest::newRow("confirmation differs in case")
        << "girasolemarino"
        << "Nuova"
        << "nuova"
        << QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. E' necessario "
                          "reinserire entrambi i valori.")
        << "txtPasswordNew" << initial;
    // 256 characters is one over the limit that Password::checkNew applies.
    QTest::newRow("longer than 255")
        << "girasolemarino" << QString(256, u'x') << QString(256, u'x')
        << QStringLiteral("Attenzione: la nuova password non può superare i 255 caratteri. E' necessario "
                          "reinserire entrambi i valori.")
        << "txtPasswordNew" << initial;
    // € lies outside Latin-1, so the password is refused even though à is allowed.
    QTest::newRow("outside latin-1")
        << "girasolemarino" << QStringLiteral("città€") << QStringLiteral("città€")
        << QStringLiteral(
               "Attenzione: la nuova password contiene caratteri non ammessi (sono ammessi lettere, "
               "anche accentate, cifre e simboli dell'alfabeto latino). E' necessario reinserire "
               "entrambi i valori.")
        << "txtPasswordNew" << initial;
    // The old password matches despite blanks and mixed case. " Città 2027 " and "Città 2027"
    // match once trimmed, and storage capitalises plain letters only, giving "CITTà 2027".
    QTest::newRow("changed") << " GIRASOLEmarino " << QStringLiteral(" Città 2027 ")
                             << QStringLiteral("Città 2027")
                             << "Modifica della password completata con successo."
                             << "" << QStringLiteral("CITTà 2027");
}

void TestWindowFlow::changePassword()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, stored);

    click(control<QPushButton>(w->frmPassword, "btnCambiaPassword"));
    TfrmCambiaPassword *c = w->frmCambiaPassword;
    QCOMPARE(visibleTopLevels(), QStringList{QStringLiteral("frmCambiaPassword")});
    QCOMPARE(c->focusWidget(), control<PasswordField>(c, "txtPasswordOld"));
    QVERIFY(!control<QPushButton>(c, "cmdOK")->isEnabled());
    typeText(control<PasswordField>(c, "txtPasswordOld"), oldPassword);
    typeText(control<PasswordField>(c, "txtPasswordNew"), newPassword);
    // OK stays off until all three fields have text.
    QVERIFY(!control<QPushButton>(c, "cmdOK")->isEnabled());
    typeText(control<PasswordField>(c, "txtConferma"), confirmation);
    QVERIFY(control<QPushButton>(c, "cmdOK")->isEnabled());

    env->answer(QMessageBox::Ok);
    click(control<QPushButton>(c, "cmdOK"));
    QCOMPARE(env->hooks.messages.size(), size_t(1));
    QCOMPARE(env->hooks.messages[0].kind, MsgKind::Plain);
    QCOMPARE(env->hooks.messages[0].text, message);
    // An empty focus means the change succeeded and closed its window, leaving the password window
    // focused on its field.
    if (focus.isEmpty()) {
        QCOMPARE(visibleTopLevels(), QStringList{QStringLiteral("frmPassword")});
        QCOMPARE(w->frmPassword->focusWidget(), control<PasswordField>(w->frmPassword, "txtPassword"));
        w->frmPassword->hide();
    } else {
        QVERIFY(c->isVisible());
        QCOMPARE(c->focusWidget()->objectName(), focus);
        // The refused field(s) are emptied, the others keep what was typed.
        if (focus == QStringLiteral("txtPasswordOld")) {
            QCOMPARE(control<PasswordField>(c, "txtPasswordOld")->text(), QString());
            QCOMPARE(control<PasswordField>(c, "txtPasswordNew")->text(), newPassword);
        } else {
            QCOMPARE(control<PasswordField>(c, "txtPasswordOld")->text(), oldPassword);
            QCOMPARE(control<PasswordField>(c, "txtPasswordNew")->text(), QString());
            QCOMPARE(control<PasswordField>(c, "txtConferma")->text(), QString());
        }
        // A refused field is empty again, so OK is off once more.
        QVERIFY(!control<QPushButton>(c, "cmdOK")->isEnabled());
        c->hide();
    }
    // The file is read back directly: the refused rows must still hold the initial password.
    const StorageResult<QString> value =
        IniFile::readValue(env->file(Files::kPassword), QStringLiteral("Accesso"), QStringLiteral("Valore"));
    QCOMPARE(Crypt::Unscramble(value.value()).value_or(QString()), stored);
}

void TestWindowFlow::changePasswordThenLoginInSmallLetters()
{
    click(control<QPushButton>(w->frmPassword, "btnCambiaPassword"));
    TfrmCambiaPassword *c = w->frmCambiaPassword;
    QTest::keyClicks(control<PasswordField>(c, "txtPasswordOld"), QStringLiteral("girasolemarino"));
    QTest::keyClicks(control<PasswordField>(c, "txtPasswordNew"), QStringLiteral("Lavanda"));
    QTest::keyClicks(control<PasswordField>(c, "txtConferma"), QStringLiteral("Lavanda"));
    // Two answers are queued: one for the success message and one for the wrong-password message
    // that follows.
    env->answer(QMessageBox::Ok, 2);
    click(control<QPushButton>(c, "cmdOK"));
    QTest::keyClicks(control<PasswordField>(w->frmPassword, "txtPassword"), QStringLiteral("girasolemarino"));
    click(control<QPushButton>(w->frmPassword, "cmdOK"));
    // After the change, the old password is refused.
    QCOMPARE(env->hooks.messages.back().text, QStringLiteral("Attenzione: password errata."));
    // The new password was set as "Lavanda" and is typed in small letters here, and it still opens
    // the launcher.
    QTest::keyClicks(control<PasswordField>(w->frmPassword, "txtPassword"), QStringLiteral("lavanda"));
    click(control<QPushButton>(w->frmPassword, "cmdOK"));
    QVERIFY(w->frmAvvio->isVisible());
    w->frmAvvio->hide();
}

void TestWindowFlow::changePasswordWriteFailureKeepsOldPassword()
{
    const QByteArray before = env->readFile(Files::kPassword);
    click(control<QPushButton>(w->frmPassword, "btnCambiaPassword"));
    TfrmCambiaPassword *c = w->frmCambiaPassword;
    QTest::keyClicks(control<PasswordField>(c, "txtPasswordOld"), QStringLiteral("girasolemarino"));
    QTest::keyClicks(control<PasswordField>(c, "txtPasswordNew"), QStringLiteral("lavanda"));
    QTest::keyClicks(control<PasswordField>(c, "txtConferma"), QStringLiteral("lavanda"));
    env->answer(QMessageBox::Ok);
    {
        // During the click, the file cannot grow beyond 8 bytes, so writing the new password
        // fails. The braces lift the limit before the checks.
        const FileSizeLimit limit(8);
        QVERIFY(limit.ok());
        click(control<QPushButton>(c, "cmdOK"));
    }
    QCOMPARE(env->hooks.messages.size(), size_t(1));
    QCOMPARE(env->hooks.messages[0].text,
             QStringLiteral(
                 "Attenzione: si è verificato un errore durante la procedura di modifica della password. "
                 "Si consiglia di reinstallare il software."));
    QVERIFY(c->isVisible());
    // The new password stays in its field after the failed write.
    QCOMPARE(control<PasswordField>(c, "txtPasswordNew")->text(), QStringLiteral("lavanda"));
    // The password file keeps its bytes from before the attempt.
    QCOMPARE(env->readFile(Files::kPassword), before);
    c->hide();
}

void TestWindowFlow::changePasswordEnterWalksTheFields()
{
    click(control<QPushButton>(w->frmPassword, "btnCambiaPassword"));
    TfrmCambiaPassword *c = w->frmCambiaPassword;
    QTest::keyClicks(control<PasswordField>(c, "txtPasswordOld"), QStringLiteral("girasolemarino"));
    // Return in one field moves the focus to the next field.
    QTest::keyClick(control<PasswordField>(c, "txtPasswordOld"), Qt::Key_Return);
    QCOMPARE(c->focusWidget(), control<PasswordField>(c, "txtPasswordNew"));
    QTest::keyClicks(control<PasswordField>(c, "txtPasswordNew"), QStringLiteral("a"));
    // Key_Enter, the keypad key, works like Return.
    QTest::keyClick(control<PasswordField>(c, "txtPasswordNew"), Qt::Key_Enter);
    QCOMPARE(c->focusWidget(), control<PasswordField>(c, "txtConferma"));
    QTest::keyClicks(control<PasswordField>(c, "txtConferma"), QStringLiteral("a"));
    QVERIFY(control<QPushButton>(c, "cmdOK")->isEnabled());
    // From the confirmation field, the focus wraps back to the first field.
    QTest::keyClick(control<PasswordField>(c, "txtConferma"), Qt::Key_Return);
    QCOMPARE(c->focusWidget(), control<PasswordField>(c, "txtPasswordOld"));
    // Enter never performs OK.
    QVERIFY(env->hooks.messages.empty());
    QVERIFY(c->isVisible());
    c->hide();
}

void TestWindowFlow::changePasswordClosingReturnsToPasswordWindow()
{
    TfrmPassword *p = w->frmPassword;
    QTest::keyClicks(control<PasswordField>(p, "txtPassword"), QStringLiteral("qualcosa"));
    // The label is set so the test can see that going back to the password window clears it.
    p->lblMemory()->setText(QStringLiteral("etichetta"));
    click(control<QPushButton>(p, "btnCambiaPassword"));
    TfrmCambiaPassword *c = w->frmCambiaPassword;
    QTest::keyClicks(control<PasswordField>(c, "txtPasswordOld"), QStringLiteral("abc"));
    click(control<QAbstractButton>(c, "cmdEsci"));
    QCOMPARE(visibleTopLevels(), QStringList{QStringLiteral("frmPassword")});
    // Coming back from the change window empties the password field and the label.
    QCOMPARE(control<PasswordField>(p, "txtPassword")->text(), QString());
    QCOMPARE(p->lblMemory()->text(), QString());
    QCOMPARE(p->focusWidget(), control<PasswordField>(p, "txtPassword"));
    QVERIFY(env->hooks.messages.empty());
    // Shown again, the change window starts empty.
    click(control<QPushButton>(p, "btnCambiaPassword"));
    QCOMPARE(control<PasswordField>(c, "txtPasswordOld")->text(), QString());
    QCOMPARE(c->focusWidget(), control<PasswordField>(c, "txtPasswordOld"));
    click(control<QAbstractButton>(c, "cmdEsci"));
    p->hide();
}

void TestWindowFlow::launcherSwitches_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("exitControl"); // empty: the close box
    // Each module is reached three ways, through its img, btn and app entries. An empty exit
    // closes the window through its close box.
    const char *rows[][3] = {
        {"imgContatti", "frmClienti", "cmdEsci"},
        {"btnContatti", "frmClienti", ""},
        {"appContatti", "frmClienti", "cmdEsci"},
        {"imgAgenda", "frmAgenda", "imgEsci"},
        {"btnAgenda", "frmAgenda", ""},
        {"appAgenda", "frmAgenda", "imgEsci"},
        {"imgRiepiloghi", "frmMenuRiepCosti", "btnEsci"},
        {"btnRiepiloghi", "frmMenuRiepCosti", ""},
        {"appRiepiloghi", "frmMenuRiepCosti", "btnEsci"},
    };
    for (const auto &r : rows) {
        // Row names read like "imgContatti cmdEsci" or "btnContatti close box".
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(
            QLatin1String(r[0]), r[2][0] ? QLatin1String(r[2]) : QLatin1String("close box"))))
            << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]) << QString::fromLatin1(r[2]);
    }
}

void TestWindowFlow::launcherSwitches()
{
    QFETCH(QString, entry);
    QFETCH(QString, target);
    QFETCH(QString, exitControl);
    loginAsUser();
    // Twice in one run: every switch goes the same way.
    for (int round = 0; round < 2; ++round) {
        click(w->frmAvvio->findChild<QWidget *>(entry));
        QCOMPARE(visibleTopLevels(), QStringList{target});
        // The target window is found among the top-level windows by its name, with the first one
        // as a start value.
        QWidget *work = QApplication::topLevelWidgets().at(0);
        for (QWidget *t : QApplication::topLevelWidgets()) {
            if (t->objectName() == target)
                work = t;
        }
        QVERIFY(work->isMaximized());
        // close() must return true, meaning the window accepted being closed.
        if (exitControl.isEmpty())
            QVERIFY(work->close());
        else if (auto *button = qobject_cast<QPushButton *>(work->findChild<QWidget *>(exitControl)))
            click(button);
        else
            click(work->findChild<QWidget *>(exitControl));
        QCOMPARE(visibleTopLevels(), QStringList{QStringLiteral("frmAvvio")});
    }
    // Switching between modules never asks the program to end.
    QCOMPARE(env->hooks.endRequests, 0);
    w->frmAvvio->hide();
}

void TestWindowFlow::cardFromAgendaClosesToLauncher()
{
    loginAsUser();
    click(control<PictureButton>(w->frmAvvio, "imgAgenda"));
    // The appointment card is opened from the agenda, yet its exit leads back to the launcher, not
    // to the agenda.
    click(control<PictureButton>(w->frmAgenda, "btnArchivio"));
    QCOMPARE(visibleTopLevels(), QStringList{QStringLiteral("frmArchivio_Scadenze")});
    QVERIFY(w->frmArchivio_Scadenze->isMaximized());
    click(control<QAbstractButton>(w->frmArchivio_Scadenze, "cmdEsci"));
    QCOMPARE(visibleTopLevels(), QStringList{QStringLiteral("frmAvvio")});

    click(control<PictureButton>(w->frmAvvio, "appAgenda"));
    // The other pair of entries, into the agenda and then into the archive, leads the same way.
    click(control<PictureButton>(w->frmAgenda, "appApriArchivio"));
    QCOMPARE(visibleTopLevels(), QStringList{QStringLiteral("frmArchivio_Scadenze")});
    QVERIFY(w->frmArchivio_Scadenze->close());
    QCOMPARE(visibleTopLevels(), QStringList{QStringLiteral("frmAvvio")});
    w->frmAvvio->hide();
}

void TestWindowFlow::leavingAgendaStopsTheAlert()
{
    // A sound file whose content is just the bytes "ID3".
    env->writeFile(Files::kAlertSound, "ID3");
    loginAsUser();
    click(control<PictureButton>(w->frmAvvio, "imgAgenda"));
    AlertSound::load(env->file(Files::kAlertSound));
    AlertSound::play();
    // Emptied after play, so only the sound events that follow are counted.
    env->hooks.sounds.clear();
    // Going to the appointment card does not stop it; leaving the agenda does.
    click(control<PictureButton>(w->frmAgenda, "btnArchivio"));
    QVERIFY(env->hooks.sounds.empty());
    click(control<QAbstractButton>(w->frmArchivio_Scadenze, "cmdEsci"));
    click(control<PictureButton>(w->frmAvvio, "imgAgenda"));
    click(control<PictureButton>(w->frmAgenda, "imgEsci"));
    // Leaving the agenda gives exactly one event, and it is a Stop.
    QCOMPARE(env->hooks.sounds.size(), size_t(1));
    QCOMPARE(env->hooks.sounds[0].kind, SoundEvent::Stop);
    w->frmAvvio->hide();
}

void TestWindowFlow::programEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("password window Esci") << "cmdEsci";
    QTest::newRow("launcher exit picture") << "imgEsci";
    QTest::newRow("launcher close box") << "close";
}

void TestWindowFlow::programEnds()
{
    QFETCH(QString, how);
    if (how == QStringLiteral("cmdEsci")) {
        // Esci on the password window ends the program without any login.
        click(control<QAbstractButton>(w->frmPassword, "cmdEsci"));
        w->frmPassword->hide();
    } else {
        loginAsUser();
        if (how == QStringLiteral("imgEsci"))
            click(control<PictureButton>(w->frmAvvio, "imgEsci"));
        else
            w->frmAvvio->close();
        w->frmAvvio->hide();
    }
    // Each way of leaving asks for exactly one end, with no message box.
    QCOMPARE(env->hooks.endRequests, 1);
    QVERIFY(env->hooks.messages.empty());
}

void TestWindowFlow::launcherOpensModalWindows()
{
    loginAsUser();
    QString title;
    // Builds a modal action that clicks the named push button of the dialog.
    auto closeWith = [](const char *button) {
        return [button](QDialog *d) {
            QTest::mouseClick(d->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
        };
    };
    // Each modal action is queued before the click that opens its window; both of these windows
    // are closed by reject.
    env->hooks.modalActions.push_back([](QDialog *d) { d->reject(); });
    click(control<PictureButton>(w->frmAvvio, "imgInfo"));
    env->hooks.modalActions.push_back([](QDialog *d) { d->reject(); });
    click(control<PictureButton>(w->frmAvvio, "imgCopyright"));
    // Inside the guide, the action checks that the dialog is the active modal widget and reads its
    // title. It clicks the PDF picture, which hands the manual to the shell, then closes the
    // guide.
    env->hooks.modalActions.push_back([&](QDialog *d) {
        QVERIFY(QApplication::activeModalWidget() == d);
        title = d->findChild<QLabel *>(QStringLiteral("lblTitolo"))->text();
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("imgPDF")), Qt::LeftButton);
        closeWith("btnChiudi")(d);
    });
    click(control<PictureButton>(w->frmAvvio, "imgGuida"));
    // The site entry opens no window; it only hands its address to the shell.
    click(control<PictureButton>(w->frmAvvio, "imgSito"));

    QCOMPARE(env->hooks.modalOpened, (QStringList{QStringLiteral("frmInfo"), QStringLiteral("frmSplash"),
                                                  QStringLiteral("frmGuida")}));
    QCOMPARE(title, QStringLiteral("Uno sguardo a Orvella."));
    // The manual's path is handed over in quotes, and the site address without them.
    QCOMPARE(env->hooks.shellTargets, (QStringList{u'"' + env->file(Files::kManual) + u'"',
                                                   QStringLiteral("https://www.orvella.it")}));
    // The modal windows are destroyed when they close.
    QVERIFY(!w->frmAvvio->findChild<TfrmGuida *>());
    QCOMPARE(visibleTopLevels(), QStringList{QStringLiteral("frmAvvio")});
    w->frmAvvio->hide();
}

void TestWindowFlow::archiveAccessErrorBox()
{
    // Cancel is the answer, so the box must offer it alongside Ok.
    env->answer(QMessageBox::Cancel);
    showArchiveFailure(w->frmPassword, StorageError::CannotOpen);
    QCOMPARE(env->hooks.messages.size(), size_t(1));
    QCOMPARE(env->hooks.messages[0].kind, MsgKind::Error);
    QCOMPARE(env->hooks.messages[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // Compared as UTF-8 bytes so that the exact "\n\r\n\r" sequence between the two sentences is
    // checked.
    QCOMPARE(env->hooks.messages[0].text.toUtf8(),
             QByteArray("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di "
                        "possedere i privilegi di scrittura nella cartella di installazione del programma."));
    w->frmPassword->hide();
}

void TestWindowFlow::modalWindowCarriesItsTag()
{
    QString seenTag;
    bool wasModal = false;
    // Reads the tag label and the dialog's modal state while it is open, then rejects it.
    env->hooks.modalActions.push_back([&](QDialog *d) {
        seenTag = d->findChild<QLabel *>(QStringLiteral("lblMemory"))->text();
        wasModal = d->isModal() && QApplication::activeModalWidget() == d;
        d->reject();
    });
    QPointer<TfrmCalendario> opened;
    // Tag::Data appears as "data" in the dialog's lblMemory label, and the callback keeps a
    // guarded pointer to the window.
    openModal<TfrmCalendario>(w->frmPassword, Tag::Data, [&](TfrmCalendario *form) { opened = form; });
    QCOMPARE(seenTag, QStringLiteral("data"));
    QVERIFY(wasModal);
    QVERIFY(opened.isNull()); // destroyed once closed
    // The instance created at start is a different one and was never shown.
    QVERIFY(w->all().at(20)->objectName() == QStringLiteral("frmCalendario"));
    // Index 20 is frmCalendario in the creation order listed in windowsCreatedInOrder.
    QVERIFY(!w->all().at(20)->isVisible());
    w->frmPassword->hide();
}

QTEST_MAIN(TestWindowFlow)
#include "tst_windowflow.moc"
