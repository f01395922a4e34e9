// The publishing window, reached from the launcher: it finds the collections on a real server, keeps the
// settings in the folder and the password in the keyring, tests the connection and publishes; then every
// save on a card is published in the background, and a failure shows once in the card's status strip.
#include "access/TfrmAvvio.h"
#include "base/environment.h"
#include "contacts/TfrmClienti.h"
#include "davserver.h"
#include "publish/serverpassword.h"
#include "publish/serversettings.h"
#include "publishing/backgroundpublishing.h"
#include "storage/contactarchive.h"
#include "toolkit/picturebutton.h"
#include "windowtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The text of the box shown after the settings are saved; compared with lastMessage() once
// cmdSalva is clicked.
const QString kSaved =
    QStringLiteral("Le impostazioni sono state salvate: da ora ogni salvataggio nelle schede è "
                   "pubblicato anche sul server.");
} // namespace

// Each test starts the program afresh with an empty keyring, and ends only after background
// publishing has gone idle.
class TestPublishing : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowFindsTheCollectionsSavesAndPublishes();
    void savingACardPublishesItAndAFailureShowsOnce();

private:
    // The keyring that ServerPassword reads and writes during these tests. It is handed over once
    // in initTestCase and cleared before each test, so a password stored by one test is never seen
    // by the next.
    std::map<QString, QString> m_keyring;
};

void TestPublishing::initTestCase()
{
    // Without the local server's packages the whole test case is skipped rather than failed.
    if (!Radicale::installed())
        QSKIP("Debian's radicale and python3-caldav are needed (scripts/install-deps.sh)");
    // The map is a member of the test object, so it lives longer than every test that uses it.
    ServerPassword::setStoreForTests(&m_keyring);
}

void TestPublishing::init()
{
    // Cleared before openProgram, so the program starts with no password kept.
    m_keyring.clear();
    openProgram();
}

void TestPublishing::cleanup()
{
    // Waits for any publish still running in the background, so it ends before the program closes.
    w->publishing->waitForIdle();
    closeProgram();
}

void TestPublishing::windowFindsTheCollectionsSavesAndPublishes()
{
    // Each test starts its own server.
    Radicale server;
    QVERIFY(server.start());
    ContactRecord record;
    record.setValue(ContactRecord::Cliente, u"Rossi Mario"_qs);
    // One contact in the archive, so the later publish has one card to create: "Creati sul server:
    // 1" and one PUT.
    QVERIFY(ContactArchive().append(record).ok());
    showWindow(w->frmAvvio);

    bool acted = false;
    // The window opens modally from the launcher click, so its steps run in this hook, which
    // receives the dialog; `acted` shows afterwards that the hook ran to its end.
    env->hooks.modalActions.push_back([&](QDialog *window) {
        QCOMPARE(window->objectName(), u"frmPubblicazione"_qs);
        typeText(control<QLineEdit>(window, "txtServer"), server.root().toString());
        typeText(control<QLineEdit>(window, "txtUtente"), Radicale::user());
        // A wrong password first: the search must report the refusal in lblEsito.
        typeText(control<QLineEdit>(window, "txtPassword"), u"sbagliata"_qs);
        click(control<QPushButton>(window, "cmdCerca"));
        QVERIFY2(control<QLabel>(window, "lblEsito")
                     ->text()
                     .contains(u"non ha accettato il nome utente o la password"),
                 qPrintable(control<QLabel>(window, "lblEsito")->text()));

        // Cleared first, so the field holds only the right password.
        control<QLineEdit>(window, "txtPassword")->clear();
        typeText(control<QLineEdit>(window, "txtPassword"), Radicale::password());
        click(control<QPushButton>(window, "cmdCerca"));
        // The calendar combo keeps the URL as item data, while the address-book combo shows it
        // after the label "Rubrica — ".
        QCOMPARE(control<QComboBox>(window, "cboCalendario")->currentData().toString(),
                 server.calendar().toString());
        QCOMPARE(control<QComboBox>(window, "cboRubrica")->currentText(),
                 u"Rubrica — "_qs + server.addressBook().toString());
        // cmdProva tests the connection and reports success in lblEsito.
        click(control<QPushButton>(window, "cmdProva"));
        QCOMPARE(control<QLabel>(window, "lblEsito")->text(),
                 u"Connessione riuscita: il server risponde e accetta questo utente."_qs);

        // The answer is queued before the click, ready for the box the save shows.
        env->answer(QMessageBox::Ok);
        click(control<QPushButton>(window, "cmdSalva"));
        QCOMPARE(lastMessage(), kSaved);
        // The settings file holds the two collections and the user, with CRLF line ends, but no
        // password.
        QCOMPARE(env->readFile(ServerSettings::kFile),
                 (u"[Server]\r\nCalendario="_qs + server.calendar().toString() + u"\r\nRubrica="_qs +
                  server.addressBook().toString() + u"\r\nUtente=mario\r\n"_qs)
                     .toLatin1());
        // Only the right password reaches the keyring, as a single entry; the wrong one was never
        // saved.
        QCOMPARE(m_keyring.size(), std::size_t(1));
        QCOMPARE(m_keyring.begin()->second, Radicale::password());

        env->answer(QMessageBox::Ok);
        click(control<QPushButton>(window, "cmdPubblica"));
        // QTRY polls for up to 30 s, because publishing talks to the real server.
        QTRY_COMPARE_WITH_TIMEOUT(lastMessage(), u"Pubblicazione completata."_qs, 30000);
        QVERIFY(control<QLabel>(window, "lblEsito")->text().startsWith(u"Creati sul server: 1\n"));
        acted = true;
        // Closing the dialog lets the launcher click return.
        window->reject();
    });
    click(control<PictureButton>(w->frmAvvio, "imgPubblica"));
    QVERIFY(acted);
    // The one contact was sent as exactly one PUT.
    QCOMPARE(server.takeRequests("PUT").size(), 1);
}

