// The appointment card driven as a user would: typing, key presses, clicks, the date picker; checked
// against what the controls and boxes show and the bytes in the archive.
#include "appointmentrecords.h"
#include "appointments/TfrmArchivio_Scadenze.h"
#include "appointments/TfrmCalendario.h"
#include "base/environment.h"
#include "base/testing.h"
#include "filesizelimit.h"
#include "shell/programwindows.h"
#include "storage/appointmentarchive.h"
#include "storage/recordarchive.h"
#include "storage/recordjournal.h"
#include "testenv.h"
#include "toolkit/hints.h"
#include "toolkit/services.h"
#include "toolkit/widgets.h"
#include "windowtest.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include <sys/stat.h>

namespace {
const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kUpdated =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

// Builds the n-th archive record used across the tests, with the day zero-padded to two digits (n
// = 7 gives "07/01/2027" at "09:30"), warning days and type both carrying n ("7", "Visita 7"), and
// the done flag "No" unless another is given, so a test can tell records apart by what the card
// shows.
AppointmentRecord sample(int n, const QString &done = QStringLiteral("No"))
{
    AppointmentRecord r =
        appointmentAt(QStringLiteral("%1/01/2027").arg(n, 2, 10, QLatin1Char('0')), QStringLiteral("09:30"));
    // Ties the warning days to n, so the navigation rows can check which record is shown from
    // txtAvviso as well as from txtTipologia.
    r.setValue(AppointmentRecord::Avviso, QString::number(n));
    r.setValue(AppointmentRecord::Tipologia, QStringLiteral("Visita %1").arg(n));
    r.setValue(AppointmentRecord::Causale, QStringLiteral("Controllo"));
    r.setValue(AppointmentRecord::Contatto, QStringLiteral("Rossi Mario"));
    r.setValue(AppointmentRecord::Importo, QStringLiteral("10,00"));
    r.setValue(AppointmentRecord::Ottemperata, done);
    return r;
}
} // namespace

// Each slot drives a freshly opened program through the card's own controls and checks the result
// three ways: widget state, the message boxes recorded by the environment, and the archive file's
// bytes.
class TestAppointmentCard : public WindowTest
{
    Q_OBJECT

private slots:
    // Runs before every test slot, so each one starts from a newly opened program with the card
    // shown and no archive written yet.
    void init();
    // Clears the folder-rule hook and the update-stop switch before closing, so a test that
    // changed them cannot make later tests fail or pass by accident.
    void cleanup();

    void newCardIsEmpty();
    void saveAppendsThenUpdatesInPlace();
    void saveTidiesAmountStillBeingTyped();
    void saveStopsAtFirstMissingField_data();
    void saveStopsAtFirstMissingField();
    void navigation_data();
    void navigation();
    void duplicateKeepsTickAndEmptiesDateTimeAndPosition();
    void unknownDoneFlagLeavesTick();
    void keyFiltersRefuseOtherKeys();
    void enterWalksTheFields();
    void wheelOverTimeOutsideFocusChangesNothing();
    void leaveRules();
    void datePicker();
    void dateFieldKeys();
    void email();
    void archiveFailures_data();
    void archiveFailures();
    void saveBeyondFileSizeLimitShowsArchiveBoxAndKeepsArchive();
    void saveOverAJournalThatCannotBeRemovedIsKeptOrRefused_data();
    void saveOverAJournalThatCannotBeRemovedIsKeptOrRefused();
    void hintsFollowTheMouse();
    void restoringMinimisedCardKeepsIt();
    void amountKeepsTwelveDigitsBeforeTheComma_data();
    void amountKeepsTwelveDigitsBeforeTheComma();
    void overlongStoredAmountIsNotCutOnSave();

private:
    // Queues the calendar action before clicking, because the picker is modal and blocks the click
    // until it closes; the queued action picks the date and presses Importa from inside the
    // dialog.
    void pickDate(const QDate &date);
    // Fills the four fields that save requires besides the warning days, which keep their default
    // "0"; the time stays untouched, so a save after this depends on no time being picked.
    void fillRequired();
    // Appends sample(1) to sample(count) in order, so the record at position n is sample(n); a
    // count of 0 appends nothing.
    void addRecords(int count)
    {
        for (int i = 1; i <= count; ++i)
            QVERIFY(AppointmentArchive().append(sample(i)).ok());
    }

    // Points at the program's own card window, set in init; the test does not own or delete it.
    TfrmArchivio_Scadenze *card = nullptr;
};

void TestAppointmentCard::init()
{
    // Opening first is needed because the card comes from the program's window set.
    openProgram();
    card = w->frmArchivio_Scadenze;
    showWindow(card);
}

void TestAppointmentCard::cleanup()
{
    FolderRules::setForTests({});
    RecordArchive::setUpdateStopForTests(RecordArchive::UpdateStop::Never);
    closeProgram();
}

void TestAppointmentCard::pickDate(const QDate &date)
{
    env->hooks.modalActions.push_back([date](QDialog *d) {
        d->findChild<QCalendarWidget *>(QStringLiteral("calAppuntamenti"))->setSelectedDate(date);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnImportaData")), Qt::LeftButton);
    });
    click(control<PictureButton>(card, "impData"));
}

void TestAppointmentCard::fillRequired()
{
    pickDate(QDate(2027, 3, 5));
    QTest::keyClicks(control<QLineEdit>(card, "txtTipologia"), QStringLiteral("Visita medica"));
    QTest::keyClicks(control<QLineEdit>(card, "txtCausale"), QStringLiteral("Controllo annuale"));
    QTest::keyClicks(control<QLineEdit>(card, "txtContatto"), QStringLiteral("Bianchi Anna"));
}

