// The interval summary without windows: its lines, which appointments it takes, and the exact total.
#include "appointmentrecords.h"
#include "linetexts.h"
#include "lists/intervalsummary.h"
#include "lists/packedlines.h"
#include "referenceorder.h"
#include "rules/amount.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <numeric>

using R = AppointmentRecord;

namespace {

// The reason of each line, where the line puts it.
QStringList reasons(const PackedLines &lines)
{
    // Takes 40 characters from column 48, where the reason starts after "ID: ", the 12-digit code,
    // the date, the time and their two-blank gaps, and trims the padding.
    QStringList list;
    for (const QString &line : lineTexts(lines))
        list.append(line.mid(48, 40).trimmed());
    return list;
}

} // namespace

// Each test writes its own archive into m_folder, which lives as long as the test object;
// writeArchive always uses the same file name, so each call replaces the previous archive.
class TestIntervalSummary : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    // Encodes each row with makeRecord and concatenates the fixed-size records in the order given,
    // which becomes the file order the listings are compared in.
    QString writeArchive(const QList<AppointmentRow> &appointments)
    {
        const QString path = m_folder.filePath(QStringLiteral("Archivio_Appuntamenti.pro"));
        QByteArray bytes;
        for (const AppointmentRow &a : appointments)
            bytes += makeRecord(a).encode();
        QFile file(path);
        // A failed open or a short write stops the whole run through qFatal, as none of the later
        // comparisons would mean anything.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write the archive");
        return path;
    }

private slots:
    void linesCutAtTheirWidths_data();
    void linesCutAtTheirWidths();
    void filtersAndIntervalEnds_data();
    void filtersAndIntervalEnds();
    void totals_data();
    void totals();
    void unreadableAmountIsListedAndLeftOutOfTotal();
    void archiveThatCannotBeOpenedIsReported();
    void printedClosingLines();
    void damagedRecordsListAsTheirDecodedText_data();
    void damagedRecordsListAsTheirDecodedText();
};

void TestIntervalSummary::linesCutAtTheirWidths_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("line");
    // Columns: code, date 10, time 5, reason 40, contact 24, mobile 12, then the amount as stored.
    QTest::newRow("short fields padded")
        << "Visita"
        << "Rossi"
        << "333 1"
        << "80,00"
        << QString::fromUtf8(
               "ID: 202403050930  Data: 05/03/2024  Ora: 09:30  Visita                              "
               "      Contatto: Rossi                     Cel. 333 1         € 80,00");
    // The reason is cut to 40 characters, the contact to 24 and the mobile to 12, while the
    // 15-character amount is printed whole after the euro sign.
    QTest::newRow("long texts cut, amount whole")
        << "Sopralluogo presso il cantiere di via Roma numero 12"
        << "Ferramenta Centrale di Bianchi e figli"
        << "+39 333 123 4567"
        << "123456789012,50"
        << QString::fromUtf8(
               "ID: 202403050930  Data: 05/03/2024  Ora: 09:30  Sopralluogo presso il cantiere di via "
               "Ro  Contatto: Ferramenta Centrale di B  Cel. +39 333 123   € 123456789012,50");
}

void TestIntervalSummary::linesCutAtTheirWidths()
{
    QFETCH(QString, reason);
    QFETCH(QString, contact);
    QFETCH(QString, mobile);
    QFETCH(QString, amount);
    QFETCH(QString, line);
    // The UTF-8 arrays are kept in named locals so the const char pointers handed to makeRecord
    // stay valid while it builds the record.
    const QByteArray r = reason.toUtf8(), c = contact.toUtf8(), m = mobile.toUtf8(), a = amount.toUtf8();
    const R record = makeRecord({.date = "05/03/2024",
                                 .time = "09:30",
                                 .reason = r.constData(),
                                 .contact = c.constData(),
                                 .amount = a.constData(),
                                 .mobile = m.constData()});
    // The whole fixed-width line is compared, so every gap and padding blank counts.
    QCOMPARE(IntervalSummary::line(record), line);
}

