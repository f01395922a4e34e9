// The contact card driven as a user would: typing, key presses, clicks; checked against what the
// controls, the boxes and the windows opened show, and the bytes in the archive.
#include "base/environment.h"
#include "base/shelltarget.h"
#include "contacts/TfrmClienti.h"
#include "contacts/TfrmRicontatta.h"
#include "contacts/TfrmTrovaClienti.h"
#include "listwindow.h"
#include "shell/programwindows.h"
#include "storage/contactarchive.h"
#include "testenv.h"
#include "toolkit/hints.h"
#include "toolkit/widgets.h"
#include "windowtest.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTestEventList>

#include <memory>

namespace {
using C = ContactRecord;

// A navigation button on an empty archive shows this information box.
const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
// Shown when a new card is appended at the end; kUpdated is shown when an existing card is
// rewritten in place.
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kUpdated =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
// A warning; a card cannot be saved without a name.
const QString kNoName =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del contatto.");

// Builds card n: the name, e-mail, zone and first attachment carry n, so a test can tell which
// card is on screen. Slot 2 and slot 3's file are left empty, and the recontact flag is the text
// given, No by default.
ContactRecord sample(int n, const QString &recontact = QStringLiteral("No"))
{
    C r;
    r.setValue(C::Cliente, QStringLiteral("Contatto %1").arg(n));
    r.setValue(C::ProvRes, QStringLiteral("RM"));
    r.setValue(C::Email, QStringLiteral("contatto%1@example.it").arg(n));
    r.setValue(C::CodFisc, QStringLiteral("RSSMRA80A01H501U"));
    r.setValue(C::Zona, QStringLiteral("Zona %1").arg(n));
    r.setValue(C::Questioni, QStringLiteral("Preventivo"));
    // The flag is stored as text; the tests pass Sì for a ticked box.
    r.setValue(C::Ricontatta, recontact);
    r.setValue(C::File01, QStringLiteral("contratto%1.pdf").arg(n));
    r.setValue(C::Desc01, QStringLiteral("Contratto"));
    r.setValue(C::Desc03, QStringLiteral("Foto da allegare"));
    return r;
}

// The 29 text fields in the order of the Enter key.
const QStringList kFieldOrder = {
    "txtCliente",      "txtDataNasc",   "txtComuneNasc", "txtProvNasc",  "txtSesso",       "txtRecapito",
    "txtIndirizzoRes", "txtProvRes",    "txtComuneRes",  "txtCapRes",    "txtEstremi",     "txtTelCasa",
    "txtTelUff",       "txtTelCel",     "txtFax",        "txtEmail",     "txtCodFisc",     "txtCarta",
    "txtScadeCarta",   "txtPartitaIva", "txtIban",       "txtDocumento", "txtOccupazione", "txtCivile",
    "txtTitoli",       "txtProdotti",   "txtZona",       "txtQuestioni", "txtNote"};

// The eff... frames visible now.
QStringList visibleHighlights(const QWidget *card)
{
    QStringList names;
    for (const QFrame *frame : card->findChildren<QFrame *>()) {
        // Only frames visible now count, which needs the card and every ancestor of the frame to
        // be shown; the names keep findChildren's order.
        if (frame->objectName().startsWith(QLatin1String("eff")) && frame->isVisible())
            names << frame->objectName();
    }
    return names;
}
} // namespace

class TestContactCard : public WindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newCardIsEmptyAndEveryShowingStartsOne();
    void saveAppendsThenRewritesOnlyItsCard();
    void blankNameIsRefused_data();
    void blankNameIsRefused();
    void navigation_data();
    void navigation();
    void duplicateDropsAttachmentsAndSavesAsNewCard();
    void unknownRecontactFlagLeavesTick();
    void browsingArchiveWithTrailingFragmentOrGarbage();
    void inputRules_data();
    void inputRules();
    void pasteIsCutToTheLimit_data();
    void pasteIsCutToTheLimit();
    void leaveAndEnterRules();
    void enterWalksEveryFieldAndHighlightFollowsFocus();
    void tabStopsAtEveryFieldAndTheTick();
    void contextMenuKeepsTheUserInTheField();
    void wheelOverProvinceOutsideFocusChangesNothing_data();
    void wheelOverProvinceOutsideFocusChangesNothing();
    void checkButtonsOpenTheirWindow_data();
    void checkButtonsOpenTheirWindow();
    void commandsOpenTheirWindow_data();
    void commandsOpenTheirWindow();
    void pickedContactComesOntoTheCard_data();
    void pickedContactComesOntoTheCard();
    void email();
    void archiveFailuresKeepTheCard_data();
    void archiveFailuresKeepTheCard();
    void statusTexts_data();
    void statusTexts();

private:
    // Appends sample(1) to sample(count) in order, so the card at number i holds sample(i).
    void addRecords(int count)
    {
        // A failed append returns from this helper only, not from the calling test.
        for (int i = 1; i <= count; ++i)
            QVERIFY(ContactArchive().append(sample(i)).ok());
    }
    // The archive's raw bytes, for comparisons at byte level.
    QByteArray archive() const { return env->readFile(Files::kContacts); }

    // Set in init to the program's contact card.
    TfrmClienti *card = nullptr;
};

void TestContactCard::init()
{
    // Every test function and data row starts a new program with the card shown; cleanup closes
    // the program.
    openProgram();
    card = w->frmClienti;
    showWindow(card);
}

void TestContactCard::cleanup()
{
    closeProgram();
}

