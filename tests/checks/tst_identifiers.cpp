// The four identifier checks, without windows: fiscal code, VAT number and its office, payment card and its
// issuer, IBAN. Each routine is checked against a table of known identifiers and, where a second way to
// compute the same verdict exists, against that way over many generated inputs.
#include "rules/fiscalcode.h"
#include "rules/iban.h"
#include "rules/paymentcard.h"
#include "rules/vatnumber.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <optional>

namespace {

// Builds a string of the given length by picking each character uniformly from alphabet; a length
// of 0 gives an empty string. Alphabets that list a character twice make it twice as likely to be
// picked.
QString randomText(QRandomGenerator &random, QStringView alphabet, int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += alphabet.at(random.bounded(int(alphabet.size())));
    return text;
}

const QString kDigits = QStringLiteral("0123456789");
const QString kAlphanumerics = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// Luhn as usually stated: doubling every second digit from the right, check digit included, the total must
// end in 0.
bool luhnTotalEndsInZero(const QString &digits)
{
    // The total starts at 0, so an empty string counts as passing; callers that may pass no digits
    // must rule that case out themselves.
    int total = 0;
    bool doubled = false;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int d = digits.at(i).digitValue();
        if (doubled)
            d = (2 * d) / 10 + (2 * d) % 10;
        total += d;
        // Flipping after each digit leaves the rightmost (check) digit undoubled and doubles the
        // one to its left, then every other one.
        doubled = !doubled;
    }
    return total % 10 == 0;
}

// The IBAN remainder taken one digit at a time over the whole converted text (a big-number remainder),
// instead of nine digits at a time.
int wholeTextRemainder(const QString &text)
{
    // Upper-casing first lets lower-case letters and a lower-case label count the same as
    // capitals.
    QString work = text.toUpper();
    // Only the first occurrence of the label is removed, wherever it stands, so
    // "GB82WESTIBAN1234..." loses the inner "IBAN" too.
    const qsizetype label = work.indexOf(QLatin1String("IBAN"));
    if (label >= 0)
        work.remove(label, 4);
    // Moves the first four characters to the end: "IT60X054..." becomes "X054...IT60". Texts of
    // four characters or fewer are left as they are.
    work = work.mid(4) + work.left(4);
    // Empty text, or text that was only the label, gives 0 rather than going through the loop.
    if (work.isEmpty())
        return 0;
    qint64 remainder = 0;
    // A digit shifts the running remainder by one decimal place; a letter stands for the two-digit
    // number 10 to 35 (A is 10, Z is 35), so it shifts by two places. Any other character, a blank
    // or dash included, makes the whole result 0.
    for (QChar c : work) {
        if (c.isDigit())
            remainder = (remainder * 10 + c.digitValue()) % 97;
        else if (c >= u'A' && c <= u'Z')
            remainder = (remainder * 100 + (c.unicode() - u'A' + 10)) % 97;
        else
            return 0;
    }
    return int(remainder);
}

} // namespace

// Qt Test runs every private slot as a test; each slot ending in _data fills a table that the slot
// of the same name runs once per row. The property tests use fixed seeds, so each run draws the
// same inputs and a failure can be repeated.
class TestIdentifiers : public QObject
{
    Q_OBJECT

private slots:
    void fiscalCode_data();
    void fiscalCode();
    void fiscalCodeCheckLetterAgreesWithValuesListedByValue();

    void vatNumber_data();
    void vatNumber();
    void vatNumberAgreesWithLuhn();
    void vatOfficeTable();
    void vatOfficeLookup_data();
    void vatOfficeLookup();

    void cardIssuerCode_data();
    void cardIssuerCode();
    void cardIssuerCodeAgreesWithLuhnOnTheFirstTwentyCharacters();
    void cardIssuerName_data();
    void cardIssuerName();

    void iban_data();
    void iban();
    void ibanLettersToDigits_data();
    void ibanLettersToDigits();
    void ibanRemainderAgreesWithWholeTextRemainder();
    void ibanCatchesEverySingleDigitChange();
};