void TestAppointmentCard::newCardIsEmpty()
{
    // A new card has an empty, read-only date, so a date can only arrive through the picker or be
    // cleared with the keys tested in dateFieldKeys.
    QCOMPARE(control<QLineEdit>(card, "txtData")->text(), QString());
    QVERIFY(control<QLineEdit>(card, "txtData")->isReadOnly());
    // Both time boxes show "00" while nothing is selected (index -1), so the shown "00" is text,
    // not a chosen list entry.
    for (QComboBox *box : {control<QComboBox>(card, "txtOreApp"), control<QComboBox>(card, "txtMinutiApp")}) {
        QCOMPARE(box->currentText(), QStringLiteral("00"));
        QCOMPARE(box->currentIndex(), -1);
    }
    // Hours offer 24 entries; minutes reach "59" at index 59, one entry per minute counted from
    // 00.
    QCOMPARE(control<QComboBox>(card, "txtOreApp")->count(), 24);
    QCOMPARE(control<QComboBox>(card, "txtMinutiApp")->itemText(59), QStringLiteral("59"));
    QCOMPARE(control<QLineEdit>(card, "txtAvviso")->text(), QStringLiteral("0"));
    QCOMPARE(control<QLineEdit>(card, "txtImporto")->text(), QStringLiteral("0,00"));
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QString());
    QVERIFY(!control<QCheckBox>(card, "chkOttemperata")->isChecked());
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(card, "txtData"));
    // A card built directly, outside the program, is checked for the ready message in its info
    // strip; the card under test is not used here because its strip follows the mouse.
    TfrmArchivio_Scadenze created;
    QCOMPARE(control<QLabel>(&created, "panInfo")->text(),
             QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // Each text field's length cap, checked one by one so that a changed cap fails here and not as
    // a cut value in the archive.
    const std::pair<QLineEdit *, int> lengths[] = {
        {control<QLineEdit>(card, "txtData"), 10},      {control<QLineEdit>(card, "txtAvviso"), 3},
        {control<QLineEdit>(card, "txtTipologia"), 50}, {control<QLineEdit>(card, "txtCausale"), 250},
        {control<QLineEdit>(card, "txtDettagli"), 250}, {control<QLineEdit>(card, "txtContatto"), 50},
        {control<QLineEdit>(card, "txtTel"), 30},       {control<QLineEdit>(card, "txtCel"), 30},
        {control<QLineEdit>(card, "txtEmail"), 50},     {control<QLineEdit>(card, "txtLuogo"), 250},
        {control<QLineEdit>(card, "txtImporto"), 15},   {control<QLineEdit>(card, "txtNote"), 250}};
    for (const auto &[field, length] : lengths)
        QCOMPARE(field->maxLength(), length);
    // A 51st character is refused.
    QTest::keyClicks(control<QLineEdit>(card, "txtTipologia"), QString(51, u'x'));
    // Fifty-one characters typed into a 50-character field leave 50.
    QCOMPARE(control<QLineEdit>(card, "txtTipologia")->text().size(), 50);

    // Shown again, a card that showed a record comes back empty.
    addRecords(1);
    click(control<PictureButton>(card, "cmdPrimo"));
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("1"));
    // Hiding and showing again through the program's window switch resets the card, unlike
    // minimising and restoring, which keeps it.
    card->hide();
    switchWindow(nullptr, card);
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QString());
    QCOMPARE(control<QLineEdit>(card, "txtTipologia")->text(), QString());
}

void TestAppointmentCard::saveAppendsThenUpdatesInPlace()
{
    fillRequired();
    control<QComboBox>(card, "txtOreApp")->setCurrentIndex(9);
    control<QComboBox>(card, "txtMinutiApp")->setCurrentIndex(30);
    // Backspace removes the default "0" first, so the typed "7" becomes "7" and not "07".
    QTest::keyClick(control<QLineEdit>(card, "txtAvviso"), Qt::Key_Backspace);
    QTest::keyClicks(control<QLineEdit>(card, "txtAvviso"), QStringLiteral("7"));
    QTest::keyClicks(control<QLineEdit>(card, "txtEmail"), QStringLiteral("anna@example.it"));
    // Queues the reply for the next message box; the confirmation after a save offers Ok and
    // Cancel, and either reply leaves the save done, as the second save with Cancel shows.
    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdSalva"));
    QCOMPARE(lastMessage(), kAppended);
    QCOMPARE(env->hooks.messages.back().kind, MsgKind::Information);
    QCOMPARE(env->hooks.messages.back().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("1"));

    // A single record fills exactly 1265 bytes, which the later size checks use as the unit: two
    // saves make 2 * 1265, seven records 7 * 1265.
    QByteArray bytes = env->readFile(Files::kAppointments);
    QCOMPARE(bytes.size(), 1265);
    const AppointmentRecord saved = AppointmentRecord::decode(bytes);
    QCOMPARE(saved.value(AppointmentRecord::Data), QStringLiteral("05/03/2027"));
    QCOMPARE(saved.value(AppointmentRecord::Ora), QStringLiteral("09:30"));
    QCOMPARE(saved.value(AppointmentRecord::Avviso), QStringLiteral("7"));
    QCOMPARE(saved.value(AppointmentRecord::Email), QStringLiteral("anna@example.it"));
    // The amount was never touched, so its default "0,00" is what is stored.
    QCOMPARE(saved.value(AppointmentRecord::Importo), QStringLiteral("0,00"));
    // The last three bytes of the 1265-byte record change when the done box is ticked; with the
    // box clear they are byte 2 followed by "No".
    QCOMPARE(bytes.mid(1262, 3), QByteArray("\x02No"));

    // Saving again rewrites the same record.
    click(control<QCheckBox>(card, "chkOttemperata"));
    env->answer(QMessageBox::Cancel);
    click(control<PictureButton>(card, "cmdSalva"));
    QCOMPARE(lastMessage(), kUpdated);
    bytes = env->readFile(Files::kAppointments);
    QCOMPARE(bytes.size(), 1265);
    // Ticked, the same three bytes keep the leading byte 2 and change the two bytes after it.
    QCOMPARE(bytes.mid(1262, 3), QByteArray("\x02\x53\xEC"));
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("1"));

    // A new card is appended after it.
    click(control<PictureButton>(card, "cmdNuovo"));
    fillRequired();
    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdSalva"));
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("2"));
    QCOMPARE(env->readFile(Files::kAppointments).size(), 2 * 1265);
}