void TestContactCard::newCardIsEmptyAndEveryShowingStartsOne()
{
    // A new card shows this ready text in the info strip.
    QCOMPARE(control<QLabel>(card, "panInfo")->text(),
             QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(card, "txtCliente"));
    // The birth province list holds 112 codes; the residence list runs from AG at item 0 to VV at
    // item 111.
    QCOMPARE(control<QComboBox>(card, "txtProvNasc")->count(), 112);
    QCOMPARE(control<QComboBox>(card, "txtProvRes")->itemText(0), QStringLiteral("AG"));
    QCOMPARE(control<QComboBox>(card, "txtProvRes")->itemText(111), QStringLiteral("VV"));
    // The limits are the record's capacities.
    const std::pair<QLineEdit *, int> limits[] = {{control<QLineEdit>(card, "txtCliente"), 50},
                                                  {control<QComboBox>(card, "txtProvNasc")->lineEdit(), 2},
                                                  {control<QLineEdit>(card, "txtSesso"), 1},
                                                  {control<QLineEdit>(card, "txtCapRes"), 5},
                                                  {control<QLineEdit>(card, "txtEstremi"), 250},
                                                  {control<QLineEdit>(card, "txtFax"), 30},
                                                  {control<QLineEdit>(card, "txtCodFisc"), 16},
                                                  {control<QLineEdit>(card, "txtPartitaIva"), 11},
                                                  {control<QLineEdit>(card, "txtIban"), 27},
                                                  {control<QLineEdit>(card, "txtDocumento"), 120},
                                                  {control<QLineEdit>(card, "txtNote"), 250},
                                                  {control<QComboBox>(card, "txtProvRes")->lineEdit(), 2}};
    // Each field's maxLength is checked, using the line edit for the province boxes.
    for (const auto &[field, limit] : limits)
        QCOMPARE(field->maxLength(), limit);

    addRecords(2);
    // Card 2 with the recontact box ticked, so that the later reset has to clear the tick as well.
    ContactRecord odd = sample(2, QStringLiteral("Sì"));
    card->ShowContact(odd, 2);
    // Typed but never saved.
    QTest::keyClicks(control<QLineEdit>(card, "txtNote"), QStringLiteral("non salvato"));
    // Restoring the minimised window keeps the card.
    card->showMinimized();
    // Minimised and then maximised, the window is still the same card: number 2 and the typed note
    // remain.
    card->showMaximized();
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("2"));
    QCOMPARE(control<QLineEdit>(card, "txtNote")->text(), QStringLiteral("non salvato"));
    // Shown again from the launcher, it is a new card.
    card->hide();
    // nullptr as the window being left stands for the launcher; a card shown this way starts
    // empty.
    switchWindow(nullptr, card);
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QString());
    // Position 0 marks a card that is not in the archive yet.
    QCOMPARE(card->position(), qint64(0));
    QCOMPARE(control<QLineEdit>(card, "txtCliente")->text(), QString());
    QCOMPARE(control<QLineEdit>(card, "txtNote")->text(), QString());
    QCOMPARE(control<QComboBox>(card, "txtProvRes")->currentText(), QString());
    // No province chosen: empty text and no selected item.
    QCOMPARE(control<QComboBox>(card, "txtProvRes")->currentIndex(), -1);
    QVERIFY(!control<QCheckBox>(card, "chkRicontatta")->isChecked());
    // All six attachment texts are empty.
    QCOMPARE(card->attachments(), QStringList(6));
    QCOMPARE(card->focusWidget(), control<QLineEdit>(card, "txtCliente"));
}

void TestContactCard::saveAppendsThenRewritesOnlyItsCard()
{
    // The name is typed with two leading blanks.
    QTest::keyClicks(control<QLineEdit>(card, "txtCliente"), QStringLiteral("  Rossi Mario"));
    // The zone is typed with a trailing blank.
    QTest::keyClicks(control<QLineEdit>(card, "txtZona"), QStringLiteral("Nord "));
    // Attachments are put straight on the card, without the attachments window: slots 1 and 3 are
    // filled, slot 2 is empty.
    card->setAttachments({QStringLiteral("a.pdf"), QStringLiteral("Contratto"), QString(), QString(),
                          QStringLiteral("c.jpg"), QStringLiteral("Foto")});
    // Ok answers the saved message.
    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdSalva"));
    QCOMPARE(lastMessage(), kAppended);
    QCOMPARE(env->hooks.messages.back().kind, MsgKind::Information);
    // An information box offering Ok and Cancel.
    QCOMPARE(env->hooks.messages.back().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // The first card appended is card 1.
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("1"));

    QByteArray bytes = archive();
    // One record takes 3372 bytes.
    QCOMPARE(bytes.size(), 3372);
    // A length byte of 11, then the name without the leading blanks that were typed.
    QCOMPARE(bytes.left(12), QByteArray("\x0bRossi Mario"));
    // The zone at offset 1310, its trailing blank dropped, so its length is 4.
    QCOMPARE(bytes.mid(1310, 5), QByteArray("\x04Nord")); // Zona
    // The unticked box is stored as No, taking three bytes up to offset 1866 where File01 starts.
    QCOMPARE(bytes.mid(1863, 3), QByteArray("\x02No"));   // Ricontatta
    QCOMPARE(bytes.mid(1866, 6), QByteArray("\x05"
                                            "a.pdf"));   // File01
    // An empty field is a single zero length byte.
    QCOMPARE(bytes.mid(2117, 1), QByteArray("\x00", 1)); // File02
    QCOMPARE(bytes.mid(2368, 6), QByteArray("\x05"
                                            "c.jpg")); // File03
    // The six attachment fields start 251 bytes apart, one length byte and up to 250 characters
    // each: 1866, 2117, 2368, 2619, 2870, 3121. The last one ends at 3121 + 251 = 3372, the record
    // size.
    QCOMPARE(bytes.mid(2619, 10), QByteArray("\x09"
                                             "Contratto")); // Desc01
    QCOMPARE(bytes.mid(3121, 5), QByteArray("\x04"
                                            "Foto")); // Desc03

    // Two more cards; card 2, brought up with the arrow and changed, is rewritten in its place.
    QVERIFY(ContactArchive().append(sample(2)).ok());
    // Cards 2 and 3 are appended outside the card, so the card on screen is still card 1.
    QVERIFY(ContactArchive().append(sample(3)).ok());
    const QByteArray before = archive();
    // Moving forward from card 1 brings up card 2.
    click(control<PictureButton>(card, "cmdAvanti"));
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("2"));
    control<QLineEdit>(card, "txtCliente")->clear();
    QTest::keyClicks(control<QLineEdit>(card, "txtCliente"), QStringLiteral("Verdi Luca"));
    // Ticks the box that sample(2) left unticked.
    click(control<QCheckBox>(card, "chkRicontatta"));
    // Cancel answers the saved message, yet the rewrite has already taken place, as the checks
    // below show.
    env->answer(QMessageBox::Cancel);
    click(control<PictureButton>(card, "cmdSalva"));
    QCOMPARE(lastMessage(), kUpdated);
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("2"));
    bytes = archive();
    // There are still three records, so the rewrite appended nothing.
    QCOMPARE(bytes.size(), 3 * 3372);
    // Cards 1 and 3 keep their bytes; only card 2's bytes differ.
    QCOMPARE(bytes.left(3372), before.left(3372));
    QCOMPARE(bytes.mid(6744), before.mid(6744));
    QVERIFY(bytes.mid(3372, 3372) != before.mid(3372, 3372));
    // At the same offset within card 2's record, the recontact field now holds the two-character
    // flag of a ticked box.
    QCOMPARE(bytes.mid(3372 + 1863, 3), QByteArray("\x02\x53\xEC"));
    ContactRecord expected = sample(2, QStringLiteral("Sì"));
    expected.setValue(C::Cliente, QStringLiteral("Verdi Luca"));
    QVERIFY(C::decode(bytes.mid(3372, 3372)) == expected); // the attachments included
}

void TestContactCard::blankNameIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    // Blanks alone count as no name at all.
    QTest::newRow("blanks only") << QStringLiteral("    ");
}