void TestIdentifiers::fiscalCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    // The check letters below were worked out by hand from the published odd/even tables; together the
    // valid codes put every digit and letter in both an odd and an even position.
    QTest::newRow("common sample code") << "RSSMRA85T10A562S" << true;
    // The omocodic rows replace digits with letters; each still passes because the check letter is
    // recomputed from the letter values.
    QTest::newRow("omocodic: last digit as letter") << "RSSMRA85T10A56NH" << true;
    QTest::newRow("omocodic: every digit as letter") << "RSSMRALRTMLAQRNW" << true;
    QTest::newRow("letters and digits 1") << "KWXYZ0123456789S" << true;
    QTest::newRow("letters and digits 2") << "ABCDEFGHIJKLMNOZ" << true;
    QTest::newRow("letters and digits 3") << "PQRSTUVWXYZ9876Z" << true;
    QTest::newRow("letters and digits 4") << "JIHGFEDCBAZYXWVA" << true;
    QTest::newRow("letters and digits 5") << "UTSRQPONMLK5432G" << true;
    QTest::newRow("letters and digits 6") << "WKYOVXZABCDEFGHT" << true;
    QTest::newRow("letters and digits 7") << "AVBZCXDWEYF0G1HB" << true;
    // The check only weighs characters and the final letter, so a code whose name part holds
    // digits is still accepted when the letter matches.
    QTest::newRow("nonsense with matching letter") << "VWXYZ0123456789A" << true;
    QTest::newRow("lower case") << "rssmra85t10a562s" << true;
    QTest::newRow("wrong check letter") << "RSSMRA85T10A562T" << false;
    QTest::newRow("check letter one step back") << "RSSMRA85T10A562R" << false;
    QTest::newRow("two characters swapped") << "RSSMRA58T10A562S" << false;
    // A digit is rejected in the last position even though digits are accepted everywhere before
    // it.
    QTest::newRow("digit as check character") << "RSSMRA85T10A5620" << false;
    QTest::newRow("15 characters") << "RSSMRA85T10A562" << false;
    QTest::newRow("17 characters") << "RSSMRA85T10A562SS" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("inner blank") << "RSSMRA 5T10A562S" << false;
    // ":" would be worth 0 if the tables ran on from "9" to "A"; it is still not a code character.
    QTest::newRow("colon, letter as if worth 0") << "RSSMRA85T10A5:2M" << false;
    // Non-ASCII letters and the character just past Z fail, both inside the code and as the check
    // letter.
    QTest::newRow("accented letter") << QStringLiteral("RSSMRÀ85T10A562S") << false;
    QTest::newRow("accented check letter") << QStringLiteral("RSSMRA85T10A562Š") << false;
    QTest::newRow("character after Z") << "RSSMRA85T10A562[" << false;
}

void TestIdentifiers::fiscalCode()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(IsValidFiscalCode(code), valid);
}

void TestIdentifiers::fiscalCodeCheckLetterAgreesWithValuesListedByValue()
{
    // The odd-position table listed the other way round: the letter at index v is worth v, and a digit d
    // is worth what the letter A + d is worth (in both tables).
    const QString oddByValue = QStringLiteral("BAKPLCQDREVOSFTGUHMINJWZYX");
    // Maps digit d to letter A + d, for example '3' to 'D', so digits can be looked up in the same
    // tables as letters.
    auto asLetter = [](QChar c) { return c.isDigit() ? QChar(char16_t(u'A' + c.digitValue())) : c; };
    QRandomGenerator random(5);
    for (int n = 0; n < 3000; ++n) {
        const QString prefix = randomText(random, kAlphanumerics, 15);
        int sum = 0;
        for (int i = 0; i < 15; ++i) {
            const QChar c = asLetter(prefix.at(i));
            // Index i counts from 0, so even i are the first, third and later positions, the odd
            // positions of the published rule; even positions are worth the letter's offset from
            // A.
            sum += i % 2 == 0 ? int(oddByValue.indexOf(c)) : c.unicode() - u'A';
        }
        // The check letter is A plus the sum mod 26: a sum of 57 gives 57 % 26 = 5, that is 'F'.
        const QChar check(char16_t(u'A' + sum % 26));
        QVERIFY2(IsValidFiscalCode(prefix + check), qPrintable(prefix + check));
        // Offsets 1 + k with k from 0 to 24 give 1 to 25 mod 26, so this letter always differs
        // from the right one.
        const QChar other(char16_t(u'A' + (sum + 1 + random.bounded(25)) % 26));
        QVERIFY2(!IsValidFiscalCode(prefix + other), qPrintable(prefix + other));
    }
}