void TestAppointmentCard::saveTidiesAmountStillBeingTyped()
{
    fillRequired();
    control<QLineEdit>(card, "txtImporto")->clear();
    // The key filter lets digits and commas through, so "1,2,3" is really typed; it is not a valid
    // amount and saving turns it into "0,00" on the card and in the archive alike.
    QTest::keyClicks(control<QLineEdit>(card, "txtImporto"), QStringLiteral("1,2,3"));
    env->answer(QMessageBox::Ok);
    // The amount is tidied by the save itself, since focus never leaves the field before the
    // click.
    click(control<PictureButton>(card, "cmdSalva")); // the cursor is still in the amount
    QCOMPARE(control<QLineEdit>(card, "txtImporto")->text(), QStringLiteral("0,00"));
    QCOMPARE(AppointmentRecord::decode(env->readFile(Files::kAppointments)).value(AppointmentRecord::Importo),
             QStringLiteral("0,00"));

    control<QLineEdit>(card, "txtImporto")->clear();
    // A single decimal is padded to two: "12,5" is stored as "12,50".
    QTest::keyClicks(control<QLineEdit>(card, "txtImporto"), QStringLiteral("12,5"));
    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdSalva"));
    QCOMPARE(AppointmentRecord::decode(env->readFile(Files::kAppointments)).value(AppointmentRecord::Importo),
             QStringLiteral("12,50"));
}

void TestAppointmentCard::saveStopsAtFirstMissingField_data()
{
    // Several names in one row check which warning wins when more than one field is empty.
    QTest::addColumn<QString>("missing"); // fields left empty, comma separated
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("focus");
    // Date and type are both empty, yet only the date's warning appears and focus goes to the
    // date: the checks run date, warning days, type, reason, contact, and stop at the first that
    // fails.
    QTest::newRow("date and type") << "txtData,txtTipologia"
                                   << "Attenzione: per salvare la scheda è necessario indicare la data "
                                      "dell'appuntamento."
                                   << "txtData";
    QTest::newRow("warning days") << "txtAvviso"
                                  << "Attenzione: per salvare la scheda è necessario indicare i giorni di "
                                     "preavviso rispetto alla data dell'appuntamento."
                                  << "txtAvviso";
    QTest::newRow("type and contact")
        << "txtTipologia,txtContatto"
        << "Attenzione: per salvare la scheda è necessario indicare la tipologia "
           "di impegno."
        << "txtTipologia";
    // A reason made only of blanks counts as missing.
    QTest::newRow("reason (blanks only)")
        << "txtCausale"
        << "Attenzione: per salvare la scheda è necessario indicare la causale "
           "dell'appuntamento."
        << "txtCausale";
    QTest::newRow("contact")
        << "txtContatto"
        << "Attenzione: per salvare la scheda è necessario indicare il nome del contatto."
        << "txtContatto";
}

void TestAppointmentCard::saveStopsAtFirstMissingField()
{
    QFETCH(QString, missing);
    QFETCH(QString, warning);
    QFETCH(QString, focus);
    fillRequired();
    // Clears each named field; the reason field is then refilled with three spaces, the case its
    // row names.
    for (const QString &name : missing.split(u',')) {
        auto *field = card->findChild<QLineEdit *>(name);
        field->clear();
        if (name == QStringLiteral("txtCausale"))
            QTest::keyClicks(field, QStringLiteral("   "));
    }
    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdSalva"));
    // Exactly one message: the warning, with no confirmation after it, since nothing was saved.
    QCOMPARE(env->hooks.messages.size(), size_t(1));
    QCOMPARE(env->hooks.messages[0].kind, MsgKind::Warning);
    QCOMPARE(env->hooks.messages[0].text, warning);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // A refused save must not even create the archive file, and the card gets no position.
    QVERIFY(!QFile::exists(env->file(Files::kAppointments)));
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QString());
}

void TestAppointmentCard::navigation_data()
{
    QTest::addColumn<int>("records");
    // Start 0 leaves the card new, with no position shown.
    QTest::addColumn<int>("start"); // record shown first, 0 for a new card
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shown"); // lblPosizione afterwards
    QTest::addColumn<QString>("message");
    // On an empty archive all four buttons show the same information box and leave the card
    // without a position.
    QTest::newRow("first, empty archive") << 0 << 0 << "cmdPrimo"
                                          << "" << kEmptyArchive;
    QTest::newRow("previous, empty archive") << 0 << 0 << "cmdIndietro"
                                             << "" << kEmptyArchive;
    QTest::newRow("next, empty archive") << 0 << 0 << "cmdAvanti"
                                         << "" << kEmptyArchive;
    QTest::newRow("last, empty archive") << 0 << 0 << "cmdUltimo"
                                         << "" << kEmptyArchive;
    QTest::newRow("first, new card") << 3 << 0 << "cmdPrimo"
                                     << "1"
                                     << "";
    // From a new card, previous and next both land on record 1, and last on the final record.
    QTest::newRow("previous, new card") << 3 << 0 << "cmdIndietro"
                                        << "1"
                                        << "";
    QTest::newRow("next, new card") << 3 << 0 << "cmdAvanti"
                                    << "1"
                                    << "";
    QTest::newRow("last, new card") << 3 << 0 << "cmdUltimo"
                                    << "3"
                                    << "";
    QTest::newRow("previous, record 2") << 3 << 2 << "cmdIndietro"
                                        << "1"
                                        << "";
    QTest::newRow("next, record 2") << 3 << 2 << "cmdAvanti"
                                    << "3"
                                    << "";
    // At either end the move is refused without a message: previous on record 1 stays at 1, next
    // on the last stays at 3.
    QTest::newRow("previous, first record") << 3 << 1 << "cmdIndietro"
                                            << "1"
                                            << "";
    QTest::newRow("next, last record") << 3 << 3 << "cmdAvanti"
                                       << "3"
                                       << "";
    QTest::newRow("first, last record") << 3 << 3 << "cmdPrimo"
                                        << "1"
                                        << "";
}