void TestPublishing::savingACardPublishesItAndAFailureShowsOnce()
{
    Radicale server;
    QVERIFY(server.start());
    // Collections and user only: the password is kept separately, so the first save below has
    // none.
    const ServerSettings::Settings settings{server.calendar().toString(), server.addressBook().toString(),
                                            Radicale::user()};
    // Written straight into the program folder, without the publishing window.
    QVERIFY(ServerSettings::write(ProgramFolder::path(), settings).ok());
    TfrmClienti *card = w->frmClienti;
    showWindow(card);
    auto *status = control<QLabel>(card, "panInfo");
    // The strip's starting text; it is restored after each check, so each check sees only what the
    // last save wrote.
    const QString ready = status->text();

    // Replaces the name, answers the save box and saves, then waits for the background publish so
    // the strip shows its final result.
    const auto save = [&](const QString &name) {
        control<QLineEdit>(card, "txtCliente")->clear();
        QTest::keyClicks(control<QLineEdit>(card, "txtCliente"), name);
        env->answer(QMessageBox::Ok);
        click(control<PictureButton>(card, "cmdSalva"));
        w->publishing->waitForIdle();
    };
    // No password kept and none typed in this run: the card says where to give it, and nothing is sent.
    save(u"Rossi"_qs);
    QVERIFY2(
        status->text().startsWith(u"Pubblicazione non riuscita: la password del server non è conservata"),
        qPrintable(status->text()));
    // With no password nothing is sent.
    QCOMPARE(server.takeRequests("PUT").size(), 0);
    status->setText(ready);

    QString problem;
    // From here on the password is in the keyring map.
    QVERIFY(ServerPassword::store(settings, Radicale::password(), &problem));
    save(u"Rossi Mario"_qs);
    QCOMPARE(server.takeRequests("PUT").size(), 1);
    // The card did not exist on the server yet, so this first successful publish creates it.
    QVERIFY2(status->text().startsWith(u"Pubblicazione riuscita: 1 creati"), qPrintable(status->text()));
    status->setText(ready);

    // With the server down, the next save must fail with "non risponde".
    server.stop();
    save(u"Rossi Mario Luigi"_qs);
    QVERIFY2(status->text().startsWith(u"Pubblicazione non riuscita: Il server 127.0.0.1:"),
             qPrintable(status->text()));
    QVERIFY(status->text().contains(u"non risponde"));
    status->setText(ready);
    // The same failure a second time: the strip keeps the text restored above.
    save(u"Rossi Mario Luigi Carlo"_qs);
    QCOMPARE(status->text(), ready); // the same failure is not told again

    // Nothing was lost: the server back, the next save sends the change.
    QVERIFY(server.start());
    // The card was created by the earlier successful save, so this one counts 0 created and 1
    // updated.
    save(u"Rossi Mario Luigi Carlo Pio"_qs);
    QVERIFY2(status->text().startsWith(u"Pubblicazione riuscita: 0 creati, 1 aggiornati"),
             qPrintable(status->text()));
    QCOMPARE(server.takeRequests("PUT").size(), 1);
    // The card on the server carries the latest name in its fn field.
    QVERIFY(
        server.cards().first().toObject().value(u"fn").toString().startsWith(u"Rossi Mario Luigi Carlo Pio"));
}

QTEST_MAIN(TestPublishing)
#include "tst_publishing.moc"