void TestIdentifiers::vatNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    // Check digits worked out by hand with the published rule (odd positions as they are, even positions
    // doubled with their digits added).
    QTest::newRow("firm registered in Milan") << "00743110157" << true;
    QTest::newRow("sequence 1 to 0") << "12345678903" << true;
    QTest::newRow("office 058") << "00000000588" << true;
    // Eleven zeros pass because their Luhn total is 0.
    QTest::newRow("all zeros") << "00000000000" << true;
    QTest::newRow("check digit 9 needed") << "02267530968" << true;
    QTest::newRow("wrong check digit") << "00743110158" << false;
    QTest::newRow("sequence with check 1") << "12345678901" << false;
    QTest::newRow("adjacent digits swapped") << "00743101157" << false;
    QTest::newRow("letter as check digit") << "0074311015A" << false;
    QTest::newRow("letter inside") << "0074311O157" << false;
    QTest::newRow("blank inside") << "0074311 157" << false;
    QTest::newRow("minus sign") << "-0743110157" << false;
    // Full-width digits are Unicode decimal digits, yet the number must be rejected.
    QTest::newRow("full-width digits") << QStringLiteral("００７４３１１０１５７") << false;
    QTest::newRow("10 digits") << "0074311015" << false;
    QTest::newRow("12 digits") << "007431101570" << false;
    QTest::newRow("empty") << "" << false;
}

void TestIdentifiers::vatNumber()
{
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QCOMPARE(IsValidVatNumber(number), valid);
}

void TestIdentifiers::vatNumberAgreesWithLuhn()
{
    // The VAT check digit is the Luhn check digit of the first ten digits.
    QRandomGenerator random(11);
    // Counts the inputs Luhn accepts, so the test fails if the random numbers almost never include
    // a valid one and the comparison would only ever check false verdicts.
    int valid = 0;
    for (int n = 0; n < 20000; ++n) {
        const QString number = randomText(random, kDigits, 11);
        const bool expected = luhnTotalEndsInZero(number);
        valid += expected;
        QVERIFY2(IsValidVatNumber(number) == expected, qPrintable(number));
    }
    // With 20000 draws about 2000 should pass, so 1000 leaves a wide margin.
    QVERIFY(valid > 1000); // about one in ten
}

void TestIdentifiers::vatOfficeTable()
{
    const auto offices = VatOffices();
    // The table holds 104 offices: codes 001 to 102 in order, then 120 and 121.
    QCOMPARE(offices.size(), size_t(104));
    QSet<QString> codes;
    for (size_t i = 0; i < offices.size(); ++i) {
        const QString code = QString::fromLatin1(offices[i].code);
        // For i below 102 the code is i + 1 padded to three digits, so i = 0 gives "001" and i =
        // 101 gives "102"; after that i = 102 gives "120" and i = 103 gives "121".
        const QString expected = i < 102 ? QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'))
                                         : QString::number(120 + (i - 102));
        QCOMPARE(code, expected);
        QVERIFY(!QString::fromUtf8(offices[i].name).isEmpty());
        codes.insert(code);
    }
    // The set having 104 members confirms that no code appears twice.
    QCOMPARE(codes.size(), 104);
}

void TestIdentifiers::vatOfficeLookup_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("office"); // empty: no entry
    QTest::newRow("first") << "001"
                           << "Torino";
    QTest::newRow("Roma 1") << "058"
                            << "Roma 1";
    QTest::newRow("accented name") << "040" << QStringLiteral("Forlì");
    QTest::newRow("name with brackets") << "099"
                                        << "Chiavari (Genova 2)";
    QTest::newRow("last consecutive") << "102"
                                      << "Napoli 2";
    // Codes 120 and 121 sit at the end of the table, right after 102.
    QTest::newRow("120 as 101") << "120"
                                << "Bologna 2";
    QTest::newRow("121 as 102") << "121"
                                << "Napoli 2";
    // Codes outside the table, including the gap 103 to 119, give no entry; so do codes of two or
    // four digits, even when they carry the value of an existing one.
    QTest::newRow("000") << "000"
                         << "";
    QTest::newRow("just past 102") << "103"
                                   << "";
    QTest::newRow("gap") << "110"
                         << "";
    QTest::newRow("just before 120") << "119"
                                     << "";
    QTest::newRow("just past 121") << "122"
                                   << "";
    QTest::newRow("999") << "999"
                         << "";
    QTest::newRow("two digits") << "58"
                                << "";
    QTest::newRow("four digits") << "0058"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestIdentifiers::vatOfficeLookup()
{
    QFETCH(QString, code);
    QFETCH(QString, office);
    const std::optional<QString> found = VatOfficeName(code);
    // A name must be found exactly when the row names an office, and only then is the name
    // compared.
    QCOMPARE(found.has_value(), !office.isEmpty());
    if (found)
        QCOMPARE(*found, office);
}