void TestContactCard::blankNameIsRefused()
{
    QFETCH(QString, name);
    QTest::keyClicks(control<QLineEdit>(card, "txtCliente"), name);
    // A note is typed so the card is not empty; the save is still refused.
    QTest::keyClicks(control<QLineEdit>(card, "txtNote"), QStringLiteral("qualcosa"));
    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdSalva"));
    // The warning is the only box; no saved message follows.
    QCOMPARE(env->hooks.messages.size(), size_t(1));
    QCOMPARE(env->hooks.messages[0].kind, MsgKind::Warning);
    QCOMPARE(lastMessage(), kNoName);
    // Focus returns to the name field.
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(card, "txtCliente"));
    // A refused save does not create the archive file.
    QVERIFY(!QFile::exists(env->file(Files::kContacts)));
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QString());
}

void TestContactCard::navigation_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("start"); // card number shown first, 0 for a new card
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shown"); // lblPosizione afterwards
    QTest::addColumn<QString>("message");
    // Each row gives the archive size, the card shown first, the button, the number shown
    // afterwards, and whether the empty-archive box appears. On an empty archive the shown number
    // stays, except after Avanti, which empties it. Indietro on card 1 neither moves nor shows a
    // box, and Avanti past the last card leaves the number where it was.
    const struct
    {
        const char *row;
        int records, start;
        const char *button, *shown;
        bool empty;
    } rows[] = {
        {"first, empty archive", 0, 0, "cmdPrimo", "", true},
        {"previous, empty archive", 0, 0, "cmdIndietro", "", true},
        {"next, empty archive", 0, 0, "cmdAvanti", "", true},
        {"last, empty archive", 0, 0, "cmdUltimo", "", true},
        {"next, empty archive, card 2 shown: number emptied", 0, 2, "cmdAvanti", "", true},
        {"previous, empty archive, card 2 shown", 0, 2, "cmdIndietro", "2", true},
        {"previous, empty archive, card 1 shown: nothing", 0, 1, "cmdIndietro", "1", false},
        {"next from a new card", 3, 0, "cmdAvanti", "1", false},
        {"previous from a new card", 3, 0, "cmdIndietro", "1", false},
        {"first from a new card", 3, 0, "cmdPrimo", "1", false},
        {"last from a new card", 3, 0, "cmdUltimo", "3", false},
        {"next on card 2", 3, 2, "cmdAvanti", "3", false},
        {"previous on card 2", 3, 2, "cmdIndietro", "1", false},
        {"next on card 3: nothing", 3, 3, "cmdAvanti", "3", false},
        {"previous on card 1: nothing", 3, 1, "cmdIndietro", "1", false},
        {"first on card 3", 3, 3, "cmdPrimo", "1", false},
        {"next on a card beyond the archive: nothing", 3, 5, "cmdAvanti", "5", false},
    };
    for (const auto &r : rows) {
        // Rows marked empty expect kEmptyArchive; the others expect an empty text, meaning no box.
        QTest::newRow(r.row) << r.records << r.start << QString::fromLatin1(r.button)
                             << QString::fromLatin1(r.shown) << (r.empty ? kEmptyArchive : QString());
    }
}

void TestContactCard::navigation()
{
    QFETCH(int, records);
    QFETCH(int, start);
    QFETCH(QString, button);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    addRecords(records);
    // ShowContact puts a card on screen under any number, even one the archive does not hold.
    if (start > 0)
        card->ShowContact(sample(start), start);
    // Whatever was typed is lost without a question when another card is shown.
    QTest::keyClicks(control<QLineEdit>(card, "txtZona"), QStringLiteral(" modificata"));
    // The zone as it reads after typing, to check that it survives when no other card comes up.
    const QString typedZone = control<QLineEdit>(card, "txtZona")->text();
    // Ok is queued only for rows that expect the empty-archive box.
    if (!message.isEmpty())
        env->answer(QMessageBox::Ok);
    click(card->findChild<QWidget *>(button));
    QCOMPARE(lastMessage(), message);
    if (!message.isEmpty())
        QCOMPARE(env->hooks.messages.back().kind, MsgKind::Information);
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), shown);
    // position() matches the number shown; an empty label reads as 0.
    QCOMPARE(card->position(), shown.toLongLong());
    const int n = shown.toInt();
    // Another card came up, so its own fields replace the typed zone.
    if (message.isEmpty() && n != start) {
        QCOMPARE(control<QLineEdit>(card, "txtCliente")->text(), QStringLiteral("Contatto %1").arg(n));
        QCOMPARE(control<QLineEdit>(card, "txtZona")->text(), QStringLiteral("Zona %1").arg(n));
        QCOMPARE(control<QComboBox>(card, "txtProvRes")->currentText(), QStringLiteral("RM"));
        QCOMPARE(card->attachments().at(0), QStringLiteral("contratto%1.pdf").arg(n));
    } else {
        // No move, or a box instead of a move, so the typed zone is still there, unsaved.
        QCOMPARE(control<QLineEdit>(card, "txtZona")->text(), typedZone);
    }
    // The first action on a missing archive creates it empty.
    QVERIFY(QFile::exists(env->file(Files::kContacts)));
}

void TestContactCard::duplicateDropsAttachmentsAndSavesAsNewCard()
{
    // This card was never saved, so there is nothing to duplicate.
    QTest::keyClicks(control<QLineEdit>(card, "txtCliente"), QStringLiteral("Mai salvato"));
    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdDuplica"));
    QCOMPARE(env->hooks.messages.back().kind, MsgKind::Warning);
    QCOMPARE(lastMessage(), QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto "
                                           "dopo che questa è stata inserita in archivio."));
    // The refused duplication leaves the typed name in place.
    QCOMPARE(control<QLineEdit>(card, "txtCliente")->text(), QStringLiteral("Mai salvato"));

    addRecords(3);
    ContactRecord second = sample(2, QStringLiteral("Sì"));
    // Card 2 is rewritten with a tick, so a ticked duplicate shows that the tick came from the
    // record.
    QVERIFY(ContactArchive().update(2, second).ok());
    const QByteArray before = archive();
    card->ShowContact(second, 2);
    // Focus is put elsewhere, to check that duplicating moves it back to the name.
    control<QLineEdit>(card, "txtNote")->setFocus();
    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdDuplica"));
    QCOMPARE(env->hooks.messages.back().kind, MsgKind::Information);
    QCOMPARE(lastMessage(),
             QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente."
                            "\n\r\n\rAl termine premere Salva per inserire la scheda in archivio."));
    // The duplicate is a new card: it has no number and no attachments, and keeps the rest of card
    // 2.
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QString());
    QCOMPARE(card->attachments(), QStringList(6));
    QCOMPARE(control<QLineEdit>(card, "txtCliente")->text(), QStringLiteral("Contatto 2"));
    QVERIFY(control<QCheckBox>(card, "chkRicontatta")->isChecked());
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(card, "txtCliente"));
    // Duplicating writes nothing to the archive; only Salva does.
    QCOMPARE(archive(), before);

    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdSalva"));
    QCOMPARE(lastMessage(), kAppended);
    // Once saved, the copy is appended as card 4.
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("4"));
    const QByteArray after = archive();
    // The first three records are untouched.
    QCOMPARE(after.left(3 * 3372), before);
    ContactRecord copy = second;
    for (C::Field f : {C::File01, C::Desc01, C::File02, C::Desc02, C::File03, C::Desc03})
        copy.setValue(f, QString());
    // The fourth record is card 2 with all six attachment texts empty.
    QVERIFY(C::decode(after.mid(3 * 3372)) == copy);
}