void TestAppointmentCard::navigation()
{
    QFETCH(int, records);
    QFETCH(int, start);
    QFETCH(QString, button);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    addRecords(records);
    if (start > 0) {
        // Reads the start record from the archive and shows it with its position, as a navigation
        // click would have done.
        const StorageResult<AppointmentRecord> r = AppointmentArchive().read(start);
        QVERIFY(r.ok());
        card->ShowAppointment(r.value(), start);
    }
    // A reply is queued only for rows that expect a message box.
    if (!message.isEmpty())
        env->answer(QMessageBox::Ok);
    // Buttons are found by name, because the row supplies the name as text.
    click(card->findChild<QWidget *>(button));
    QCOMPARE(lastMessage(), message);
    if (!message.isEmpty())
        QCOMPARE(env->hooks.messages.back().kind, MsgKind::Information);
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), shown);
    if (!shown.isEmpty()) {
        // sample(n) has type "Visita n", warning days n and hour 09, so these three checks confirm
        // the card holds record n and not just the label.
        const int n = shown.toInt();
        QCOMPARE(control<QLineEdit>(card, "txtTipologia")->text(), QStringLiteral("Visita %1").arg(n));
        QCOMPARE(control<QLineEdit>(card, "txtAvviso")->text(), QString::number(n));
        QCOMPARE(control<QComboBox>(card, "txtOreApp")->currentText(), QStringLiteral("09"));
    }
    // The first action on a missing archive creates it empty.
    QVERIFY(QFile::exists(env->file(Files::kAppointments)));
}

void TestAppointmentCard::duplicateKeepsTickAndEmptiesDateTimeAndPosition()
{
    // On a new card with no position, duplicating is refused with a warning.
    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdDuplica"));
    QCOMPARE(lastMessage(),
             QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che "
                            "questa è stata inserita in archivio."));
    QCOMPARE(env->hooks.messages.back().kind, MsgKind::Warning);

    addRecords(7);
    // Record 7 is shown with the done flag "Sì", which ticks the box, so the test can see that the
    // tick survives duplication.
    card->ShowAppointment(sample(7, QStringLiteral("Sì")), 7);
    QVERIFY(control<QCheckBox>(card, "chkOttemperata")->isChecked());
    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdDuplica"));
    QCOMPARE(lastMessage(),
             QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente."
                            "\n\r\n\rAl termine premere Salva per inserire la scheda in archivio."));
    QCOMPARE(env->hooks.messages.back().kind, MsgKind::Information);
    // The copy loses its position, date and time, keeps the tick and the other fields, and puts
    // focus on the date, which save requires first.
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QString());
    QCOMPARE(control<QLineEdit>(card, "txtData")->text(), QString());
    QCOMPARE(control<QComboBox>(card, "txtOreApp")->currentText(), QStringLiteral("00"));
    QCOMPARE(control<QComboBox>(card, "txtMinutiApp")->currentIndex(), -1);
    QVERIFY(control<QCheckBox>(card, "chkOttemperata")->isChecked());
    QCOMPARE(control<QLineEdit>(card, "txtTipologia")->text(), QStringLiteral("Visita 7"));
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(card, "txtData"));
    // Duplicating writes nothing; the file still holds exactly seven records.
    QCOMPARE(env->readFile(Files::kAppointments).size(), 7 * 1265);

    // With a date picked the copy saves as a new record, appended at position 8.
    pickDate(QDate(2027, 2, 1));
    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdSalva"));
    QCOMPARE(lastMessage(), kAppended);
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("8"));
}

void TestAppointmentCard::unknownDoneFlagLeavesTick()
{
    // The box is ticked by hand first, so each record shown after that can reveal whether the flag
    // set it, cleared it or left it.
    control<QCheckBox>(card, "chkOttemperata")->setChecked(true);
    // An empty flag and a lower-case "si" are not recognised and leave the tick as it was.
    card->ShowAppointment(sample(1, QString()), 1);
    QVERIFY(control<QCheckBox>(card, "chkOttemperata")->isChecked());
    card->ShowAppointment(sample(2, QStringLiteral("si")), 2);
    QVERIFY(control<QCheckBox>(card, "chkOttemperata")->isChecked());
    // "No" clears the box; "X" then leaves it clear.
    card->ShowAppointment(sample(3, QStringLiteral("No")), 3);
    QVERIFY(!control<QCheckBox>(card, "chkOttemperata")->isChecked());
    card->ShowAppointment(sample(4, QStringLiteral("X")), 4);
    QVERIFY(!control<QCheckBox>(card, "chkOttemperata")->isChecked());
}

void TestAppointmentCard::keyFiltersRefuseOtherKeys()
{
    control<QLineEdit>(card, "txtAvviso")->clear();
    // Letters, minus, point and space are refused in the warning days: "a1-.2 x" leaves "12".
    QTest::keyClicks(control<QLineEdit>(card, "txtAvviso"), QStringLiteral("a1-.2 x"));
    QCOMPARE(control<QLineEdit>(card, "txtAvviso")->text(), QStringLiteral("12"));
    // Editing keys still work: with the cursor moved left of the "2", Backspace removes the "1".
    QTest::keyClick(control<QLineEdit>(card, "txtAvviso"), Qt::Key_Left);
    QTest::keyClick(control<QLineEdit>(card, "txtAvviso"), Qt::Key_Backspace);
    QCOMPARE(control<QLineEdit>(card, "txtAvviso")->text(), QStringLiteral("2"));

    control<QLineEdit>(card, "txtImporto")->clear();
    // The amount takes digits and commas only: "x1,5.-e" leaves "1,5".
    QTest::keyClicks(control<QLineEdit>(card, "txtImporto"), QStringLiteral("x1,5.-e"));
    QCOMPARE(control<QLineEdit>(card, "txtImporto")->text(), QStringLiteral("1,5"));

    // Hour and minute come from their lists only.
    control<QComboBox>(card, "txtOreApp")->setFocus();
    // Neither typed digits, Down nor Backspace change the hour box: its text stays "00" and
    // nothing is selected.
    QTest::keyClicks(control<QComboBox>(card, "txtOreApp"), QStringLiteral("15"));
    QTest::keyClick(control<QComboBox>(card, "txtOreApp"), Qt::Key_Down);
    QTest::keyClick(control<QComboBox>(card, "txtOreApp"), Qt::Key_Backspace);
    QCOMPARE(control<QComboBox>(card, "txtOreApp")->currentText(), QStringLiteral("00"));
    QCOMPARE(control<QComboBox>(card, "txtOreApp")->currentIndex(), -1);
}