void TestIdentifiers::cardIssuerCode_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("issuerCode");
    // Card numbers published by payment processors for testing; others checked by hand with Luhn.
    QTest::newRow("Visa test number") << "4111111111111111" << 2;
    QTest::newRow("Visa 13 digits") << "4222222222222" << 2;
    QTest::newRow("MasterCard test number") << "5555555555554444" << 3;
    QTest::newRow("Discover test number") << "6011111111111117" << 4;
    QTest::newRow("American Express test number") << "378282246310005" << 1;
    QTest::newRow("Diners test number") << "30569309025904" << 1;
    QTest::newRow("JCB test number") << "3530111333300000" << 1;
    QTest::newRow("MasterCard 2-series: first digit 2") << "2223003122003222" << 0;
    // "18" passes: 8 plus 1 doubled to 2 makes 10, so it gets 1 - 2 = -1.
    QTest::newRow("valid, first digit 1") << "18" << -1;
    QTest::newRow("valid, first digit 0") << "0" << -2;
    // "91" passes: 1 plus 9 doubled to 18, counted as 1 + 8 = 9, makes 10, so it gets 9 - 2 = 7.
    QTest::newRow("valid, first digit 9") << "91" << 7;
    QTest::newRow("wrong check digit") << "4111111111111112" << 0;
    QTest::newRow("adjacent digits swapped") << "4111111111111121" << 0;
    QTest::newRow("single non-zero digit") << "5" << 0;
    // Blanks, dashes and label letters are skipped; only the digits go into the check.
    QTest::newRow("groups with blanks") << "4111 1111 1111 1111" << 2;
    QTest::newRow("groups with dashes") << "4111-1111-1111-1111" << 2;
    QTest::newRow("label before the digits") << "N. 4111111111111111" << 2;
    // Only the first 20 characters count: the last group of a 19-digit number with blanks is never read.
    QTest::newRow("digits past 20th character ignored") << "4111 1111 1111 1111 999" << 2;
    QTest::newRow("20 digits then more") << "41111111111111111115"
                                            "3"
                                         << 2;
    // The three blanks push the last digit to the 21st character, so only 15 digits are read and
    // the check fails.
    QTest::newRow("check digit past 20th character") << "4111   1111 1111 1111" << 0;
    // Text with no digits gives 0.
    QTest::newRow("letters only") << "ABCD" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("full-width digits") << QStringLiteral("４１１１１１１１１１１１１１１１") << 0;
}

void TestIdentifiers::cardIssuerCode()
{
    QFETCH(QString, number);
    QFETCH(int, issuerCode);
    QCOMPARE(CardIssuerCode(number), issuerCode);
}

void TestIdentifiers::cardIssuerCodeAgreesWithLuhnOnTheFirstTwentyCharacters()
{
    QRandomGenerator random(13);
    // Digits appear twice in the alphabet, so about 20 characters in 22 are digits and the rest
    // are blanks and dashes.
    const QString alphabet = QStringLiteral("01234567890123456789 -");
    int valid = 0;
    for (int n = 0; n < 20000; ++n) {
        // Lengths run from 0 to 31, so many texts go past the 20 characters that are read.
        const QString number = randomText(random, alphabet, random.bounded(0, 32));
        QString digits;
        // Mirrors the rule under test: only the first 20 characters are read, and only their
        // digits count.
        for (QChar c : number.left(20)) {
            if (c.isDigit())
                digits += c;
        }
        // The empty case has to be ruled out here because the Luhn helper accepts an empty string.
        const bool passes = !digits.isEmpty() && luhnTotalEndsInZero(digits);
        valid += passes;
        const int expected = passes ? digits.at(0).digitValue() - 2 : 0;
        QVERIFY2(CardIssuerCode(number) == expected, qPrintable(number));
    }
    QVERIFY(valid > 1000);
}