void TestIntervalSummary::filtersAndIntervalEnds_data()
{
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("listed"); // reasons, in file order
    const QDate march1(2024, 3, 1), march31(2024, 3, 31);
    const QStringList march = {"Primo giorno", "Ultimo giorno", "Riunione ferramenta"};
    // Three rows fall in March; 29/02, 01/04, the impossible 31/02 and the empty date are left
    // out.
    QTest::newRow("whole March, no filter") << ""
                                            << "" << march1 << march31 << march;
    // Filters made only of blanks act as empty ones, so the same three rows are listed.
    QTest::newRow("blank filters are no filters") << "   "
                                                  << "  " << march1 << march31 << march;
    // "fERR" matches both "Ferramenta Centrale" and "FERRO E LEGNO SRL" whatever the case, but not
    // Studio Rossi, whose reason alone holds "ferramenta".
    QTest::newRow("contact ferr, any case")
        << "fERR"
        << "" << march1 << march31 << QStringList{"Primo giorno", "Ultimo giorno"};
    // The typed text is searched as one piece, blanks included: only "FERRO E LEGNO SRL" holds "ro
    // e le", and only its 31/03 row is in March.
    QTest::newRow("contact words as typed, blanks included")
        << "ro e le"
        << "" << march1 << march31 << QStringList{"Ultimo giorno"};
    // "ferr" as a reason matches only "Riunione ferramenta"; contacts holding "Ferr" are not
    // searched for it.
    QTest::newRow("reason words look in the reason only")
        << ""
        << "ferr" << march1 << march31 << QStringList{"Riunione ferramenta"};
    // Both filters must match: "ultimo" is in a single reason, and that row's contact holds
    // "ferr".
    QTest::newRow("both filters must match") << "ferr"
                                             << "ultimo" << march1 << march31 << QStringList{"Ultimo giorno"};
    // With start equal to end that day is still listed, so both ends are included, down to the
    // 09:00 and 18:00 rows.
    QTest::newRow("start day alone") << ""
                                     << "" << march1 << march1 << QStringList{"Primo giorno"};
    QTest::newRow("end day alone") << ""
                                   << "" << march31 << march31 << QStringList{"Ultimo giorno"};
    // 29/02/2024 exists in a leap year and is selected when it is both ends.
    QTest::newRow("leap day alone") << ""
                                    << "" << QDate(2024, 2, 29) << QDate(2024, 2, 29)
                                    << QStringList{"Giorno prima"};
    // Across the whole year the five valid dates are listed in file order; the 31/02 row and the
    // row with no date are not.
    QTest::newRow("whole year") << ""
                                << "" << QDate(2024, 1, 1) << QDate(2024, 12, 31)
                                << QStringList{"Primo giorno", "Giorno prima", "Ultimo giorno", "Giorno dopo",
                                               "Riunione ferramenta"};
    // A start without a day reaches back before every date, never to a date that does not exist.
    QTest::newRow("no start day, impossible date left out")
        << ""
        << "" << QDate() << march31
        << QStringList{"Primo giorno", "Giorno prima", "Ultimo giorno", "Riunione ferramenta"};
}

void TestIntervalSummary::filtersAndIntervalEnds()
{
    QFETCH(QString, contact);
    QFETCH(QString, reason);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QStringList, listed);
    // Rows sit on both sides of March and around the leap day, plus an impossible date and an
    // empty one; positional fields follow the designated order used above: date, time, reason,
    // contact.
    const QString archive = writeArchive({
        {"01/03/2024", "09:00", "Primo giorno", "Ferramenta Centrale"},
        {"29/02/2024", "23:59", "Giorno prima", "Ferramenta Centrale"},
        {"31/03/2024", "18:00", "Ultimo giorno", "FERRO E LEGNO SRL"},
        {"01/04/2024", "00:00", "Giorno dopo", "FERRO E LEGNO SRL"},
        {"31/02/2024", "10:00", "Data impossibile", "Ferramenta Centrale"},
        {"15/03/2024", "10:00", "Riunione ferramenta", "Studio Rossi"},
        {"", "10:00", "Senza data", "Ferramenta Centrale"},
    });
    IntervalSummary::Listing listing;
    // The request holds contact, reason, start and end in that order; ok() checks only the status,
    // and the listed reasons are compared next.
    QVERIFY(IntervalSummary::collect(archive, {contact, reason, start, end}, &listing).ok());
    QCOMPARE(reasons(listing.lines), listed);
    // These rows give no amount, and an empty amount is not counted as unreadable.
    QCOMPARE(listing.unreadableAmounts, 0);
}

