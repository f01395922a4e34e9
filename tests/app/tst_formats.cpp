// The program's fixed date format and decimal separator.
#include "app/environment.h"
#include "app/text.h"

#include <QLocale>
#include <QTest>

class TestFormats : public QObject
{
    Q_OBJECT

private slots:
    void dates_data();
    void dates();
    void decimalSeparatorIsComma();
    void textRules_data();
    void textRules();
};

void TestFormats::dates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("leading zeros") << "05/03/2024" << QDate(2024, 3, 5);
    QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
    QTest::newRow("not a leap year") << "29/02/2023" << QDate();
    QTest::newRow("no leading zeros") << "5/3/2024" << QDate();
    QTest::newRow("other separator") << "05-03-2024" << QDate();
    QTest::newRow("two-digit year") << "05/03/24" << QDate();
    QTest::newRow("arabic-indic digit") << QStringLiteral("05/03/202٤") << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestFormats::dates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(Formats::parseDate(text), date);
    if (date.isValid())
        QCOMPARE(Formats::dateText(date), text);
}

void TestFormats::decimalSeparatorIsComma()
{
    Formats::install();
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1234,50"));
}

void TestFormats::textRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::newRow("controls at the ends") << "\t\r\n a B \x01"
                                          << "a B"
                                          << "\t\r\n A B \x01"
                                          << "\t\r\n a b \x01";
    QTest::newRow("accents keep their case") << QStringLiteral("àÈ zZ") << QStringLiteral("àÈ zZ")
                                             << QStringLiteral("àÈ ZZ") << QStringLiteral("àÈ zz");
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

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