void TestIdentifiers::cardIssuerName_data()
{
    QTest::addColumn<int>("issuerCode");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("issuer"); // empty: none can be named
    const QString diners = QStringLiteral("Diner's Club / Carte Blanche");
    QTest::newRow("30") << 1 << "30569309025904" << diners;
    // Short numbers such as "36" fail Luhn, yet are named, so the name is worked out from the
    // given code and the text without checking the number again.
    QTest::newRow("36") << 1 << "36" << diners;
    QTest::newRow("38") << 1 << "38" << diners;
    QTest::newRow("34") << 1 << "34"
                        << "American Express";
    QTest::newRow("37") << 1 << "378282246310005"
                        << "American Express";
    QTest::newRow("31") << 1 << "31"
                        << "JCB";
    QTest::newRow("33") << 1 << "33"
                        << "JCB";
    QTest::newRow("35") << 1 << "3530111333300000"
                        << "JCB";
    QTest::newRow("32") << 1 << "32123456789017"
                        << "";
    QTest::newRow("39") << 1 << "39123456789010"
                        << "";
    // The second character of the text itself is read, not the second digit, so a blank after the
    // 3 leaves no name.
    QTest::newRow("3 then blank") << 1 << "3 78282246310005"
                                  << "";
    QTest::newRow("3 alone") << 1 << "3"
                             << "";
    QTest::newRow("Visa, any second digit") << 2 << "49"
                                            << "Visa";
    QTest::newRow("MasterCard, any second digit") << 3 << "51"
                                                  << "MasterCard";
    QTest::newRow("Discover, any second digit") << 4 << "65"
                                                << "Discover";
    // Codes 0, 5 and -2 get no name whatever the number.
    QTest::newRow("failed check") << 0 << "4111111111111112"
                                  << "";
    QTest::newRow("first digit 7") << 5 << "79"
                                   << "";
    QTest::newRow("first digit 0") << -2 << "0"
                                   << "";
}

void TestIdentifiers::cardIssuerName()
{
    QFETCH(int, issuerCode);
    QFETCH(QString, number);
    QFETCH(QString, issuer);
    const std::optional<QString> named = CardIssuerName(issuerCode, number);
    QCOMPARE(named.has_value(), !issuer.isEmpty());
    if (named)
        QCOMPARE(*named, issuer);
}

void TestIdentifiers::iban_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("remainder");
    QTest::addColumn<bool>("valid");
    // Example IBANs of the national formats (ISO 13616 registry and the banks' own documentation).
    QTest::newRow("Italy") << "IT60X0542811101000000123456" << 1 << true;
    QTest::newRow("San Marino, 27 characters") << "SM86U0322509800000000270100" << 1 << true;
    QTest::newRow("France, letter in account") << "FR1420041010050500013M02606" << 1 << true;
    QTest::newRow("United Kingdom") << "GB82WEST12345698765432" << 1 << true;
    QTest::newRow("Germany") << "DE89370400440532013000" << 1 << true;
    QTest::newRow("Malta, 31 characters") << "MT84MALT011000012345MTLCAST001S" << 1 << true;
    QTest::newRow("lower case") << "it60x0542811101000000123456" << 1 << true;
    // Blanks make the remainder 0, yet the text is still valid, so the validity check must drop
    // blanks before it takes the remainder.
    QTest::newRow("groups of four") << "IT60 X054 2811 1010 0000 0123 456" << 0 << true;
    QTest::newRow("IBAN label in front") << "IBAN IT60X0542811101000000123456" << 0 << true;
    QTest::newRow("IBAN label joined") << "IBANIT60X0542811101000000123456" << 1 << true;
    QTest::newRow("iban label in small letters") << "ibanGB82WEST12345698765432" << 1 << true;
    // Only the first "IBAN" is removed, so one in the middle of the number is dropped too.
    QTest::newRow("IBAN inside, first one removed") << "GB82WESTIBAN12345698765432" << 1 << true;
    QTest::newRow("wrong check digits") << "IT61X0542811101000000123456" << 2 << false;
    QTest::newRow("last digit changed") << "IT60X0542811101000000123457" << 28 << false;
    // Check digits 00 give remainder 38, not 1.
    QTest::newRow("remainder 0") << "IT00X0542811101000000123456" << 38 << false;
    // Dashes, plus signs, tabs and accented letters give remainder 0 and make the text invalid.
    QTest::newRow("dash inside") << "IT60X0542811101000000123-56" << 0 << false;
    QTest::newRow("plus sign inside") << "IT60X0542811101000000+23456" << 0 << false;
    QTest::newRow("tab inside") << "IT60X05428111010\t0000123456" << 0 << false;
    QTest::newRow("accented letter") << QStringLiteral("IT60X0542811101000000123È56") << 0 << false;
    // Empty text, the label alone and blanks alone give 0 and are not valid.
    QTest::newRow("empty") << "" << 0 << false;
    QTest::newRow("only the label") << "IBAN" << 0 << false;
    QTest::newRow("blanks only") << "   " << 0 << false;
    // No minimum length: "01" stays "01" after the move, its remainder is 1, and it counts as
    // valid.
    QTest::newRow("short") << "01" << 1 << true;
}