void TestIntervalSummary::totals_data()
{
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<int>("times"); // the amounts are added this many times over
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("unreadable"); // of the amounts, once over
    // With no amounts the total still shows two decimals.
    QTest::newRow("nothing") << QStringList{} << 1 << "0,00" << 0;
    QTest::newRow("10,00 + 2,50") << QStringList{"10,00", "2,50"} << 1 << "12,50" << 0;
    QTest::newRow("0,10 + 0,20 + 0,30") << QStringList{"0,10", "0,20", "0,30"} << 1 << "0,60" << 0;
    // ",5" reads as 0,50 and "12," as 12,00.
    QTest::newRow("comma first and last") << QStringList{",5", "12,"} << 1 << "12,50" << 0;
    QTest::newRow("an empty amount is nothing") << QStringList{"", "7"} << 1 << "7,00" << 0;
    // 1,005 must be held exactly and rounded half up to 1,01.
    QTest::newRow("exact half rounds up") << QStringList{"1,005"} << 1 << "1,01" << 0;
    // Two half cents must add to exactly 0,01 before rounding; rounding each one first would give
    // 0,00 or 0,02.
    QTest::newRow("half cents that add up") << QStringList{"0,005", "0,005"} << 1 << "0,01" << 0;
    // 19,995 rounds up to 20,00, carrying through both decimals into the units.
    QTest::newRow("carry into the units") << QStringList{"19,995"} << 1 << "20,00" << 0;
    // The two add to exactly 0,005, which rounds to 0,01, though each alone would round to 0,00.
    QTest::newRow("long decimals") << QStringList{"0,00000000000001", "0,00499999999999"} << 1 << "0,01" << 0;
    // A dot separator, a minus sign, two commas, letters and an inner blank are all refused, five
    // in total; only 3,00 is added.
    QTest::newRow("not amounts") << QStringList{"12.50", "-5,00", "1,2,3", "dieci", "1 000", "3,00"} << 1
                                 << "3,00" << 5;
    // Added one by one in binary, these would give 10499,89 and 500,00.
    QTest::newRow("a year of 0,105") << QStringList{"0,105"} << 99999 << "10499,90" << 0;
    // 100001 × 0,005 = 500,005 exactly, which rounds up to 500,01.
    QTest::newRow("a year of half cents") << QStringList{"0,005"} << 100001 << "500,01" << 0;
    // The sum, 99999999999999900000, is past the range of a 64-bit integer, and the total must
    // still print it exactly.
    QTest::newRow("a year of the largest amounts")
        << QStringList{"999999999999999"} << 100000 << "99999999999999900000,00" << 0;
}

void TestIntervalSummary::totals()
{
    QFETCH(QStringList, amounts);
    QFETCH(int, times);
    QFETCH(QString, total);
    QFETCH(int, unreadable);
    // add returns false for an amount it refuses, and refused counts these over all passes.
    Amount::Total sum;
    int refused = 0;
    for (int i = 0; i < times; ++i) {
        for (const QString &amount : amounts)
            refused += !sum.add(amount);
    }
    QCOMPARE(sum.text(), total);
    // Each pass refuses the same amounts, so the count is unreadable multiplied by times.
    QCOMPARE(refused, unreadable * times);
    // Split between two totals and joined, as the two threads of a scan do.
    Amount::Total first, second;
    for (int i = 0; i < times; ++i) {
        for (qsizetype k = 0; k < amounts.size(); ++k)
            (void)((i + k) % 2 ? first : second).add(amounts.at(k));
    }
    // Adding one total into another must give exactly the text of the single total, however the
    // amounts were split.
    first.add(second);
    QCOMPARE(first.text(), total);
}