void TestContactCard::unknownRecontactFlagLeavesTick()
{
    // Each row gives the flag read from the record, the tick before showing it and the tick after.
    // Only Sì ticks the box and only No clears it; an empty flag, an unknown one or one in another
    // letter case leaves the box as it was.
    const struct
    {
        const char *flag;
        bool before, after;
    } rows[] = {{"", true, true},    {"si", true, true},  {"No", true, false},
                {"X", false, false}, {"Sì", false, true}, {"SÌ", false, false}};
    for (const auto &r : rows) {
        control<QCheckBox>(card, "chkRicontatta")->setChecked(r.before);
        card->ShowContact(sample(1, QString::fromUtf8(r.flag)), 1);
        // QVERIFY2 prints the flag of the row that fails.
        QVERIFY2(control<QCheckBox>(card, "chkRicontatta")->isChecked() == r.after, r.flag);
    }
}

void TestContactCard::browsingArchiveWithTrailingFragmentOrGarbage()
{
    // Record 1 has every length byte beyond its field; a fragment of a record ends the file.
    QByteArray bytes(3372, '\xff');
    // A well-formed card 2 follows the garbage record.
    bytes += sample(2).encode();
    // 1000 bytes, less than one record, end the file.
    bytes += QByteArray(1000, 'x');
    env->writeFile(Files::kContacts, bytes);
    // Last goes to card 2, so the trailing fragment is not counted as a card.
    click(control<PictureButton>(card, "cmdUltimo"));
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("2"));
    QCOMPARE(control<QLineEdit>(card, "txtCliente")->text(), QStringLiteral("Contatto 2"));
    click(control<PictureButton>(card, "cmdPrimo"));
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("1"));
    // Each field reads no more than its capacity, 50 characters for the name, whatever its length
    // byte says; each 0xff byte reads as the character U+00FF.
    QCOMPARE(control<QLineEdit>(card, "txtCliente")->text(), QString(50, QChar(0xff)));
    // The birth province likewise reads no more than its two characters.
    QCOMPARE(control<QComboBox>(card, "txtProvNasc")->currentText(), QString(2, QChar(0xff)));
    // Two steps forward from card 1 stop at card 2, the last whole record.
    click(control<PictureButton>(card, "cmdAvanti"));
    click(control<PictureButton>(card, "cmdAvanti"));
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("2"));
    // A new card goes over the fragment.
    click(control<PictureButton>(card, "cmdNuovo"));
    QTest::keyClicks(control<QLineEdit>(card, "txtCliente"), QStringLiteral("Terzo"));
    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdSalva"));
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("3"));
    // Saved as card 3, and the file then ends after three whole records, so the fragment is gone.
    QCOMPARE(archive().size(), 3 * 3372);
}

void TestContactCard::inputRules_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QTestEventList>("then"); // keys pressed after typing
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caret");

    // Keys pressed after typing, one sequence per row.
    const QTestEventList none;
    QTestEventList homeThenBlank;
    homeThenBlank.addKeyClick(Qt::Key_Home);
    homeThenBlank.addKeyClick(' ');
    QTestEventList erase;
    // Left, Backspace, Delete in that order.
    erase.addKeyClick(Qt::Key_Left);
    erase.addKeyClick(Qt::Key_Backspace);
    erase.addKeyClick(Qt::Key_Delete);
    QTestEventList homeThenDigit;
    homeThenDigit.addKeyClick(Qt::Key_Home);
    homeThenDigit.addKeyClick('3');

    // Province: capitals, blanks dropped, two characters at most.
    QTest::newRow("province in capitals") << "txtProvRes"
                                          << "rm" << none << "RM" << 2;
    QTest::newRow("province blanks dropped") << "txtProvNasc"
                                             << " m i" << none << "MI" << 2;
    QTest::newRow("province of two characters") << "txtProvRes"
                                                << "abc" << none << "AB" << 2;
    // Fiscal code: capitals, blanks dropped wherever typed, 16 characters at most.
    QTest::newRow("fiscal code") << "txtCodFisc"
                                 << " a" << none << "A" << 1;
    QTest::newRow("fiscal code drops a blank typed at its end") << "txtCodFisc"
                                                                << "rss mra" << none << "RSSMRA" << 6;
    // Home puts the caret at 0; the blank typed there is refused and the caret stays at 0.
    QTest::newRow("fiscal code, blank typed at the start") << "txtCodFisc"
                                                           << "abc" << homeThenBlank << "ABC" << 0;
    QTest::newRow("fiscal code of 16 characters") << "txtCodFisc"
                                                  << "abcdefghijklmnopq" << none << "ABCDEFGHIJKLMNOP" << 16;
    // IBAN: capitals, blanks dropped.
    QTest::newRow("IBAN") << "txtIban"
                          << "it 60 x" << none << "IT60X" << 5;
    QTest::newRow("sex in capitals") << "txtSesso"
                                     << "m" << none << "M" << 1;
    // The accented letter is not raised to a capital.
    QTest::newRow("sex keeps an accented letter") << "txtSesso"
                                                  << "à" << none << "à" << 1;
    QTest::newRow("sex of one character") << "txtSesso"
                                          << "fm" << none << "F" << 1;
    // Every blank typed in the e-mail field is dropped, unlike a paste, which keeps a blank
    // inside.
    QTest::newRow("e-mail") << "txtEmail"
                            << " a b " << none << "ab" << 2;
    // The PEC address goes in txtFax, which also drops typed blanks.
    QTest::newRow("PEC") << "txtFax"
                         << "pec@x.it " << none << "pec@x.it" << 8;
    QTest::newRow("postcode in capitals") << "txtCapRes"
                                          << "ab12c" << none << "AB12C" << 5;
    QTest::newRow("postcode of five characters") << "txtCapRes"
                                                 << "123456" << none << "12345" << 5;
    // Card number: digits only.
    QTest::newRow("card digits only") << "txtCarta"
                                      << "4a " << none << "4" << 1;
    QTest::newRow("card without punctuation") << "txtCarta"
                                              << "12-3.4/5" << none << "12345" << 5;
    // From 123, Left puts the caret at 2, Backspace removes the 2 and leaves 13 with the caret at
    // 1, Delete removes the 3: the result is 1 with the caret at 1.
    QTest::newRow("card erases") << "txtCarta"
                                 << "123" << erase << "1" << 1;
    // Home has no effect in the card field, so the 3 lands after 12 and the caret ends at 3.
    QTest::newRow("card refuses Home") << "txtCarta"
                                       << "12" << homeThenDigit << "123" << 3;
    QTest::newRow("VAT number digits only") << "txtPartitaIva"
                                            << "0x1 2" << none << "012" << 3;
    QTest::newRow("VAT number of 11 digits") << "txtPartitaIva"
                                             << "012345678901" << none << "01234567890" << 11;
    // 51 characters typed, 50 kept.
    QTest::newRow("51st character of the name refused")
        << "txtCliente" << QString(51, u'x') << none << QString(50, u'x') << 50;
    // Notes follow no rule: their blanks stay and the caret ends after the last one.
    QTest::newRow("notes as typed") << "txtNote"
                                    << " a  b " << none << " a  b " << 6;
    QTest::newRow("birth date as typed") << "txtDataNasc"
                                         << "1 maggio" << none << "1 maggio" << 8;
}