void TestIdentifiers::iban()
{
    QFETCH(QString, text);
    QFETCH(int, remainder);
    QFETCH(bool, valid);
    QCOMPARE(IbanRemainder(text), remainder);
    QCOMPARE(IsValidIban(text), valid);
}

void TestIdentifiers::ibanLettersToDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digits");
    QTest::newRow("A and Z") << "AZ"
                             << "1035";
    QTest::newRow("Italian front") << "IT60X"
                                   << "18296033";
    QTest::newRow("digits kept") << "0123456789"
                                 << "0123456789";
    // Lower-case letters, punctuation, blanks and accented letters are kept unchanged.
    QTest::newRow("others kept") << "a-b È"
                                 << "a-b È";
    QTest::newRow("empty") << ""
                           << "";
}

void TestIdentifiers::ibanLettersToDigits()
{
    QFETCH(QString, text);
    QFETCH(QString, digits);
    QCOMPARE(IbanLettersToDigits(text), digits);
}

void TestIdentifiers::ibanRemainderAgreesWithWholeTextRemainder()
{
    // Long texts make many pieces, with one- and two-digit remainders carried between them.
    QRandomGenerator random(17);
    for (int n = 0; n < 20000; ++n) {
        // Half the texts are digits only and half mix in letters; lengths run from 0 to 69.
        const bool lettersToo = random.bounded(2) == 0;
        const QString text = randomText(random, lettersToo ? kAlphanumerics : kDigits, random.bounded(0, 70));
        QVERIFY2(IbanRemainder(text) == wholeTextRemainder(text), qPrintable(text));
    }
}

void TestIdentifiers::ibanCatchesEverySingleDigitChange()
{
    QRandomGenerator random(19);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (int n = 0; n < 300; ++n) {
        const QString country = randomText(random, letters, 2);
        const QString account = randomText(random, kAlphanumerics, random.bounded(10, 31));
        // Works out check digits from the text with "00" in their place: a remainder of 37 gives
        // 98 - 37 = 61, which makes the finished IBAN's remainder 1.
        const int check = 98 - wholeTextRemainder(country + QStringLiteral("00") + account);
        // Pads the check to two digits, so a check of 7 is written "07".
        const QString iban = country + QStringLiteral("%1").arg(check, 2, 10, QLatin1Char('0')) + account;
        QVERIFY2(IsValidIban(iban), qPrintable(iban));
        // Starts at index 2, past the two country letters, so the check digits and the account are
        // both changed.
        for (qsizetype i = 2; i < iban.size(); ++i) {
            if (!iban.at(i).isDigit())
                continue;
            QString changed = iban;
            // Offsets 1 + k with k from 0 to 8 give 1 to 9 mod 10, so the new digit always differs
            // from the old one.
            changed[i] = QChar(char16_t(u'0' + (iban.at(i).digitValue() + 1 + random.bounded(9)) % 10));
            QVERIFY2(!IsValidIban(changed), qPrintable(changed));
        }
    }
}

// Builds a main that runs every test slot without creating a GUI application.
QTEST_GUILESS_MAIN(TestIdentifiers)
#include "tst_identifiers.moc"
