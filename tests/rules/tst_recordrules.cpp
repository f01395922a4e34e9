// The rules of appointments and contacts as the core gives them to the cards, imports and the command
// line: what stops a save, what a record becomes once saved, what a field holds once left.
#include "rules/appointmentrules.h"
#include "rules/contactrules.h"

#include <QTest>

using R = AppointmentRecord;
using C = ContactRecord;

namespace {
// An appointment that may be saved.
R complete()
{
    // Every field the save checks is filled here, so each row of the save test can blank just the
    // fields it is about and expect exactly one problem, or none.
    R r;
    r.setValue(R::Data, QStringLiteral("05/03/2027"));
    r.setValue(R::Ore, QStringLiteral("09"));
    r.setValue(R::Minuti, QStringLiteral("30"));
    r.setValue(R::Avviso, QStringLiteral("7"));
    r.setValue(R::Tipologia, QStringLiteral("Visita"));
    r.setValue(R::Causale, QStringLiteral("Controllo"));
    r.setValue(R::Contatto, QStringLiteral("Bianchi Anna"));
    // A comma is the decimal separator; normalizing turns this "12,5" into "12,50".
    r.setValue(R::Importo, QStringLiteral("12,5"));
    return r;
}
} // namespace

// Checks the appointment and contact rules through their static calls only, with no window or file
// behind them.
class TestRecordRules : public QObject
{
    Q_OBJECT

private slots:
    void appointmentSaveNeedsItsFieldsInOrder_data();
    void appointmentSaveNeedsItsFieldsInOrder();
    void savedAppointmentHasTwoDecimalsAndItsTime();
    void fieldLeft_data();
    void fieldLeft();
    void contactNeedsAName_data();
    void contactNeedsAName();
    void contactFromElsewhereIsTidiedAsTyped();
};

void TestRecordRules::appointmentSaveNeedsItsFieldsInOrder_data()
{
    // Each listed field is set to two spaces, so these rows show that blanks alone count as empty.
    QTest::addColumn<QList<int>>("blank"); // fields emptied (blanks only)
    // Empty keeps the "12,5" of complete(); any other text replaces the amount.
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("field");     // the field named; -1: none
    QTest::addColumn<QString>("words"); // in the message
    QTest::newRow("complete") << QList<int>{} << "12,5" << -1 << "";
    QTest::newRow("no date") << QList<int>{R::Data} << "" << int(R::Data) << "la data dell'appuntamento";
    QTest::newRow("blank warning days")
        << QList<int>{R::Avviso} << "" << int(R::Avviso) << "giorni di preavviso";
    // With kind, reason and contact all blank, only the kind is reported, so the checks run in
    // that order and stop at the first failure.
    QTest::newRow("kind, reason and contact missing: the kind first")
        << QList<int>{R::Tipologia, R::Causale, R::Contatto} << "" << int(R::Tipologia) << "tipologia";
    QTest::newRow("no reason") << QList<int>{R::Causale} << "" << int(R::Causale) << "causale";
    QTest::newRow("no contact") << QList<int>{R::Contatto} << "" << int(R::Contatto) << "nome del contatto";
    // Twelve digits before the comma pass, decimals not counted.
    QTest::newRow("12 digits before the comma") << QList<int>{} << "123456789012,99" << -1 << "";
    QTest::newRow("13 digits") << QList<int>{} << "1234567890123" << int(R::Importo) << "12 cifre";
    // The missing contact is named, not the over-long amount: the required fields are checked
    // before the amount's length.
    QTest::newRow("missing field before a long amount")
        << QList<int>{R::Contatto} << "1234567890123" << int(R::Contatto) << "nome del contatto";
}

void TestRecordRules::appointmentSaveNeedsItsFieldsInOrder()
{
    QFETCH(QList<int>, blank);
    QFETCH(QString, amount);
    QFETCH(int, field);
    QFETCH(QString, words);
    R r = complete();
    for (const int f : blank)
        r.setValue(R::Field(f), QStringLiteral("  "));
    if (!amount.isEmpty())
        r.setValue(R::Importo, amount);
    const std::optional<AppointmentRules::Problem> problem = AppointmentRules::validate(r);
    // Maps no problem to -1 so it can be compared with the field column in one step.
    QCOMPARE(problem ? int(problem->field) : -1, field);
    if (problem) {
        // Every message starts with "Attenzione: ", whichever field it names.
        QVERIFY(problem->message.startsWith(QStringLiteral("Attenzione: ")));
        QVERIFY2(problem->message.contains(words), qPrintable(problem->message));
    }
}