void TestContactCard::inputRules()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QTestEventList, then);
    QFETCH(QString, result);
    QFETCH(int, caret);
    // Looked up as a QWidget, since the field is either a QLineEdit or a QComboBox.
    auto *control = card->findChild<QWidget *>(field);
    control->setFocus();
    typeText(control, typed);
    // Replays the row's extra keys onto the same field.
    then.simulate(control);
    auto *edit = qobject_cast<QLineEdit *>(control);
    // For a province box, the text and caret are read from its line edit.
    if (auto *box = qobject_cast<QComboBox *>(control))
        edit = box->lineEdit();
    QCOMPARE(edit->text(), result);
    // The caret shows where typing would continue once the rules have been applied.
    QCOMPARE(edit->cursorPosition(), caret);
}

void TestContactCard::pasteIsCutToTheLimit_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("result");
    // 60 characters pasted, 50 kept.
    QTest::newRow("name") << "txtCliente" << QString(60, u'y') << QString(50, u'y');
    // The postcode is cut to its five characters.
    QTest::newRow("postcode") << "txtCapRes"
                              << "00100 Roma"
                              << "00100";
    // A paste loses only the blanks around the address.
    QTest::newRow("e-mail keeps a blank inside") << "txtEmail"
                                                 << " a b "
                                                 << "a b";
    // The pasted province is put in capitals and cut to two characters.
    QTest::newRow("province") << "txtProvRes"
                              << "rm x"
                              << "RM";
    // Keyboard shortcuts are not digits.
    QTest::newRow("card number") << "txtCarta"
                                 << "1234"
                                 << "";
}

void TestContactCard::pasteIsCutToTheLimit()
{
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, result);
    // Reading the text back lets the test be skipped where the clipboard does not keep it.
    QApplication::clipboard()->setText(pasted);
    if (QApplication::clipboard()->text() != pasted)
        QSKIP("no clipboard on this platform");
    auto *control = card->findChild<QWidget *>(field);
    control->setFocus();
    QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
    auto *edit = qobject_cast<QLineEdit *>(control);
    if (auto *box = qobject_cast<QComboBox *>(control))
        edit = box->lineEdit();
    QCOMPARE(edit->text(), result);
}

void TestContactCard::leaveAndEnterRules()
{
    // Texts put in by the program are tidied when the user leaves the field.
    control<QComboBox>(card, "txtProvRes")->setEditText(QStringLiteral("rm"));
    // Texts set by the program, not typed by the user.
    control<QLineEdit>(card, "txtEmail")->setText(QStringLiteral(" anna@example.it "));
    control<QLineEdit>(card, "txtFax")->setText(QStringLiteral(" pec "));
    control<QComboBox>(card, "txtProvRes")->setFocus();
    // Tab out of the province box turns rm into RM.
    QTest::keyClick(control<QComboBox>(card, "txtProvRes"), Qt::Key_Tab);
    QCOMPARE(control<QComboBox>(card, "txtProvRes")->currentText(), QStringLiteral("RM"));
    control<QLineEdit>(card, "txtEmail")->setFocus();
    // Return leaves the e-mail field and trims the blanks around the address.
    QTest::keyClick(control<QLineEdit>(card, "txtEmail"), Qt::Key_Return);
    QCOMPARE(control<QLineEdit>(card, "txtEmail")->text(), QStringLiteral("anna@example.it"));
    control<QLineEdit>(card, "txtFax")->setFocus();
    QTest::keyClick(control<QLineEdit>(card, "txtFax"), Qt::Key_Return);
    QCOMPARE(control<QLineEdit>(card, "txtFax")->text(), QStringLiteral(" pec ")); // only typing tidies it

    // A code chosen from the list stays chosen until the field is entered again.
    control<QComboBox>(card, "txtProvNasc")->setCurrentIndex(3);
    // Item 3 of the birth list is AO.
    QCOMPARE(control<QComboBox>(card, "txtProvNasc")->currentText(), QStringLiteral("AO"));
    control<QComboBox>(card, "txtProvNasc")->setFocus();
    // Entering the box drops its selection to index -1 but keeps the text.
    QCOMPARE(control<QComboBox>(card, "txtProvNasc")->currentIndex(), -1);
    QCOMPARE(control<QComboBox>(card, "txtProvNasc")->currentText(), QStringLiteral("AO"));
    // Showing a record applies no rule and leaves the selection to the next entry.
    ContactRecord odd = sample(1);
    odd.setValue(C::Email, QStringLiteral("a b@x.it"));
    odd.setValue(C::CodFisc, QStringLiteral("rss"));
    // Shown from a record, the blank in the e-mail and the lower-case code stay as stored.
    card->ShowContact(odd, 1);
    QCOMPARE(control<QLineEdit>(card, "txtEmail")->text(), QStringLiteral("a b@x.it"));
    QCOMPARE(control<QLineEdit>(card, "txtCodFisc")->text(), QStringLiteral("rss"));
}