void TestIntervalSummary::unreadableAmountIsListedAndLeftOutOfTotal()
{
    // Two of the March amounts are not valid ones, and the April row is outside the interval.
    const QString archive = writeArchive({
        {"01/03/2024", "09:00", "Prima", "Rossi", "10,00"},
        {"02/03/2024", "09:00", "Seconda", "Rossi", "dieci"},
        {"03/03/2024", "09:00", "Terza", "Rossi", "2,50"},
        {"04/03/2024", "09:00", "Quarta", "Rossi", "-5,00"},
        {"03/04/2024", "09:00", "Fuori", "Rossi", "mille"},
    });
    IntervalSummary::Listing listing;
    // Empty contact and reason filters with the whole of March.
    QVERIFY(
        IntervalSummary::collect(archive, {{}, {}, QDate(2024, 3, 1), QDate(2024, 3, 31)}, &listing).ok());
    QCOMPARE(reasons(listing.lines), (QStringList{"Prima", "Seconda", "Terza", "Quarta"}));
    // A refused amount is still printed as stored, after the euro sign.
    QVERIFY(lineTexts(listing.lines).at(1).endsWith(QString::fromUtf8("  € dieci")));
    QVERIFY(lineTexts(listing.lines).at(3).endsWith(QString::fromUtf8("  € -5,00")));
    // Amounts are never negative: "-5,00" is a number, but no valid amount, and the notice says just that.
    QCOMPARE(listing.total.text(), QStringLiteral("12,50"));
    // Only the two refused March amounts count; "mille" is outside the interval. The total is
    // 10,00 + 2,50 = 12,50.
    QCOMPARE(listing.unreadableAmounts, 2);
    // The notice is worded differently for one appointment and for more than one, and both texts
    // are compared character for character.
    QCOMPARE(IntervalSummary::unreadableAmountsText(2),
             QString::fromUtf8("Attenzione: gli importi di 2 appuntamenti elencati non sono importi validi e "
                               "non sono stati sommati nel totale.\n\r\n\rGli appuntamenti sono comunque "
                               "elencati con l'importo così come è registrato."));
    QCOMPARE(IntervalSummary::unreadableAmountsText(1),
             QString::fromUtf8("Attenzione: l'importo di un appuntamento elencato non è un importo valido e "
                               "non è stato sommato nel totale.\n\r\n\rL'appuntamento è comunque elencato "
                               "con l'importo così come è registrato."));
}

void TestIntervalSummary::archiveThatCannotBeOpenedIsReported()
{
    // A folder in the archive's place cannot be read: the failure comes back, with nothing listed.
    const QString path = m_folder.filePath(QStringLiteral("cartella"));
    // mkpath puts a directory at the path collect is given as the archive.
    QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("cartella")));
    IntervalSummary::Listing listing;
    const StorageStatus status =
        IntervalSummary::collect(path, {{}, {}, QDate(2024, 1, 1), QDate(2024, 12, 31)}, &listing);
    QVERIFY(!status.ok());
    // After the failure the listing stays empty and its total stays 0,00.
    QCOMPARE(listing.lines.size(), 0);
    QCOMPARE(listing.total.text(), QStringLiteral("0,00"));
}

void TestIntervalSummary::printedClosingLines()
{
    // Empty filters; only the two dates reach intervalText, which prints them as day/month/year.
    const SummaryRequest request{{}, {}, QDate(2024, 3, 5), QDate(2024, 11, 30)};
    QCOMPARE(IntervalSummary::intervalText(request), QStringLiteral("Dal   05/03/2024   al   30/11/2024"));
    // The closing lines are a separator, the interval text after its label, and the total after a
    // euro sign.
    QCOMPARE(IntervalSummary::closingLines(QStringLiteral(" Dal   05/03/2024   al   30/11/2024 "),
                                           QStringLiteral("12,50")),
             (QStringList{QStringLiteral("- - - - - - - - - - - - - - - -"),
                          QStringLiteral("INTERVALLO SELEZIONATO:    Dal   05/03/2024   al   30/11/2024"),
                          QString::fromUtf8("TOTALE IMPORTI:            € 12,50")}));
}

void TestIntervalSummary::damagedRecordsListAsTheirDecodedText_data()
{
    // Offset and bytes written over a usual record of 05/03/2024 09:30 (Data at 0, Ore 11, Minuti 14,
    // Ora 17, Causale 78, Contatto 580, Cel 662, Importo 995; each field starts with its length byte).
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    // High code-page bytes written into the reason text, one byte past the reason's length byte.
    QTest::newRow("code page bytes") << 79 << QByteArray("\x80\xe8\x81\x9d\xa0x");
    // The reason gets a length of 3 with no-break spaces at both ends, which the decoded text
    // keeps.
    QTest::newRow("no-break space at the ends") << 78
                                                << QByteArray("\x03\xa0"
                                                              "a\xa0");
    // The contact gets a length of 5 holding a control byte and a zero between the letters.
    QTest::newRow("controls inside a text") << 580
                                            << QByteArray("\x05"
                                                          "a\x01\x00"
                                                          "bc");
    // The mobile's length byte becomes 0xFF, more than the field holds, so it must be clamped as
    // read clamps it.
    QTest::newRow("length beyond the field") << 662
                                             << QByteArray("\xff"
                                                           "123");
    QTest::newRow("date of nine") << 0
                                  << QByteArray("\x09"
                                                "5/03/2024");
    QTest::newRow("blank inside the year") << 0
                                           << QByteArray("\x0a"
                                                         "05/03/ 024");
    // The hour field holds a single digit.
    QTest::newRow("hour of one") << 11
                                 << QByteArray("\x01"
                                               "9");
    QTest::newRow("letters for the minute") << 14
                                            << QByteArray("\x02"
                                                          "xy");
    // The amount starts with the euro byte, which the total must refuse.
    QTest::newRow("amount with a euro sign") << 995
                                             << QByteArray("\x04"
                                                           "\x80"
                                                           "1,5");
    QTest::newRow("empty amount") << 995 << QByteArray(1, '\0');
    // The time field is given a length of 6 and a trailing x.
    QTest::newRow("time length beyond its field") << 17
                                                  << QByteArray("\x06"
                                                                "09:30x");
    // The time text disagrees with the hour and minute fields; the line must match whatever the
    // decoded record shows.
    QTest::newRow("time of another minute") << 17
                                            << QByteArray("\x05"
                                                          "09:31");
}