void TestAppointmentCard::enterWalksTheFields()
{
    const QStringList order = {
        QStringLiteral("txtOreApp"),    QStringLiteral("txtMinutiApp"), QStringLiteral("txtAvviso"),
        QStringLiteral("txtTipologia"), QStringLiteral("txtCausale"),   QStringLiteral("txtDettagli"),
        QStringLiteral("txtContatto"),  QStringLiteral("txtTel"),       QStringLiteral("txtCel"),
        QStringLiteral("txtEmail"),     QStringLiteral("txtLuogo"),     QStringLiteral("txtImporto"),
        QStringLiteral("txtNote"),      QStringLiteral("txtData")};
    control<QComboBox>(card, "txtOreApp")->setFocus();
    // Thirteen presses walk fourteen fields; each step first checks the current field, then
    // presses Return on odd steps and Enter on even ones, so both keys are shown to move on.
    for (qsizetype i = 1; i < order.size(); ++i) {
        QCOMPARE(QApplication::focusWidget()->objectName(), order.at(i - 1));
        QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Return : Qt::Key_Enter);
    }
    // From the notes back to the date, without opening the calendar.
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(card, "txtData"));
    // Landing on the date from the notes must not open the picker, although Return typed inside
    // the date field does.
    QVERIFY(env->hooks.modalOpened.isEmpty());
    // Tab follows the same order, with the tick box before the notes.
    control<QLineEdit>(card, "txtImporto")->setFocus();
    // Tab from the amount goes to the done box, which the Enter walk skips.
    QTest::keyClick(control<QLineEdit>(card, "txtImporto"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QCheckBox>(card, "chkOttemperata"));
}

// A notch of the wheel over the hour or the minute while the user types elsewhere does not change the
// time.
void TestAppointmentCard::wheelOverTimeOutsideFocusChangesNothing()
{
    // Two records exist so that the record shown at position 2 can be saved back as an update.
    addRecords(2);
    card->ShowAppointment(sample(2), 2);
    control<QLineEdit>(card, "txtTipologia")->setFocus();
    // One notch down on each time box while focus sits in the type field.
    turnWheel(control<QComboBox>(card, "txtOreApp"), -1);
    turnWheel(control<QComboBox>(card, "txtMinutiApp"), -1);
    // Values and focus are unchanged, and saving stores the shown time, so the wheel did not alter
    // the record.
    QCOMPARE(control<QComboBox>(card, "txtOreApp")->currentText(), QStringLiteral("09"));
    QCOMPARE(control<QComboBox>(card, "txtMinutiApp")->currentText(), QStringLiteral("30"));
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(card, "txtTipologia"));
    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdSalva"));
    QCOMPARE(AppointmentArchive().read(2).value().value(AppointmentRecord::Ora), QStringLiteral("09:30"));
}

void TestAppointmentCard::leaveRules()
{
    // A record with an hour and a minute that are not list entries ("7", "60") and an amount with
    // three decimals.
    AppointmentRecord odd = sample(1);
    odd.setValue(AppointmentRecord::Ore, QStringLiteral("7"));
    odd.setValue(AppointmentRecord::Minuti, QStringLiteral("60"));
    odd.setValue(AppointmentRecord::Importo, QStringLiteral("12,345"));
    card->ShowAppointment(odd, 1);
    // Showing a record applies no rule.
    QCOMPARE(control<QComboBox>(card, "txtOreApp")->currentText(), QStringLiteral("7"));
    QCOMPARE(control<QLineEdit>(card, "txtImporto")->text(), QStringLiteral("12,345"));

    // Tab out of the hour box blanks "7", and Tab out of the minute box then blanks "60"; the
    // second key goes to the minutes because the first Tab moved focus there.
    control<QComboBox>(card, "txtOreApp")->setFocus();
    QTest::keyClick(control<QComboBox>(card, "txtOreApp"), Qt::Key_Tab);
    QCOMPARE(control<QComboBox>(card, "txtOreApp")->currentText(), QString());
    QTest::keyClick(control<QComboBox>(card, "txtMinutiApp"), Qt::Key_Tab);
    QCOMPARE(control<QComboBox>(card, "txtMinutiApp")->currentText(), QString());
    // Leaving the warning days empty puts back "0".
    control<QLineEdit>(card, "txtAvviso")->clear();
    QTest::keyClick(control<QLineEdit>(card, "txtAvviso"), Qt::Key_Return);
    QCOMPARE(control<QLineEdit>(card, "txtAvviso")->text(), QStringLiteral("0"));
    control<QLineEdit>(card, "txtImporto")->setFocus();
    // Leaving the amount rounds it to two decimals: "12,345" becomes "12,35".
    QTest::keyClick(control<QLineEdit>(card, "txtImporto"), Qt::Key_Return);
    QCOMPARE(control<QLineEdit>(card, "txtImporto")->text(), QStringLiteral("12,35"));

    // Valid values stay; warning days keep their leading zeros.
    card->ShowAppointment(sample(2), 2);
    // Values that already pass the rules are kept as they are on leaving, including "007" with its
    // zeros.
    control<QLineEdit>(card, "txtAvviso")->setText(QStringLiteral("007"));
    control<QComboBox>(card, "txtOreApp")->setFocus();
    QTest::keyClick(control<QComboBox>(card, "txtOreApp"), Qt::Key_Return);
    QTest::keyClick(control<QComboBox>(card, "txtMinutiApp"), Qt::Key_Return);
    QTest::keyClick(control<QLineEdit>(card, "txtAvviso"), Qt::Key_Return);
    QCOMPARE(control<QComboBox>(card, "txtOreApp")->currentText(), QStringLiteral("09"));
    QCOMPARE(control<QComboBox>(card, "txtMinutiApp")->currentText(), QStringLiteral("30"));
    QCOMPARE(control<QLineEdit>(card, "txtAvviso")->text(), QStringLiteral("007"));
}