void TestContactCard::enterWalksEveryFieldAndHighlightFollowsFocus()
{
    const QStringList &order = kFieldOrder;
    // 29 fields, each with one highlight frame.
    QCOMPARE(order.size(), 29);
    int frames = 0;
    for (const QFrame *frame : card->findChildren<QFrame *>())
        frames += frame->objectName().startsWith(QLatin1String("eff"));
    QCOMPARE(frames, 29);

    control<QLineEdit>(card, "txtCliente")->setFocus();
    for (qsizetype i = 0; i < order.size(); ++i) {
        QWidget *field = QApplication::focusWidget();
        QCOMPARE(field->objectName(), order.at(i));
        // The frame's name is eff followed by the field name without its txt prefix, e.g.
        // txtCliente gives effCliente.
        const QString frameName = QStringLiteral("eff") + order.at(i).mid(3);
        QCOMPARE(visibleHighlights(card), QStringList{frameName});
        const auto *frame = card->findChild<QFrame *>(frameName);
        // The frame sits 4 pixels outside the field on every side, in the same parent.
        QCOMPARE(frame->geometry(), field->geometry().adjusted(-4, -4, 4, 4));
        QCOMPARE(frame->parentWidget(), field->parentWidget());
        // Return and Enter alternate, so both keys are shown to move to the next field.
        QTest::keyClick(field, i % 2 ? Qt::Key_Enter : Qt::Key_Return);
    }
    // After the 29th press, focus is back on the name.
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(card, "txtCliente"));
    // Enter opened no window on any field.
    QVERIFY(env->hooks.modalOpened.isEmpty());
}

// Tab stops at the 29 fields in the order of Enter and at the tick box between the pending issues and the
// notes, which has no highlight; after the fields it goes on to the picture buttons, with no highlight left.
void TestContactCard::tabStopsAtEveryFieldAndTheTick()
{
    QStringList expected = kFieldOrder;
    // The tick box goes right before txtNote, making 30 stops in all.
    expected.insert(expected.indexOf("txtNote"), QStringLiteral("chkRicontatta"));
    QStringList stops;
    control<QLineEdit>(card, "txtCliente")->setFocus();
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QWidget *focus = QApplication::focusWidget();
        stops << focus->objectName();
        // The tick box shows no highlight; every other stop shows its own.
        const QStringList highlight = focus == control<QCheckBox>(card, "chkRicontatta")
                                          ? QStringList()
                                          : QStringList{QStringLiteral("eff") + focus->objectName().mid(3)};
        QCOMPARE(visibleHighlights(card), highlight);
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(stops, expected);
    // Tab after the notes reaches btnEmail, the first picture button.
    QCOMPARE(QApplication::focusWidget(), control<PictureButton>(card, "btnEmail"));
    QCOMPARE(visibleHighlights(card), QStringList());
}

// Opening a field's context menu does not leave the field: its highlight stays and the leave rule waits.
void TestContactCard::contextMenuKeepsTheUserInTheField()
{
    control<QComboBox>(card, "txtProvRes")
        ->setEditText(QStringLiteral("rm")); // put in by the program: tidied on leaving
    control<QComboBox>(card, "txtProvRes")->setFocus();
    // The menu is opened on the line edit inside the box.
    QMenu *menu = openContextMenu(control<QComboBox>(card, "txtProvRes")->lineEdit());
    QVERIFY(menu);
    // While the menu is open, the highlight stays and rm is not tidied yet.
    QCOMPARE(visibleHighlights(card), QStringList{QStringLiteral("effProvRes")});
    QCOMPARE(control<QComboBox>(card, "txtProvRes")->currentText(), QStringLiteral("rm"));
    menu->close();
    // Closing the menu gives focus back to the box.
    QCOMPARE(QApplication::focusWidget(), control<QComboBox>(card, "txtProvRes"));
    QCOMPARE(visibleHighlights(card), QStringList{QStringLiteral("effProvRes")});
    // Tab now leaves the field: rm becomes RM and the highlight moves to the next field.
    QTest::keyClick(control<QComboBox>(card, "txtProvRes"), Qt::Key_Tab);
    QCOMPARE(control<QComboBox>(card, "txtProvRes")->currentText(), QStringLiteral("RM"));
    QCOMPARE(visibleHighlights(card), QStringList{QStringLiteral("effComuneRes")});
}

void TestContactCard::wheelOverProvinceOutsideFocusChangesNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("birth") << "txtProvNasc";
    QTest::newRow("residence") << "txtProvRes";
}

// One notch of the wheel over a province field while the user types elsewhere used to turn "RM" into
// "AG", and Save stored it.
void TestContactCard::wheelOverProvinceOutsideFocusChangesNothing()
{
    QFETCH(QString, field);
    // qPrintable gives the char pointer that control expects for the row's name.
    auto *box = control<QComboBox>(card, qPrintable(field));
    ContactRecord record = sample(1);
    // Both provinces are RM, so a change in either one is caught.
    record.setValue(C::ProvNasc, QStringLiteral("RM"));
    card->ShowContact(record, 1);
    control<QLineEdit>(card, "txtCliente")->setFocus();
    // One notch down over the box while the name field has focus.
    turnWheel(box, -1);
    QCOMPARE(box->currentText(), QStringLiteral("RM"));
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(card, "txtCliente"));
    // cardRecord, the record the card would save, keeps RM in both provinces.
    QCOMPARE(card->cardRecord().value(C::ProvNasc), QStringLiteral("RM"));
    QCOMPARE(card->cardRecord().value(C::ProvRes), QStringLiteral("RM"));
    // In the field the wheel goes through the list.
    box->setFocus();
    // Entering the box drops its selection to index -1, as leaveAndEnterRules checks, so one notch
    // down lands on item 0, AG, not on a neighbour of RM.
    turnWheel(box, -1);
    QCOMPARE(box->currentText(), QStringLiteral("AG"));
}

void TestContactCard::checkButtonsOpenTheirWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("windowField");
    QTest::addColumn<QString>("handed");
    // An empty fiscal code opens the fiscal code window with an empty field.
    QTest::newRow("empty fiscal code") << "btnCodFisc"
                                       << "txtCodFisc"
                                       << ""
                                       << "frmCodFisc"
                                       << "txtCodFisc"
                                       << "";
    // A fiscal code of digits only opens the VAT window instead, with the number moved into its
    // VAT field.
    QTest::newRow("fiscal code of digits: a firm's VAT number") << "btnCodFisc"
                                                                << "txtCodFisc"
                                                                << "01234567890"
                                                                << "frmPartitaIva"
                                                                << "txtPartitaIva"
                                                                << "01234567890";
    // Blanks are trimmed both before the digits-only test and in the text handed over.
    QTest::newRow("fiscal code of digits between blanks") << "btnCodFisc"
                                                          << "txtCodFisc"
                                                          << " 123 "
                                                          << "frmPartitaIva"
                                                          << "txtPartitaIva"
                                                          << "123";
    // One letter is enough to keep the fiscal code window.
    QTest::newRow("fiscal code with a letter") << "btnCodFisc"
                                               << "txtCodFisc"
                                               << "0123456789A"
                                               << "frmCodFisc"
                                               << "txtCodFisc"
                                               << "0123456789A";
    QTest::newRow("VAT number") << "btnPartitaIva"
                                << "txtPartitaIva"
                                << " 0123"
                                << "frmPartitaIva"
                                << "txtPartitaIva"
                                << "0123";
    // The card number goes into that window's txtNumero, trimmed.
    QTest::newRow("card") << "btnCarta"
                          << "txtCarta"
                          << " 4111 "
                          << "frmCarta"
                          << "txtNumero"
                          << "4111";
    QTest::newRow("IBAN") << "btnIban"
                          << "txtIban"
                          << "IT60X "
                          << "frmIban"
                          << "txtIban"
                          << "IT60X";
}

