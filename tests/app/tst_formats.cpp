// The program's fixed date format and decimal separator, and its text rules.
#include "base/environment.h"
#include "base/helptext.h"
#include "base/text.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

// Data-driven Qt tests: QTest runs each slot ending in _data first, then runs the slot of the same
// name once per row, fetching the row's columns by name.
class TestFormats : public QObject
{
    Q_OBJECT

private slots:
    void helpFileGivesTitleAndParagraphs();
    void dates_data();
    void dates();
    void decimalSeparatorIsComma();
    void longTimeHasNoTimeZone_data();
    void longTimeHasNoTimeZone();
    void textRules_data();
    void textRules();
    void containsFoldedAZ_data();
    void containsFoldedAZ();
    void containsFoldedAZAgreesWithLoweredContains();
};

void TestFormats::dates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("leading zeros") << "05/03/2024" << QDate(2024, 3, 5);
    QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
    // A day that does not exist in that year must give no date, just as a badly formed text does.
    QTest::newRow("not a leap year") << "29/02/2023" << QDate();
    QTest::newRow("no leading zeros") << "5/3/2024" << QDate(2024, 3, 5);
    QTest::newRow("blanks around") << " 05/03/2024 " << QDate(2024, 3, 5);
    // From here on every row expects no date: the day, the separator, a four-digit year, the
    // absence of a sign and the kind of digit must all fit the fixed form, and only blanks around
    // it are allowed.
    QTest::newRow("three-digit day") << "005/03/2024" << QDate();
    QTest::newRow("other separator") << "05-03-2024" << QDate();
    QTest::newRow("two-digit year") << "05/03/24" << QDate();
    QTest::newRow("sign") << "+5/03/2024" << QDate();
    QTest::newRow("arabic-indic digit") << QStringLiteral("05/03/202٤") << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestFormats::dates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // value_or turns a missing date into the invalid QDate(), so the rows that expect a failure
    // compare against QDate().
    QCOMPARE(Formats::readDate(text).value_or(QDate()), date);
    // What the program writes it reads back.
    if (date.isValid())
        QCOMPARE(Formats::readDate(Formats::dateText(date)), std::optional<QDate>(date));
}

void TestFormats::decimalSeparatorIsComma()
{
    // The checks below read the default QLocale, so they hold only after install has run.
    Formats::install();
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    // 1234.5 with two decimals gives a comma before the decimals and no grouping mark between the
    // thousands.
    QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1234,50"));
}

void TestFormats::longTimeHasNoTimeZone_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    // Each row expects the locale's own hour style, with seconds and no time-zone name: 14:05:09
    // in the 24-hour locales and 2:05:09 PM in the United States.
    QTest::newRow("Italian") << QLocale(QLocale::Italian, QLocale::Italy) << "14:05:09";
    QTest::newRow("C") << QLocale::c() << "14:05:09";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "14:05:09";
    QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates) << "2:05:09 PM";
}

void TestFormats::longTimeHasNoTimeZone()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(Formats::longTimeText(QTime(14, 5, 9), locale), text);
}

void TestFormats::textRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    // Trimming removes tabs, line ends, blanks and the control character \x01 at both ends, while
    // the case changes leave those characters alone.
    QTest::newRow("controls at the ends") << "\t\r\n a B \x01"
                                          << "a B"
                                          << "\t\r\n A B \x01"
                                          << "\t\r\n a b \x01";
    // Only the letters A-Z and a-z change case, so à and È stay as they are while z and Z change.
    QTest::newRow("accents keep their case") << QStringLiteral("àÈ zZ") << QStringLiteral("àÈ zZ")
                                             << QStringLiteral("àÈ ZZ") << QStringLiteral("àÈ zz");
    // U+00A0 is not among the characters trimmed, even though Unicode counts it as white space.
    QTest::newRow("non-breaking space is not trimmed")
        << QStringLiteral("\u00A0x") << QStringLiteral("\u00A0x") << QStringLiteral("\u00A0X")
        << QStringLiteral("\u00A0x");
    QTest::newRow("only blanks") << "   "
                                 << ""
                                 << "   "
                                 << "   ";
}

void TestFormats::textRules()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QCOMPARE(Text::trimmed(text), trimmed);
    QCOMPARE(Text::upperAZ(text), upper);
    QCOMPARE(Text::lowerAZ(text), lower);
}