void TestAppointmentCard::datePicker()
{
    // The calendar starts at today, whatever the card holds; Importa writes the date.
    QDate startedAt;
    QString tag;
    // The action records the picker's tag and starting day, selects another day and presses
    // Importa, which closes the picker and writes the day into the card as dd/MM/yyyy.
    env->hooks.modalActions.push_back([&](QDialog *d) {
        tag = d->findChild<QLabel *>(QStringLiteral("lblMemory"))->text();
        auto *calendar = d->findChild<QCalendarWidget *>(QStringLiteral("calAppuntamenti"));
        startedAt = calendar->selectedDate();
        calendar->setSelectedDate(QDate(2024, 3, 5));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnImportaData")), Qt::LeftButton);
    });
    click(control<PictureButton>(card, "impData"));
    // The card opens the calendar with the tag "data", which is what lets Importa write into the
    // date field.
    QCOMPARE(tag, QStringLiteral("data"));
    // The starting day is the one the test environment treats as today, not the date on the card.
    QCOMPARE(startedAt, QDate(2026, 12, 12));
    QCOMPARE(control<QLineEdit>(card, "txtData")->text(), QStringLiteral("05/03/2024"));

    env->hooks.modalActions.push_back([&](QDialog *d) {
        auto *calendar = d->findChild<QCalendarWidget *>(QStringLiteral("calAppuntamenti"));
        startedAt = calendar->selectedDate();
        calendar->setSelectedDate(QDate(2030, 1, 1));
        // Choosing a day and moving a month, then pressing Annulla, must leave the card's date as
        // it was.
        calendar->showNextMonth();
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnAnnulla")), Qt::LeftButton);
    });
    click(control<PictureButton>(card, "impData"));
    // A second opening starts from the same day again, not from the one selected the first time.
    QCOMPARE(startedAt, QDate(2026, 12, 12));
    QCOMPARE(control<QLineEdit>(card, "txtData")->text(), QStringLiteral("05/03/2024"));

    // With another tag, Importa does nothing and the window stays open.
    bool stayedOpen = false;
    // Presses Importa, notes whether the dialog is still visible, then closes it with Annulla so
    // the modal call can return.
    env->hooks.modalActions.push_back([&](QDialog *d) {
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnImportaData")), Qt::LeftButton);
        stayedOpen = d->isVisible();
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnAnnulla")), Qt::LeftButton);
    });
    // Opens the picker directly with another tag, set before it shows, to check that Importa does
    // nothing for it.
    openModal<TfrmCalendario>(card, Tag::None, [](TfrmCalendario *picker) {
        picker->lblMemory()->setText(QStringLiteral("altro"));
    });
    QVERIFY(stayedOpen);
    QCOMPARE(control<QLineEdit>(card, "txtData")->text(), QStringLiteral("05/03/2024"));
}

void TestAppointmentCard::dateFieldKeys()
{
    pickDate(QDate(2027, 1, 2));
    QCOMPARE(control<QLineEdit>(card, "txtData")->text(), QStringLiteral("02/01/2027"));
    // Backspace and Delete each clear a picked date at once.
    QTest::keyClick(control<QLineEdit>(card, "txtData"), Qt::Key_Backspace);
    QCOMPARE(control<QLineEdit>(card, "txtData")->text(), QString());
    pickDate(QDate(2027, 1, 3));
    QTest::keyClick(control<QLineEdit>(card, "txtData"), Qt::Key_Delete);
    QCOMPARE(control<QLineEdit>(card, "txtData")->text(), QString());
    // Any other key opens the picker.
    const QList<Qt::Key> keys = {Qt::Key_A, Qt::Key_5, Qt::Key_Return, Qt::Key_Space};
    for (Qt::Key key : keys) {
        // Each key gets a queued rejection, because each opens the modal picker and would
        // otherwise block.
        env->hooks.modalActions.push_back([](QDialog *d) { d->reject(); });
        QTest::keyClick(control<QLineEdit>(card, "txtData"), key);
    }
    // Four keys plus the two pickDate calls above make six pickers opened in all.
    QCOMPARE(env->hooks.modalOpened.size(), qsizetype(4 + 2));
    QCOMPARE(control<QLineEdit>(card, "txtData")->text(), QString());
    // Shift alone does not.
    QTest::keyClick(control<QLineEdit>(card, "txtData"), Qt::Key_Shift);
    QCOMPARE(env->hooks.modalOpened.size(), qsizetype(6));
}

void TestAppointmentCard::email()
{
    // Spaces typed in the e-mail are dropped: " a b " leaves "ab".
    QTest::keyClicks(control<QLineEdit>(card, "txtEmail"), QStringLiteral(" a b "));
    QCOMPARE(control<QLineEdit>(card, "txtEmail")->text(), QStringLiteral("ab"));
    // The button hands the shell a quoted mailto target; an empty address still produces one, with
    // nothing after the colon.
    click(control<PictureButton>(card, "btnEmail"));
    control<QLineEdit>(card, "txtEmail")->clear();
    click(control<PictureButton>(card, "btnEmail"));
    QCOMPARE(env->hooks.shellTargets,
             (QStringList{QStringLiteral("\"mailto:ab\""), QStringLiteral("\"mailto:\"")}));
}

void TestAppointmentCard::archiveFailures_data()
{
    QTest::addColumn<QString>("setup");
    // A program folder under a regular file: nothing can be opened or created, for root too.
    QTest::newRow("program folder is a regular file") << "underFile";
    // Never read: it could block, or never end.
    QTest::newRow("a FIFO in the archive's place") << "fifo";
}

