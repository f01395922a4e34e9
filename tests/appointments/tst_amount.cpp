// The amount rule and the navigation table of the appointment card.
#include "rules/amount.h"
#include "rules/navigation.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>

// Checks the appointment card's amount rule and navigation rule through QTest slots. Each *_data
// slot fills a table of rows, and the slot of the same name runs once per row, fetching its
// columns and comparing against Amount or Navigation. Amount::normalized is checked against
// expected comma-decimal strings. Amount::roundedHundredths is checked against an exact integer
// reference and against huge or non-finite values. Amount::fitsRecord is checked near the
// thirteen-digit limit, and Navigation::decide against a table of button, record count and
// position.
class TestAmount : public QObject
{
    Q_OBJECT

private slots:
    void normalized_data();
    void normalized();
    void roundingAgreesWithIntegerArithmetic();
    void fitsRecordRefusesAmountRoundingUpToThirteenDigits_data();
    void fitsRecordRefusesAmountRoundingUpToThirteenDigits();
    void roundedHundredthsOfHugeOrNonFiniteValueIsZero_data();
    void roundedHundredthsOfHugeOrNonFiniteValueIsZero();
    void navigation_data();
    void navigation();
};

void TestAmount::normalized_data()
{
    // Every malformed input in these rows (a point, a minus sign, two commas, blanks) is expected
    // to tidy to "0,00" rather than be rejected.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tidy");
    QTest::newRow("empty") << ""
                           << "0,00";
    QTest::newRow("blanks") << "   "
                            << "0,00";
    QTest::newRow("whole") << "12"
                           << "12,00";
    QTest::newRow("one decimal") << "12,5"
                                 << "12,50";
    QTest::newRow("round up") << "12,345"
                              << "12,35";
    QTest::newRow("round down") << "12,344"
                                << "12,34";
    QTest::newRow("leading zeros") << "0012"
                                   << "12,00";
    QTest::newRow("carry into the units") << "19,999"
                                          << "20,00";
    QTest::newRow("too small") << "0,001"
                               << "0,00";
    QTest::newRow("two commas") << "1,2,3"
                                << "0,00";
    QTest::newRow("only a comma") << ","
                                  << "0,00";
    QTest::newRow("comma first") << ",5"
                                 << "0,50";
    QTest::newRow("comma last") << "12,"
                                << "12,00";
    QTest::newRow("blanks around") << " 7,1 "
                                   << "7,10";
    QTest::newRow("zero") << "0"
                          << "0,00";
    QTest::newRow("point is not a separator") << "12.5"
                                              << "0,00";
    QTest::newRow("minus sign") << "-5"
                                << "0,00";
    // The doubles nearest to these lie just below the half, so they round down ...
    QTest::newRow("2,675 binary") << "2,675"
                                  << "2,67";
    QTest::newRow("1,115 binary") << "1,115"
                                  << "1,11";
    QTest::newRow("0,015 binary") << "0,015"
                                  << "0,01";
    QTest::newRow("1,005 binary") << "1,005"
                                  << "1,00";
    // ... and these just above it, or exactly on it, so they round up.
    QTest::newRow("0,125 exact half") << "0,125"
                                      << "0,13";
    QTest::newRow("0,005 binary") << "0,005"
                                  << "0,01";
    // normalized itself keeps fifteen integer digits; the record length is policed separately by
    // fitsRecord, which refuses any thirteen-digit amount.
    QTest::newRow("15 digits") << "123456789012345"
                               << "123456789012345,00";
    // Fifteen significant digits are still held exactly enough by a double for the single decimal
    // to come back as ,90.
    QTest::newRow("15 significant digits") << "99999999999999,9"
                                           << "99999999999999,90";
}

void TestAmount::normalized()
{
    QFETCH(QString, typed);
    QFETCH(QString, tidy);
    QCOMPARE(Amount::normalized(typed), tidy);
}

// floor(v x 100 + 1/2) worked out on the double's exact value m x 2^e with 128-bit integers.
static long long referenceHundredths(double v)
{
    int exponent = 0;
    const double fraction = std::frexp(v, &exponent); // v = fraction x 2^exponent, 0.5 <= fraction < 1
    // A double carries 53 significant bits, so the fraction scaled by 2^53 is an exact integer:
    // for v = 1.0, frexp gives 0.5 and exponent 1, so mantissa is 2^52 and shift is 52.
    const auto mantissa = static_cast<unsigned __int128>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent; // v = mantissa / 2^shift
    // mantissa is below 2^53, so times 100 it stays below 2^60 and cannot overflow 128 bits.
    const unsigned __int128 scaled = mantissa * 100;
    // A shift of zero or less means v is a whole number of at least 2^53, so there is nothing to
    // round and the hundredths are shifted left.
    if (shift <= 0)
        return static_cast<long long>(scaled << -shift);
    // Here v is far below one hundredth and the result is zero; returning early also keeps the
    // right shift well below 128 bits.
    if (shift > 120)
        return 0;
    // Adding 2^(shift-1), half the divisor, before shifting gives floor(x + 1/2): for 0,125,
    // exponent is -2 and shift 55, so (100 + 4) x 2^52 >> 55 = 104 / 8 = 13 hundredths.
    return static_cast<long long>((scaled + (static_cast<unsigned __int128>(1) << (shift - 1))) >> shift);
}