void TestContactCard::checkButtonsOpenTheirWindow()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, window);
    QFETCH(QString, windowField);
    QFETCH(QString, handed);
    // setText applies no typing rule, so any trimming seen in the window comes from the button.
    card->findChild<QLineEdit *>(field)->setText(text);
    QString opened, shown;
    // The hook records which window opened and what its field shows, then rejects it.
    env->hooks.modalActions.push_back([&](QDialog *d) {
        opened = d->objectName();
        shown = d->findChild<QLineEdit *>(windowField)->text();
        d->reject();
    });
    click(card->findChild<QWidget *>(button));
    QCOMPARE(opened, window);
    QCOMPARE(shown, handed);
    // The card's own field keeps its text, blanks included.
    QCOMPARE(card->findChild<QLineEdit *>(field)->text(), text);
}

void TestContactCard::commandsOpenTheirWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("tag");
    // Search and attachments receive the card's tag, clienti; the other windows an empty one.
    QTest::newRow("search") << "cmdTrova"
                            << "frmTrovaClienti"
                            << "clienti";
    QTest::newRow("recontact list") << "cmdRicontatta"
                                    << "frmRicontatta"
                                    << "";
    QTest::newRow("attachments") << "cmdFile"
                                 << "frmAllegaCartella"
                                 << "clienti";
    QTest::newRow("export") << "cmdEsporta"
                            << "frmExpClienti"
                            << "";
    QTest::newRow("help") << "cmdGuida"
                          << "frmGuida"
                          << "";
}

void TestContactCard::commandsOpenTheirWindow()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, tag);
    // Card 4 is on screen, to check that closing the window leaves it there.
    card->ShowContact(sample(4), 4);
    QString opened, openedTag, title, help;
    env->hooks.modalActions.push_back([&](QDialog *d) {
        opened = d->objectName();
        openedTag = d->findChild<QLabel *>(QStringLiteral("lblMemory"))->text();
        // The title and the help text are read only from a window that has those controls.
        if (auto *label = d->findChild<QLabel *>(QStringLiteral("lblTitolo")))
            title = label->text();
        if (auto *text = d->findChild<QPlainTextEdit *>(QStringLiteral("txtGuida")))
            help = text->toPlainText();
        d->reject();
    });
    click(card->findChild<QWidget *>(button));
    QCOMPARE(opened, window);
    QCOMPARE(openedTag, tag);
    if (window == QLatin1String("frmGuida")) {
        QCOMPARE(title, QStringLiteral("Applicazione Anagrafica contatti."));
        // Nine paragraphs, one empty line between them (the text box shows line ends as "\n").
        const QStringList paragraphs = help.split(QStringLiteral("\n\n"));
        QCOMPARE(paragraphs.size(), 9);
        // Each paragraph is longer than 80 characters and sits on a single line.
        for (const QString &p : paragraphs)
            QVERIFY(p.size() > 80 && !p.contains(u'\n'));
    }
    // Closed without a choice, the card is as it was.
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("4"));
    QCOMPARE(control<QLineEdit>(card, "txtCliente")->text(), QStringLiteral("Contatto 4"));
}

void TestContactCard::email()
{
    // An address typed on a new card.
    QTest::keyClicks(control<QLineEdit>(card, "txtEmail"), QStringLiteral("anna@example.it"));
    click(control<PictureButton>(card, "btnEmail"));
    card->ShowContact(sample(1), 1);
    // The blanks around the address are trimmed from the target.
    control<QLineEdit>(card, "txtEmail")->setText(QStringLiteral(" x@y.it "));
    click(control<PictureButton>(card, "btnEmail"));
    // An empty address still hands over a bare mailto:.
    control<QLineEdit>(card, "txtEmail")->clear();
    click(control<PictureButton>(card, "btnEmail"));
    // A stored address is only ever the recipient: it cannot fill in mail fields or attach a file.
    control<QLineEdit>(card, "txtEmail")->setText(QStringLiteral("a@b.it?attach=/etc/passwd&cc=c@d.it#1%"));
    click(control<PictureButton>(card, "btnEmail"));
    // Each target is the mailto URL in double quotes; ?, # and % are encoded as %3F, %23 and %25,
    // so the whole address stays in the URL's path.
    QCOMPARE(env->hooks.shellTargets,
             (QStringList{QStringLiteral("\"mailto:anna@example.it\""), QStringLiteral("\"mailto:x@y.it\""),
                          QStringLiteral("\"mailto:\""),
                          QStringLiteral("\"mailto:a@b.it%3Fattach=/etc/passwd&cc=c@d.it%231%25\"")}));
    const QUrl sent = shellTargetUrl(env->hooks.shellTargets.last());
    QCOMPARE(sent.path(), QStringLiteral("a@b.it?attach=/etc/passwd&cc=c@d.it#1%"));
    // The parsed URL has neither a query nor a fragment.
    QVERIFY(!sent.hasQuery());
    QVERIFY(!sent.hasFragment());
}

void TestContactCard::archiveFailuresKeepTheCard_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("a folder in the archive's place") << "folder";
    // Nothing can be opened or created under a regular file, for root too.
    QTest::newRow("program folder is a regular file") << "underFile";
}