void TestRecordRules::savedAppointmentHasTwoDecimalsAndItsTime()
{
    R typed = complete();
    typed.setValue(R::Ore, QStringLiteral("07"));
    typed.setValue(R::Minuti, QStringLiteral("05"));
    // Ora holds a stale "10:00"; normalized() rebuilds it from Ore and Minuti, so "07" and "05"
    // give "07:05".
    typed.setValue(R::Ora, QStringLiteral("10:00")); // the time of the record shown before
    const R saved = AppointmentRules::normalized(typed);
    QCOMPARE(saved.value(R::Importo), QStringLiteral("12,50"));
    QCOMPARE(saved.value(R::Ora), QStringLiteral("07:05"));
    // Fields without a rule come through unchanged.
    QCOMPARE(saved.value(R::Causale), QStringLiteral("Controllo"));
    // An empty amount is saved as "0,00", not left empty.
    typed.setValue(R::Importo, QString());
    QCOMPARE(AppointmentRules::normalized(typed).value(R::Importo), QStringLiteral("0,00"));
}

void TestRecordRules::fieldLeft_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left");
    QTest::newRow("hour of the list") << int(R::Ore) << "23"
                                      << "23";
    // Hours 0 to 23 are kept; "24" is cleared to empty.
    QTest::newRow("hour past the list") << int(R::Ore) << "24"
                                        << "";
    QTest::newRow("minute of the list") << int(R::Minuti) << "59"
                                        << "59";
    QTest::newRow("minute not a number") << int(R::Minuti) << "x"
                                         << "";
    // Blank warning days become "0" rather than empty.
    QTest::newRow("blank warning days") << int(R::Avviso) << " "
                                        << "0";
    QTest::newRow("warning days") << int(R::Avviso) << "3"
                                  << "3";
    QTest::newRow("amount") << int(R::Importo) << "1,5"
                            << "1,50";
    // Leaving the field does not enforce the 12-digit limit; only validate() refuses it, as the
    // "13 digits" save row shows.
    QTest::newRow("amount too long stays for Save to refuse") << int(R::Importo) << "1234567890123"
                                                              << "1234567890123";
    // A field with no rule keeps its text exactly, outer spaces included.
    QTest::newRow("other field") << int(R::Causale) << " x "
                                 << " x ";
}

void TestRecordRules::fieldLeft()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, left);
    QCOMPARE(AppointmentRules::leftField(R::Field(field), text), left);
}

void TestRecordRules::contactNeedsAName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    QTest::newRow("a name") << "Rossi Mario" << true;
    QTest::newRow("empty") << "" << false;
    // Blanks only are refused like an empty name.
    QTest::newRow("blanks only") << "   " << false;
}

void TestRecordRules::contactNeedsAName()
{
    QFETCH(QString, name);
    QFETCH(bool, saved);
    C c;
    c.setValue(C::Cliente, name);
    const std::optional<ContactRules::Problem> problem = ContactRules::validate(c);
    // No problem means the contact may be saved.
    QCOMPARE(!problem, saved);
    if (problem) {
        QCOMPARE(problem->field, C::Cliente);
        QCOMPARE(
            problem->message,
            QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del contatto."));
    }
}

void TestRecordRules::contactFromElsewhereIsTidiedAsTyped()
{
    C c;
    c.setValue(C::Cliente, QStringLiteral(" rossi mario "));
    c.setValue(C::Sesso, QStringLiteral("m"));
    c.setValue(C::CodFisc, QStringLiteral(" rssmra80a01h501u "));
    c.setValue(C::Iban, QStringLiteral("it60 x054"));
    c.setValue(C::ProvNasc, QStringLiteral(" rm"));
    c.setValue(C::ProvRes, QStringLiteral("mi "));
    c.setValue(C::CapRes, QStringLiteral("00184a"));
    c.setValue(C::Email, QStringLiteral(" anna@example.it "));
    c.setValue(C::Fax, QStringLiteral(" 06 123 "));
    // The second setValue replaces "m", so Sesso is checked with a letter outside a-z.
    c.setValue(C::Sesso, QStringLiteral("à"));
    const C tidy = ContactRules::normalized(c);
    // Free text is trimmed but keeps its case.
    QCOMPARE(tidy.value(C::Cliente), QStringLiteral("rossi mario")); // free text keeps its case
    QCOMPARE(tidy.value(C::Sesso), QStringLiteral("à"));             // only a-z change case
    // Codes are trimmed and their letters uppercased.
    QCOMPARE(tidy.value(C::CodFisc), QStringLiteral("RSSMRA80A01H501U"));
    // Inner spaces stay; only the letters change case.
    QCOMPARE(tidy.value(C::Iban), QStringLiteral("IT60 X054"));
    QCOMPARE(tidy.value(C::ProvNasc), QStringLiteral("RM"));
    QCOMPARE(tidy.value(C::ProvRes), QStringLiteral("MI"));
    // Letters in the postal code are uppercased, not removed.
    QCOMPARE(tidy.value(C::CapRes), QStringLiteral("00184A"));
    QCOMPARE(tidy.value(C::Email), QStringLiteral("anna@example.it"));
    // The e-mail and fax are trimmed at both ends only, with the fax's inner spaces kept.
    QCOMPARE(tidy.value(C::Fax), QStringLiteral("06 123"));
}

QTEST_GUILESS_MAIN(TestRecordRules)
#include "tst_recordrules.moc"