void TestAmount::roundingAgreesWithIntegerArithmetic()
{
    // A fixed seed draws the same 50000 values on every run, so a failing value can be reproduced.
    QRandomGenerator random(20261212);
    for (int i = 0; i < 50000; ++i) {
        // Amounts with three decimals hit the half-way cases; random doubles hit everything else.
        const double v = i % 2 ? double(random.bounded(100000000)) / 1000.0
                               : random.generateDouble() * std::pow(10.0, random.bounded(13));
        // Odd steps give up to 99999,999 with three decimals; even steps scale a value in [0, 1)
        // by 10^0 to 10^12.
        QCOMPARE(Amount::roundedHundredths(v), referenceHundredths(v));
    }
}

// Twelve nines with decimals of ,995 or more used to pass and then tidy to 16 characters, cut in the record.
void TestAmount::fitsRecordRefusesAmountRoundingUpToThirteenDigits_data()
{
    // fits is the expected answer of fitsRecord for the typed text.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("fits");

    QTest::newRow("twelve digits") << "999999999999" << true;
    QTest::newRow("twelve digits, two decimals") << "999999999999,99" << true;
    QTest::newRow("twelve digits, rounding down") << "999999999999,994" << true;
    QTest::newRow("twelve digits, half stored just below") << "999999999999,995" << true;
    QTest::newRow("twelve digits, rounding up to thirteen") << "999999999999,996" << false;
    QTest::newRow("twelve digits, many nines") << "999999999999,9999999" << false;
    QTest::newRow("eleven digits rounding up to twelve") << "99999999999,999" << true;
    QTest::newRow("thirteen digits") << "1000000000000" << false;
    QTest::newRow("twelve digits, comma only") << "123456789012," << true;
    // Text that is not a number counts as fitting; its tidy form "0,00" then passes the length
    // check below.
    QTest::newRow("not a number") << "1,2,3" << true;
}

void TestAmount::fitsRecordRefusesAmountRoundingUpToThirteenDigits()
{
    QFETCH(QString, typed);
    QFETCH(bool, fits);
    QCOMPARE(Amount::fitsRecord(typed), fits);
    // Fifteen characters is twelve integer digits, the comma and two decimals, as in
    // "999999999999,99".
    if (fits)
        QVERIFY(Amount::normalized(typed).size() <= 15);
}

// Such values used to overflow the count of hundredths, or (not a number, infinite) run past the digits.
void TestAmount::roundedHundredthsOfHugeOrNonFiniteValueIsZero_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<long long>("hundredths");

    // At this size doubles are 16 apart, so this is the double just below 9e16; with 9e16 itself
    // expected to give zero, the cutoff lies between these two rows.
    QTest::newRow("largest that fits") << 89999999999999984.0 << 8999999999999998400LL;
    QTest::newRow("9e16") << 9e16 << 0LL;
    QTest::newRow("1e17") << 1e17 << 0LL;
    QTest::newRow("negative huge") << -1e300 << 0LL;
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << 0LL;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 0LL;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << 0LL;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0LL;
}

void TestAmount::roundedHundredthsOfHugeOrNonFiniteValueIsZero()
{
    QFETCH(double, value);
    QFETCH(long long, hundredths);
    QCOMPARE(Amount::roundedHundredths(value), hundredths);
}

void TestAmount::navigation_data()
{
    using Navigation::Button;
    using O = Navigation::Outcome;
    // The enums go into the table as int columns and are cast back when fetched.
    QTest::addColumn<int>("button");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("record");
    // count is the number of records and position the record shown, counted from 1, with 0 meaning
    // a new card as the row names show; record is only compared for ShowRecord rows.
    const struct
    {
        const char *name;
        Button button;
        qint64 count, position;
        O::Kind kind;
        qint64 record;
    } rows[] = {
        {"first, empty archive", Button::First, 0, 0, O::EmptyArchive, 0},
        {"first, new card", Button::First, 5, 0, O::ShowRecord, 1},
        {"first, record 3", Button::First, 5, 3, O::ShowRecord, 1},
        {"previous, empty archive", Button::Previous, 0, 0, O::EmptyArchive, 0},
        {"previous, empty archive on record 1", Button::Previous, 0, 1, O::Nothing, 0},
        {"previous, new card shows the first", Button::Previous, 5, 0, O::ShowRecord, 1},
        {"previous, record 3", Button::Previous, 5, 3, O::ShowRecord, 2},
        {"previous, record 1", Button::Previous, 5, 1, O::Nothing, 0},
        {"next, empty archive", Button::Next, 0, 0, O::ClearAndEmptyArchive, 0},
        {"next, new card", Button::Next, 5, 0, O::ShowRecord, 1},
        {"next, record 3", Button::Next, 5, 3, O::ShowRecord, 4},
        {"next, last record", Button::Next, 5, 5, O::Nothing, 0},
        {"last, empty archive", Button::Last, 0, 0, O::EmptyArchive, 0},
        {"last, new card", Button::Last, 5, 0, O::ShowRecord, 5},
        {"last, record 2", Button::Last, 5, 2, O::ShowRecord, 5},
    };
    // Each row is streamed in column order, so the casts must match the column types declared
    // above.
    for (const auto &r : rows)
        QTest::newRow(r.name) << int(r.button) << r.count << r.position << int(r.kind) << r.record;
}

void TestAmount::navigation()
{
    QFETCH(int, button);
    QFETCH(qint64, count);
    QFETCH(qint64, position);
    QFETCH(int, kind);
    QFETCH(qint64, record);
    const Navigation::Outcome outcome = Navigation::decide(Navigation::Button(button), count, position);
    QCOMPARE(int(outcome.kind), kind);
    // Outcomes other than ShowRecord carry no record, so their 0 in the table is never compared.
    if (outcome.kind == Navigation::Outcome::ShowRecord)
        QCOMPARE(outcome.record, record);
}

// Builds a main that runs every private slot without a GUI; the moc include below is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestAmount)
#include "tst_amount.moc"