void TestContactCard::archiveFailuresKeepTheCard()
{
    QFETCH(QString, setup);
    if (setup == QLatin1String("folder")) {
        // A folder bearing the archive's file name.
        QVERIFY(QDir(env->folder()).mkdir(Files::kContacts));
    } else {
        env->makeFolderAFile();
    }
    // The one error text expected from every failing action below.
    const QString accessError = archiveAccessErrorText();

    // Saving a new card fails with the error box; the card keeps its text and gets no number.
    QTest::keyClicks(control<QLineEdit>(card, "txtCliente"), QStringLiteral("Nuovo contatto"));
    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdSalva"));
    QCOMPARE(lastMessage(), accessError);
    QCOMPARE(env->hooks.messages.back().kind, MsgKind::Error);
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QString());
    QCOMPARE(control<QLineEdit>(card, "txtCliente")->text(), QStringLiteral("Nuovo contatto"));

    // Card 2 is shown although the archive cannot be reached, then changed.
    card->ShowContact(sample(2), 2);
    control<QLineEdit>(card, "txtCliente")->setText(QStringLiteral("Cambiato"));
    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdSalva"));
    QCOMPARE(lastMessage(), accessError);
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("2"));
    QCOMPARE(control<QLineEdit>(card, "txtCliente")->text(), QStringLiteral("Cambiato"));

    // First, last and forward each fail the same way and leave card 2 with its change.
    for (QWidget *button : {static_cast<QWidget *>(control<PictureButton>(card, "cmdPrimo")),
                            static_cast<QWidget *>(control<PictureButton>(card, "cmdUltimo")),
                            static_cast<QWidget *>(control<PictureButton>(card, "cmdAvanti"))}) {
        env->answer(QMessageBox::Ok);
        click(button);
        QCOMPARE(lastMessage(), accessError);
        QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("2"));
        QCOMPARE(control<QLineEdit>(card, "txtCliente")->text(), QStringLiteral("Cambiato"));
    }

    env->answer(QMessageBox::Ok);
    // Duplicating fails on the archive too.
    click(control<PictureButton>(card, "cmdDuplica"));
    QCOMPARE(lastMessage(), accessError);
    // Already a new card when the archive failed.
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QString());
    QCOMPARE(card->attachments(), QStringList(6));
    QCOMPARE(control<QLineEdit>(card, "txtCliente")->text(), QStringLiteral("Cambiato"));
    // Six error boxes: two saves, three moves, one duplication.
    QCOMPARE(env->hooks.messages.size(), size_t(6));
    // No archive file came into being.
    QVERIFY(!QFileInfo(env->file(Files::kContacts)).isFile());
}

void TestContactCard::statusTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text"); // empty: the strip is emptied
    const struct
    {
        const char *control;
        const char *text; // UTF-8
    } rows[] = {
        {"cmdNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
        {"cmdDuplica",
         "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
        {"cmdFile", "Allega file alla scheda corrente."},
        {"cmdSalva", "Salva la scheda corrente in archivio."},
        {"cmdTrova", "Trova una scheda in archivio."},
        {"cmdAnteprima", "Visualizza l'anteprima di stampa."},
        {"cmdStampa", "Stampa la scheda corrente."},
        {"cmdPDF", "Esporta la scheda in formato PDF."},
        {"cmdRicontatta", "Visualizza il riepilogo delle persone da ricontattare."},
        {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
        {"cmdGuida", "Visualizza la guida in linea."},
        {"cmdEsci", "Esci dalla schermata di lavoro corrente."},
        {"cmdPrimo", "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
        {"btnEmail", "Invia una e-mail all'indirizzo indicato."},
        {"btnCodFisc", "Controlla il codice fiscale."},
        {"btnCarta", "Controlla il numero di carta di credito."},
        {"btnPartitaIva", "Controlla il numero di partita IVA."},
        {"btnIban", "Controlla l'IBAN."},
        {"chkRicontatta", "Annota che il contatto è da ricontattare per questioni in sospeso."},
        // The background, the bands and their pictures, the column, the strips, the card number and the
        // decoration empty the strip.
        {"panContainer", ""},
        {"panAnagrafica", ""},
        {"panRecapiti", ""},
        {"panFiscali", ""},
        {"panAltriDati", ""},
        {"panSospesi", ""},
        {"imgSospesi", ""},
        {"panControlli", ""},
        {"panInfo", ""},
        {"panNavigazione", ""},
        {"lblPosizione", ""},
        {"imgDecoro", ""},
    };
    // Control names are ASCII, while the texts may carry accents and are read as UTF-8.
    for (const auto &r : rows)
        QTest::newRow(r.control) << QString::fromLatin1(r.control) << QString::fromUtf8(r.text);
}

void TestContactCard::statusTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    // Start from the other state, so that every row shows the strip changing.
    hover(control(card, text.isEmpty() ? "cmdNuovo" : "panFiscali"));
    QVERIFY(control<QLabel>(card, "panInfo")->text() != text);
    hover(control(card, qPrintable(name)));
    QCOMPARE(control<QLabel>(card, "panInfo")->text(), text);
}

// QTEST_MAIN defines main(); pickedContactComesOntoTheCard, defined below it, is declared among
// the class's slots, so it runs like the others.
QTEST_MAIN(TestContactCard)
#include "tst_contactcard.moc"

void TestContactCard::pickedContactComesOntoTheCard_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("search") << "cmdTrova";
    QTest::newRow("recontact list") << "cmdRicontatta";
}

// A double click in the search or in the recontact list puts that contact, with its card number, its
// tick and its attachments, onto the card in place of what was typed.
void TestContactCard::pickedContactComesOntoTheCard()
{
    QFETCH(QString, button);
    QVERIFY(ContactArchive().append(sample(1)).ok());
    // Only card 2 is ticked, so the recontact list holds one row.
    QVERIFY(ContactArchive().append(sample(2, QStringLiteral("Sì"))).ok());
    QVERIFY(ContactArchive().append(sample(3)).ok());
    // Typed text that the picked contact will replace.
    typeText(control<QLineEdit>(card, "txtCliente"), QStringLiteral("Da perdere"));

    env->hooks.modalActions.push_back([&](QDialog *d) {
        LineList *list = nullptr;
        if (auto *search = qobject_cast<TfrmTrovaClienti *>(d)) {
            // The lower-case search text finds Contatto 2 alone among the three cards.
            typeText(control<QLineEdit>(search, "txtCliente"), QStringLiteral("contatto 2"));
            QTest::mouseClick(control<QPushButton>(search, "btnCerca"), Qt::LeftButton);
            list = control<LineList>(control<ListPanel>(search, "panContainer"), "lstRecords");
        } else {
            list = static_cast<TfrmRicontatta *>(d)->findChild<LineList *>(QStringLiteral("lstRecords"));
        }
        QVERIFY(list);
        QCOMPARE(list->count(), 1);
        // A double click on the only row picks that contact.
        doubleClickRow(list, 0);
    });
    click(card->findChild<QWidget *>(button));

    // The picked contact arrives with its own card number.
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("2"));
    QCOMPARE(control<QLineEdit>(card, "txtCliente")->text(), QStringLiteral("Contatto 2"));
    QCOMPARE(control<QLineEdit>(card, "txtEmail")->text(), QStringLiteral("contatto2@example.it"));
    QCOMPARE(control<QComboBox>(card, "txtProvRes")->currentText(), QStringLiteral("RM"));
    QVERIFY(control<QCheckBox>(card, "chkRicontatta")->isChecked());
    QCOMPARE(card->attachments().at(0), QStringLiteral("contratto2.pdf"));
    // No modal window is left open once the contact has been picked.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}