void TestAppointmentCard::archiveFailures()
{
    QFETCH(QString, setup);
    if (setup == "fifo") {
        // The FIFO is made where the archive file goes, so any attempt to read it as an archive
        // would stall the test.
        QCOMPARE(::mkfifo(QFile::encodeName(env->file(Files::kAppointments)).constData(), 0600), 0);
    } else {
        env->makeFolderAFile();
    }
    // The expected error text is captured once and compared after each action below.
    const QString accessError = archiveAccessErrorText();

    fillRequired();
    env->answer(QMessageBox::Ok);
    // The failed save shows an error, sets no position and keeps everything typed, so the user
    // loses nothing.
    click(control<PictureButton>(card, "cmdSalva"));
    QCOMPARE(lastMessage(), accessError);
    QCOMPARE(env->hooks.messages.back().kind, MsgKind::Error);
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QString());
    QCOMPARE(control<QLineEdit>(card, "txtTipologia")->text(), QStringLiteral("Visita medica"));

    // First and next fail with the same error instead of showing a record or reporting an empty
    // archive.
    for (QWidget *button : {static_cast<QWidget *>(control<PictureButton>(card, "cmdPrimo")),
                            static_cast<QWidget *>(control<PictureButton>(card, "cmdAvanti"))}) {
        env->answer(QMessageBox::Ok);
        click(button);
        QCOMPARE(lastMessage(), accessError);
    }
    // Shows sample(4) at position 4 so that duplicating passes its own position check and reaches
    // the archive.
    card->ShowAppointment(sample(4), 4);
    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdDuplica"));
    QCOMPARE(lastMessage(), accessError);
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(),
             QString()); // already emptied when the archive failed
    // The date of sample(4) is still there, so the failed duplicate did not empty the card.
    QCOMPARE(control<QLineEdit>(card, "txtData")->text(), QStringLiteral("04/01/2027"));
    // Four messages in all: the save, the two navigation clicks and the duplicate.
    QCOMPARE(env->hooks.messages.size(), size_t(4));
}

void TestAppointmentCard::saveBeyondFileSizeLimitShowsArchiveBoxAndKeepsArchive()
{
    addRecords(2);
    const QByteArray before = env->readFile(Files::kAppointments);
    fillRequired();
    env->answer(QMessageBox::Ok);
    {
        // The archive may not grow past its two records (the program ignores the limit's signal at start).
        const FileSizeLimit limit(rlim_t(before.size()));
        QVERIFY(limit.ok());
        click(control<PictureButton>(card, "cmdSalva"));
    }
    QCOMPARE(lastMessage(), archiveAccessErrorText());
    QCOMPARE(env->hooks.messages.back().kind, MsgKind::Error);
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QString());
    QCOMPARE(control<QLineEdit>(card, "txtTipologia")->text(), QStringLiteral("Visita medica"));
    // The archive stays byte for byte as it was before the refused save.
    QCOMPARE(env->readFile(Files::kAppointments), before);
}

void TestAppointmentCard::saveOverAJournalThatCannotBeRemovedIsKeptOrRefused_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("saved");
    // Each row pairs a folder rule with whether the save is expected to reach the archive.
    QTest::newRow("read-only folder: the journal takes the edit") << "read-only" << true;
    QTest::newRow("sticky folder, another user's journal: refused") << "sticky" << false;
}

void TestAppointmentCard::saveOverAJournalThatCannotBeRemovedIsKeptOrRefused()
{
    QFETCH(QString, folder);
    QFETCH(bool, saved);
    // Three records so that record 2 has neighbours both ways for the browsing below.
    addRecords(3);
    // Another copy was killed while saving card 2 as "Visita interrotta".
    AppointmentRecord killed = sample(2);
    killed.setValue(AppointmentRecord::Tipologia, QStringLiteral("Visita interrotta"));
    // The update stops after writing the journal and reports failure, leaving a journal for record
    // 2 with the new type; the switch is set back right after so later saves run in full.
    RecordArchive::setUpdateStopForTests(RecordArchive::UpdateStop::AfterJournal);
    QVERIFY(!AppointmentArchive().update(2, killed).ok());
    RecordArchive::setUpdateStopForTests(RecordArchive::UpdateStop::Never);
    const QString journal = RecordJournal::pathFor(env->file(Files::kAppointments));
    // Read-only allows only rewriting existing files and refuses everything else with EACCES;
    // sticky lets anything touch any file except the journal, which may only be created and
    // otherwise gets EPERM.
    FolderRules::setForTests([folder, journal](FolderRules::Change change, const QString &path) {
        if (folder == "read-only")
            return change == FolderRules::Change::WriteExisting ? 0 : EACCES;
        return path == journal && change != FolderRules::Change::Create ? EPERM : 0;
    });

    // Browsing to record 2 shows the type from the journal, so reading already applies the
    // leftover edit.
    click(control<PictureButton>(card, "cmdPrimo"));
    click(control<PictureButton>(card, "cmdAvanti"));
    QCOMPARE(control<QLineEdit>(card, "txtTipologia")->text(), QStringLiteral("Visita interrotta"));
    control<QLineEdit>(card, "txtTipologia")->clear();
    QTest::keyClicks(control<QLineEdit>(card, "txtTipologia"), QStringLiteral("Visita spostata"));
    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdSalva"));
    // Under the read-only rule the save reports an update; under the sticky rule it is refused
    // with the stale-journal error.
    QCOMPARE(lastMessage(), saved ? kUpdated : staleJournalText());
    QCOMPARE(env->hooks.messages.back().kind, saved ? MsgKind::Information : MsgKind::Error);

    // Browsing away and back shows what the archive holds: the edit, when the user was told it was saved.
    click(control<PictureButton>(card, "cmdUltimo"));
    click(control<PictureButton>(card, "cmdIndietro"));
    // The rules are lifted before the direct read, so that read is not affected by them.
    FolderRules::setForTests({});
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("2"));
    QCOMPARE(control<QLineEdit>(card, "txtTipologia")->text(),
             saved ? QStringLiteral("Visita spostata") : QStringLiteral("Visita interrotta"));
    // The card and a separate read agree on what record 2 holds.
    QCOMPARE(AppointmentArchive().read(2).value().value(AppointmentRecord::Tipologia),
             control<QLineEdit>(card, "txtTipologia")->text());
}