void TestFormats::containsFoldedAZ_data()
{
    QTest::addColumn<QString>("haystack");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("found");
    // Case is ignored only for A-Z, and in both texts at once, so "visita S" meets "VISITA
    // specialistica".
    QTest::newRow("A-Z folded both ways") << "Seconda VISITA specialistica"
                                          << "visita S" << true;
    // À is not folded to à, so the lower-case needle misses.
    QTest::newRow("accented capital is not folded")
        << QStringLiteral("Riunione CITTÀ") << QStringLiteral("città") << false;
    QTest::newRow("accent matches itself")
        << QStringLiteral("Riunione CITTÀ") << QStringLiteral("cittÀ") << true;
    QTest::newRow("beyond Latin-1 keeps its case")
        << QStringLiteral("Fattura € 10 Ω") << QStringLiteral("€ 10 ω") << false;
    QTest::newRow("beyond Latin-1 matches itself")
        << QStringLiteral("Fattura € 10 Ω") << QStringLiteral("FATTURA € 10 Ω") << true;
    // The emoji is stored as two UTF-16 units and must match itself unchanged, while the letters
    // after it still fold.
    QTest::newRow("surrogate pairs") << QStringLiteral("nota 😀 Fine") << QStringLiteral("😀 fINE") << true;
    // '@' and '[' differ from '`' and '{' by the same 32 that separates A-Z from a-z, so a fold by
    // that offset applied outside the letters would wrongly match them.
    QTest::newRow("neighbours of A-Z are not letters") << "`{"
                                                       << "@[" << false;
    // An empty needle counts as found in any text, even an empty one.
    QTest::newRow("empty needle") << "abc"
                                  << "" << true;
    QTest::newRow("empty needle, empty text") << ""
                                              << "" << true;
    QTest::newRow("needle longer than text") << "visit"
                                             << "visita" << false;
    QTest::newRow("match at the very end") << "Controllo periodico numero 12 presso lo studiO"
                                           << "STUDIO" << true;
    QTest::newRow("cut at the very end") << "Controllo periodico numero 12 presso lo studi"
                                         << "studio" << false;
    QTest::newRow("a blank must match") << "Esame vista"
                                        << "vista " << false;
    // Every a and A before the final "ab" starts a match that fails on the next character, so the
    // search must go on from the following position.
    QTest::newRow("first character found again after a false start") << "aaaaaaaaAAAAAAAAab"
                                                                     << "AB" << true;
}

void TestFormats::containsFoldedAZ()
{
    QFETCH(QString, haystack);
    QFETCH(QString, needle);
    QFETCH(bool, found);
    QCOMPARE(Text::containsFoldedAZ(haystack, needle), found);
}

// Texts of every length up to a few blocks of eight, with the needle's place at every position: the
// search looks eight places at a time and the rest one by one.
void TestFormats::containsFoldedAZAgreesWithLoweredContains()
{
    // Mixed-case a and b, a blank and an accented pair that must not fold let the random texts hit
    // matches, near misses and unfolded accents.
    const QString alphabet = QStringLiteral("aAbB àÀ");
    // The fixed seed draws the same texts on every run, so a failing case can be repeated.
    QRandomGenerator random(7);
    const auto randomText = [&](int length) {
        QString text;
        for (int i = 0; i < length; ++i)
            text += alphabet.at(int(random.bounded(alphabet.size())));
        return text;
    };
    // Lengths 0 to 39, with 200 random texts of each length, give 8000 haystacks.
    for (int length = 0; length < 40; ++length) {
        for (int trial = 0; trial < 200; ++trial) {
            const QString haystack = randomText(length);
            // bounded(4) gives 0 to 3, so needles are one to four characters long.
            const QString needle = randomText(1 + int(random.bounded(4)));
            // The reference answer folds both sides with lowerAZ and then uses QString::contains.
            const bool expected = Text::lowerAZ(haystack).contains(Text::lowerAZ(needle));
            QVERIFY2(Text::containsFoldedAZ(haystack, needle) == expected,
                     qPrintable(QStringLiteral("\"%1\" in \"%2\"").arg(needle, haystack)));
        }
    }
}

void TestFormats::helpFileGivesTitleAndParagraphs()
{
    // Windows or Unix line ends, a paragraph wrapped over lines, several empty lines between paragraphs.
    const HelpText help =
        HelpText::parse(QStringLiteral("Titolo.\r\n\r\nPrimo paragrafo\r\nche va a capo.\r\n"
                                       "\r\n\r\nSecondo.\n\nTerzo.\n"));
    // The first line, up to its line end, becomes the title and does not appear in the text.
    QCOMPARE(help.title, QStringLiteral("Titolo."));
    // Line ends inside a paragraph become single spaces, any run of empty lines becomes one,
    // paragraphs are joined by \r\n\r\n whatever line ends the file used, and the final line end
    // is dropped.
    QCOMPARE(help.text, QStringLiteral("Primo paragrafo che va a capo.\r\n\r\nSecondo.\r\n\r\nTerzo."));
}

// None of these tests shows a window, so a QCoreApplication is enough to run them.
QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