// The summary writes most lines straight from the archive's bytes: each must be the line of the decoded
// record, whatever the bytes; and in a scan of such records the order and the total are those of the
// decoded lines.
void TestIntervalSummary::damagedRecordsListAsTheirDecodedText()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    const AppointmentRow usual{"05/03/2024", "09:30", "Visita", "Rossi", "12,50"};
    QByteArray raw = makeRecord(usual).encode();
    // Replacing bytes.size() bytes with as many keeps the record at its full size.
    raw.replace(offset, bytes.size(), bytes);
    // lineOfRaw builds the line from the bytes themselves and must match line() of the fully
    // decoded record.
    QCOMPARE(IntervalSummary::lineOfRaw(raw), IntervalSummary::line(R::decode(raw)));

    // The same byte damage at random places of many records, listed by a scan.
    QRandomGenerator random(quint32(offset) * 31 + quint32(bytes.size()));
    QByteArray archive;
    for (int i = 0; i < 400; ++i) {
        QByteArray record = makeRecord(usual).encode();
        // bounded(R::Size - bytes.size()) keeps the damage inside the record; one more random byte
        // then goes anywhere in it.
        record.replace(random.bounded(R::Size - bytes.size()), bytes.size(), bytes);
        record[random.bounded(R::Size)] = char(random.bounded(256));
        IntervalSummary::LineKey key;
        // lineOfRaw also fills a sort key, which must match the key LineOrder::codeKey derives
        // from the finished line.
        const QString line = IntervalSummary::lineOfRaw(record, &key);
        QCOMPARE(line, IntervalSummary::line(R::decode(record)));
        const IntervalSummary::LineKey expectedKey = LineOrder::codeKey(line);
        QCOMPARE(key.code, expectedKey.code);
        QCOMPARE(key.tie, expectedKey.tie);
        archive += record;
    }
    const QString path = m_folder.filePath(QStringLiteral("danneggiato.pro"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(archive), archive.size());
    file.close();
    IntervalSummary::Listing listing;
    // From 01/01/0001 to 31/12/9999 the interval takes in every date, so the only records left out
    // are those selects refuses.
    QVERIFY(IntervalSummary::collect(path, {{}, {}, QDate(1, 1, 1), QDate(9999, 12, 31)}, &listing).ok());
    // At least some of the 400 damaged records must still be selected.
    QVERIFY(listing.lines.size() > 0);
    Amount::Total total;
    qint64 unreadable = 0;
    QStringList expectedLines;
    // The expected listing is rebuilt record by record in R::Size steps; an empty optional from
    // selects counts as not taken.
    for (qsizetype at = 0; at < archive.size(); at += R::Size) {
        const R record = R::decode(QByteArrayView(archive).sliced(at, R::Size));
        const std::optional<bool> taken =
            IntervalSummary::selects({{}, {}, QDate(1, 1, 1), QDate(9999, 12, 31)}, record);
        if (!taken.value_or(false))
            continue;
        expectedLines << IntervalSummary::line(record);
        // Amounts the total refuses are counted the way collect must count them.
        if (!total.add(record.view(R::Importo)))
            ++unreadable;
    }
    QCOMPARE(lineTexts(listing.lines), expectedLines);
    QCOMPARE(listing.total.text(), total.text());
    QCOMPARE(listing.unreadableAmounts, unreadable);
    // The order built from the listing, with the keys collected during the scan, must equal the
    // order worked out from the line texts alone.
    QCOMPARE(IntervalSummary::order(listing), IntervalSummary::order(listing.lines));
}

QTEST_GUILESS_MAIN(TestIntervalSummary)
#include "tst_intervalsummary.moc"