void TestAppointmentCard::hintsFollowTheMouse()
{
    // Each hover sets the info strip to the hovered control's hint.
    hover(control<PictureButton>(card, "cmdSalva"));
    QCOMPARE(control<QLabel>(card, "panInfo")->text(),
             QStringLiteral("Salva la scheda corrente in archivio."));
    hover(control<PictureButton>(card, "impData"));
    QCOMPARE(control<QLabel>(card, "panInfo")->text(), QStringLiteral("Importa la data dal calendario."));
    // A point on the container with no control under it is background and clears the strip.
    hover(card->panContainer(), QPoint(400, 630));
    QCOMPARE(control<QLabel>(card, "panInfo")->text(), QString());
    hover(control<PictureButton>(card, "cmdUltimo"));
    QCOMPARE(control<QLabel>(card, "panInfo")->text(),
             QStringLiteral("Visualizza l'ultima scheda in archivio."));
    // The position label has no hint and clears the strip.
    hover(control<QLabel>(card, "lblPosizione"));
    QCOMPARE(control<QLabel>(card, "panInfo")->text(), QString());
    hover(control<QCheckBox>(card, "chkOttemperata"));
    QCOMPARE(control<QLabel>(card, "panInfo")->text(),
             QStringLiteral("Spunta questa casella per indicare che l'impegno è stato assolto."));
    // A text field is not background: the strip keeps what it showed.
    hover(control<QLineEdit>(card, "txtTipologia"));
    QCOMPARE(control<QLabel>(card, "panInfo")->text(),
             QStringLiteral("Spunta questa casella per indicare che l'impegno è stato assolto."));
}

void TestAppointmentCard::restoringMinimisedCardKeepsIt()
{
    // The shown record plus an unsaved note must both survive minimising and restoring.
    card->ShowAppointment(sample(3), 3);
    QTest::keyClicks(control<QLineEdit>(card, "txtNote"), QStringLiteral("non ancora salvato"));
    card->showMinimized();
    card->showMaximized();
    QCOMPARE(control<QLabel>(card, "lblPosizione")->text(), QStringLiteral("3"));
    QCOMPARE(control<QLineEdit>(card, "txtNote")->text(), QStringLiteral("non ancora salvato"));
}

void TestAppointmentCard::amountKeepsTwelveDigitsBeforeTheComma_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // after leaving the field
    // Each row gives what is typed and what the field shows after Return.
    QTest::newRow("thirteen digits") << "1234567890123"
                                     << "123456789012,00";
    QTest::newRow("fifteen digits") << "123456789012345"
                                    << "123456789012,00";
    QTest::newRow("twelve digits and decimals") << "123456789012,5"
                                                << "123456789012,50";
    // Decimals past the second are dropped: "1,23456" becomes "1,23".
    QTest::newRow("more digits after the comma") << "1,23456"
                                                 << "1,23";
}

void TestAppointmentCard::amountKeepsTwelveDigitsBeforeTheComma()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    fillRequired();
    control<QLineEdit>(card, "txtImporto")->setFocus();
    control<QLineEdit>(card, "txtImporto")->clear();
    // Focus and clearing first, so the typed text replaces the amount.
    QTest::keyClicks(control<QLineEdit>(card, "txtImporto"), typed);
    QTest::keyClick(control<QLineEdit>(card, "txtImporto"), Qt::Key_Return);
    QCOMPARE(control<QLineEdit>(card, "txtImporto")->text(), shown);
    // Also when saved while still in the field: the stored amount is the whole amount.
    control<QLineEdit>(card, "txtImporto")->setFocus();
    control<QLineEdit>(card, "txtImporto")->clear();
    QTest::keyClicks(control<QLineEdit>(card, "txtImporto"), typed);
    env->answer(QMessageBox::Ok);
    // Saving while still in the field stores the same tidied amount as leaving it.
    click(control<PictureButton>(card, "cmdSalva"));
    QCOMPARE(lastMessage(), kAppended);
    const AppointmentRecord saved = AppointmentRecord::decode(env->readFile(Files::kAppointments));
    QCOMPARE(saved.value(AppointmentRecord::Importo), shown);
}

void TestAppointmentCard::overlongStoredAmountIsNotCutOnSave()
{
    // An archive written elsewhere may hold a longer amount: it is shown whole, leaving the field leaves
    // it as it is, and saving asks for a shorter one instead of storing a cut amount.
    addRecords(1);
    // Holds a thirteen-digit amount, one digit over the limit, as an archive written elsewhere
    // might.
    AppointmentRecord odd = sample(1);
    odd.setValue(AppointmentRecord::Importo, QStringLiteral("1234567890123"));
    card->ShowAppointment(odd, 1);
    QCOMPARE(control<QLineEdit>(card, "txtImporto")->text(), QStringLiteral("1234567890123"));
    control<QLineEdit>(card, "txtImporto")->setFocus();
    // Leaving the field keeps the amount whole; nothing is cut.
    QTest::keyClick(control<QLineEdit>(card, "txtImporto"), Qt::Key_Return);
    QCOMPARE(control<QLineEdit>(card, "txtImporto")->text(), QStringLiteral("1234567890123"));
    const QByteArray before = env->readFile(Files::kAppointments);
    env->answer(QMessageBox::Ok);
    // The save is refused with a warning, focus goes to the amount and the archive is unchanged.
    click(control<PictureButton>(card, "cmdSalva"));
    QCOMPARE(env->hooks.messages.back().kind, MsgKind::Warning);
    QCOMPARE(lastMessage(),
             QStringLiteral("Attenzione: l'importo può avere al massimo 12 cifre prima della virgola."));
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(card, "txtImporto"));
    QCOMPARE(env->readFile(Files::kAppointments), before);
    // Shortened by the user, it is saved.
    QTest::keyClick(control<QLineEdit>(card, "txtImporto"), Qt::Key_End);
    QTest::keyClick(control<QLineEdit>(card, "txtImporto"), Qt::Key_Backspace);
    env->answer(QMessageBox::Ok);
    click(control<PictureButton>(card, "cmdSalva"));
    QCOMPARE(lastMessage(), kUpdated);
    QCOMPARE(AppointmentRecord::decode(env->readFile(Files::kAppointments)).value(AppointmentRecord::Importo),
             QStringLiteral("123456789012,00"));
}

QTEST_MAIN(TestAppointmentCard)
#include "tst_appointmentcard.moc"
