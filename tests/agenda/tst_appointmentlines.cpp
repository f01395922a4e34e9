// How appointments are selected, coded, lined up and found in the lists.
#include "appointmentrecords.h"
#include "base/testing.h"
#include "base/text.h"
#include "linetexts.h"
#include "lists/appointmentlines.h"
#include "lists/appointmentsearch.h"
#include "lists/findinlist.h"
#include "lists/lineorder.h"
#include "lists/packedlines.h"

#include "referenceorder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <numeric>

using R = AppointmentRecord;
using namespace AppointmentLines;

namespace {
// The texts in the sorted lists' order.
QStringList sortedTexts(const QStringList &lines)
{
    // The views only borrow the strings of lines, so lines must outlive them; LineOrder::order
    // gives back positions into views in sorted order, and the loop turns those positions back
    // into texts.
    const std::vector<QStringView> views(lines.begin(), lines.end());
    QStringList sorted;
    for (const qsizetype i : LineOrder::order(views))
        sorted.append(lines.at(i));
    return sorted;
}

// The record starts at the given date and time through appointmentAt, then gets the warning days
// (Avviso) and the done flag (Ottemperata); the default time 09:30 is why the codes in the tests
// end in "0930".
R record(const QString &date, const QString &warning, const QString &done,
         const QString &hour = QStringLiteral("09"), const QString &minute = QStringLiteral("30"))
{
    R r = appointmentAt(date, hour, minute);
    r.setValue(R::Avviso, warning);
    r.setValue(R::Ottemperata, done);
    return r;
}
} // namespace

// Each slot named with _data supplies the rows that the slot of the same name without the suffix
// reads through QFETCH.
class TestAppointmentLines : public QObject
{
    Q_OBJECT

private slots:
    void imminent_data();
    void imminent();
    void statuses_data();
    void statuses();
    void code();
    void linesHaveFixedColumns();
    void sortFoldsOnlyAZ();
    void byCodeIsTheListsOrder_data();
    void byCodeIsTheListsOrder();
    void fastSortMatchesReference_data();
    void fastSortMatchesReference();
    void packedLinesKeepTheirText();
    void collectLinesOnOneThread();
    void imminentQueryListsTheAgendaOfAnyFolder();
    void findInList_data();
    void findInList();
    void searchMatchesAll_data();
    void searchMatchesAll();
};

// With today at 10/03/2024, a record is listed when its date minus its warning days is not after
// today: 11/03 with one day gives 10/03 and is listed; 18/03 with seven days gives 11/03 and is
// not. Only the exact flag "No" counts as not done, so empty, "no" and "NO" are not listed. An
// unreadable date or warning count gives no answer, shown as -1.
void TestAppointmentLines::imminent_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("done");
    QTest::addColumn<int>("expected"); // 1 listed, 0 not, -1 unreadable (skipped)
    // Today is 10/03/2024.
    QTest::newRow("today, no warning") << "10/03/2024"
                                       << "0"
                                       << "No" << 1;
    QTest::newRow("tomorrow, no warning") << "11/03/2024"
                                          << "0"
                                          << "No" << 0;
    QTest::newRow("tomorrow, one day") << "11/03/2024"
                                       << "1"
                                       << "No" << 1;
    QTest::newRow("long past") << "01/01/2020"
                               << "0"
                               << "No" << 1;
    QTest::newRow("a week ahead, seven days") << "17/03/2024"
                                              << "7"
                                              << "No" << 1;
    QTest::newRow("eight days ahead, seven days") << "18/03/2024"
                                                  << "7"
                                                  << "No" << 0;
    QTest::newRow("done") << "10/03/2024"
                          << "0" << QStringLiteral("Sì") << 0;
    QTest::newRow("done flag empty") << "10/03/2024"
                                     << "0"
                                     << "" << 0;
    QTest::newRow("done flag lower case") << "10/03/2024"
                                          << "0"
                                          << "no" << 0;
    QTest::newRow("done flag upper case") << "10/03/2024"
                                          << "0"
                                          << "NO" << 0;
    QTest::newRow("date without leading zeros") << "9/3/2024"
                                                << "0"
                                                << "No" << 1;
    QTest::newRow("not a date") << "31/02/2024"
                                << "0"
                                << "No" << -1;
    QTest::newRow("empty date") << ""
                                << "0"
                                << "No" << -1;
    QTest::newRow("warning days not a number") << "10/03/2024"
                                               << "x"
                                               << "No" << -1;
    QTest::newRow("warning days empty") << "10/03/2024"
                                        << ""
                                        << "No" << -1;
}

void TestAppointmentLines::imminent()
{
    QFETCH(QString, date);
    QFETCH(QString, warning);
    QFETCH(QString, done);
    QFETCH(int, expected);
    // Today is fixed, so the rows give the same answers on any day the test runs.
    const std::optional<bool> result = isImminent(record(date, warning, done), QDate(2024, 3, 10));
    // The optional result becomes an int so that "no answer" can be compared with -1 from the
    // table.
    QCOMPARE(result.has_value() ? int(*result) : -1, expected);
}

// A record is to do only when its flag is "No", overdue when it is also dated before today, and
// done only when the flag is "Sì"; "Si" without the accent falls in none of the three.
void TestAppointmentLines::statuses_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("done");
    QTest::addColumn<bool>("toDo");
    QTest::addColumn<bool>("overdue");
    QTest::addColumn<bool>("isDone");
    // Today is 10/03/2024.
    QTest::newRow("yesterday, not done") << "09/03/2024"
                                         << "No" << true << true << false;
    QTest::newRow("today, not done") << "10/03/2024"
                                     << "No" << true << false << false;
    QTest::newRow("future, not done") << "10/03/2030"
                                      << "No" << true << false << false;
    QTest::newRow("yesterday, done") << "09/03/2024" << QStringLiteral("Sì") << false << false << true;
    QTest::newRow("other flag") << "09/03/2024"
                                << "Si" << false << false << false;
}

void TestAppointmentLines::statuses()
{
    QFETCH(QString, date);
    QFETCH(QString, done);
    QFETCH(bool, toDo);
    QFETCH(bool, overdue);
    QFETCH(bool, isDone);
    const QDate today(2024, 3, 10);
    const R r = record(date, QStringLiteral("0"), done);
    QCOMPARE(inStatus(Status::ToDo, r, today), std::optional<bool>(toDo));
    QCOMPARE(inStatus(Status::Overdue, r, today), std::optional<bool>(overdue));
    QCOMPARE(inStatus(Status::Done, r, today), std::optional<bool>(isDone));
    // Overdue depends on the date, so a record whose date cannot be read ("xx") gives no answer
    // rather than false.
    QVERIFY(!inStatus(Status::Overdue, record(QStringLiteral("xx"), QStringLiteral("0"), done), today)
                 .has_value());
}

void TestAppointmentLines::code()
{
    // The code is year, month and day of the date followed by hour and minute: 05/03/2024 at 09:30
    // gives 202403050930.
    QCOMPARE(appointmentCode(record(QStringLiteral("05/03/2024"), QStringLiteral("0"), QStringLiteral("No"))),
             QStringLiteral("202403050930"));
    // An empty minute is not padded: the code stops after the hour, giving ten characters.
    QCOMPARE(appointmentCode(record(QStringLiteral("05/03/2024"), QStringLiteral("0"), QStringLiteral("No"),
                                    QStringLiteral("09"), QString())),
             QStringLiteral("2024030509"));
}

void TestAppointmentLines::linesHaveFixedColumns()
{
    R r = record(QStringLiteral("05/03/2024"), QStringLiteral("0"), QStringLiteral("No"));
    r.setValue(R::Causale, QString(60, u'c'));
    r.setValue(R::Contatto, QString(40, u'k'));
    r.setValue(R::Cel, QStringLiteral("333 1234567"));
    // In the agenda line the reason is cut from 60 to 45 characters and the contact from 40 to 30,
    // so every line keeps its columns whatever the field lengths.
    QCOMPARE(agendaLine(r), QStringLiteral("ID: 202403050930  Data: 05/03/2024  Ora: 09:30  ") +
                                QString(45, u'c') + QStringLiteral("  Contatto: ") + QString(30, u'k') +
                                QStringLiteral(" Cel. 333 1234567"));
    // The summary line has no ID and gives the reason 54 characters, cut here from 60.
    QCOMPARE(summaryLine(r), QStringLiteral("Data: 05/03/2024  Ora: 09:30  Causale: ") + QString(54, u'c') +
                                 QStringLiteral("  Contatto: ") + QString(30, u'k') +
                                 QStringLiteral(" Cel. 333 1234567"));
    r.setValue(R::Causale, QStringLiteral("Visita"));
    r.setValue(R::Ora, QStringLiteral("9:"));
    r.setValue(R::Cel, QString());
    // A short reason is padded with blanks to its column: "Visita" is 6 characters plus 48 blanks,
    // making 54. The time "9:" is padded to the 5 characters of "09:30", and an empty Cel leaves
    // nothing after "Cel. ".
    QCOMPARE(summaryLine(r), QStringLiteral("Data: 05/03/2024  Ora: 9:     Causale: Visita") +
                                 QString(48, u' ') + QStringLiteral("  Contatto: ") + QString(30, u'k') +
                                 QStringLiteral(" Cel. "));
}

void TestAppointmentLines::sortFoldsOnlyAZ()
{
    // "_" lies between "Z" and "a" in code order, so folding A-Z to a-z moves "A" after it; "A"
    // and "a", and "b" and "B", tie once folded and keep the order they were given in.
    QStringList lines = {QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("B"),
                         QStringLiteral("à"), QStringLiteral("Z"), QStringLiteral("_")};
    lines = sortedTexts(lines);
    // A-Z sort as a-z (so after "_"); equal texts keep their order; "à" comes after every ASCII letter.
    QCOMPARE(lines,
             (QStringList{QStringLiteral("_"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("b"),
                          QStringLiteral("B"), QStringLiteral("Z"), QStringLiteral("à")}));
}

// The order expected from LineOrder::byCode is always the plain folded order of the whole lines,
// checked against several kinds of input.
void TestAppointmentLines::byCodeIsTheListsOrder_data()
{
    QTest::addColumn<QStringList>("lines");
    // Lines of one minute differ in their reason's case, or one is the start of another, or are equal.
    const QStringList minute = {
        "ID: 202403050930  Data: 05/03/2024  Ora: 09:30  visita",
        "ID: 202403050930  Data: 05/03/2024  Ora: 09:30  Visita b",
        "ID: 202403050930  Data: 05/03/2024  Ora: 09:30  VISITA",
        "ID: 202403050930  Data: 05/03/2024  Ora: 09:30  Visita",
        "ID: 202403050930  Data: 05/03/2024  Ora: 09:30  Àrea",
        "ID: 202403050930  Data: 05/03/2024  Ora: 09:30  visita",
    };
    QStringList many;
    // The fixed seed makes the same lines on every run, so a failing row can be repeated.
    QRandomGenerator random(11);
    for (int i = 0; i < 3000; ++i) {
        // Months run from 1 to 12, days from 1 to 28, hours 08 or 09 and minutes 00 or 30, because
        // the upper bound of bounded is excluded; this gives many equal codes.
        many << QStringLiteral("ID: 2024%1%2%3%4  %5")
                    .arg(random.bounded(1, 13), 2, 10, QLatin1Char('0'))
                    .arg(random.bounded(1, 29), 2, 10, QLatin1Char('0'))
                    .arg(random.bounded(8, 10), 2, 10, QLatin1Char('0'))
                    .arg(random.bounded(0, 2) * 30, 2, 10, QLatin1Char('0'))
                    .arg(random.bounded(0, 2) ? QStringLiteral("Visita") : QStringLiteral("visita"));
    }
    // Whole lines of a few minutes: reasons that differ in case, accents, after their fourth character or
    // not at all, shorter than four, and time columns that are not those of the code.
    const QStringList reasonsOfAMinute = {"Visita", "visita b", "VISITA", "Vis",   "",
                                          "Àrea",   "Visite",   "Visita", "visitA"};
    QStringList columns;
    for (int i = 0; i < 3000; ++i) {
        const int minute = random.bounded(0, 3);
        const bool otherTime = random.bounded(0, 10) == 0;
        // One line in ten shows a minute in the Ora column that differs from the minute in its
        // code, so the order cannot rely on those columns matching.
        columns << QStringLiteral("ID: 2024030509%1  Data: 05/03/2024  Ora: 09:%2  %3")
                       .arg(minute, 2, 10, QLatin1Char('0'))
                       .arg(otherTime ? minute + 1 : minute, 2, 10, QLatin1Char('0'))
                       .arg(reasonsOfAMinute.at(random.bounded(qsizetype(reasonsOfAMinute.size()))));
    }
    // The agenda's own lines, of appointments stored in any order, some of one minute.
    QStringList agenda;
    for (int i = 0; i < 2000; ++i) {
        // These lines come from agendaLine itself, with the reason and the contact varying in case
        // so that lines of one minute must be ordered past the code.
        R r = record(QStringLiteral("%1/03/2024").arg(random.bounded(1, 29), 2, 10, QLatin1Char('0')),
                     QStringLiteral("0"), QStringLiteral("No"),
                     QStringLiteral("%1").arg(random.bounded(8, 10), 2, 10, QLatin1Char('0')),
                     random.bounded(0, 2) ? QStringLiteral("00") : QStringLiteral("30"));
        r.setValue(R::Causale, reasonsOfAMinute.at(random.bounded(qsizetype(reasonsOfAMinute.size()))));
        r.setValue(R::Contatto, random.bounded(0, 2) ? QStringLiteral("Rossi") : QStringLiteral("bianchi"));
        agenda << agendaLine(r);
    }
    QTest::newRow("agenda lines") << agenda;
    QTest::newRow("one minute") << minute;
    QTest::newRow("whole lines of few minutes") << columns;
    QTest::newRow("many lines, many ties") << many;
    QStringList odd = many;
    // An hour of one digit makes a code of 11: the general order takes over.
    odd.insert(100, QStringLiteral("ID: 2024030593  Data: 05/03/2024  Ora: 9:3"));
    QTest::newRow("a line without a whole code") << odd;
}

void TestAppointmentLines::byCodeIsTheListsOrder()
{
    QFETCH(QStringList, lines);
    // byCode reads the packed lines, so every text is appended in the same order as lines.
    PackedLines packed;
    for (const QString &line : lines)
        packed.append(line);
    // The reference is a stable sort of the positions 0 to n-1 by lessFoldingAZ, so tied lines
    // keep their input order.
    std::vector<qsizetype> expected(std::size_t(lines.size()));
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(),
                     [&](qsizetype a, qsizetype b) { return lessFoldingAZ(lines.at(a), lines.at(b)); });
    QCOMPARE(LineOrder::byCode(packed), expected);
    // The second call gets one precomputed codeKey per line and must give the same order as the
    // call that works without them.
    std::vector<LineOrder::CodeKey> keys;
    for (const QString &line : lines)
        keys.push_back(LineOrder::codeKey(line));
    QCOMPARE(LineOrder::byCode(packed, keys), expected);
}

void TestAppointmentLines::fastSortMatchesReference_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("prefix");   // before every line
    QTest::addColumn<QString>("alphabet"); // the characters of the rest
    QTest::addColumn<int>("maxLength");    // of the rest
    // The rows vary the count, a shared prefix, the characters of the rest and its greatest
    // length, so that lines tie, share starts or hold characters outside ASCII, blanks and NUL.
    QTest::newRow("few short lines, case and accents") << 300 << QString() << QStringLiteral("aAbBzZ_à") << 6;
    QTest::newRow("ties and prefixes, two threads") << 30000 << QString() << QStringLiteral("aAb") << 12;
    QTest::newRow("shared prefix, long equal runs")
        << 6000 << QStringLiteral("ID: 2024") << QStringLiteral("aA ") << 40;
    QTest::newRow("beyond Latin-1, NUL and blanks")
        << 5000 << QStringLiteral("Data: ")
        << QStringLiteral("aZ\u00ff\u0100\u20ac\U0001F600 ") + QChar(u'\0') << 24;
    QTest::newRow("empty and one-character lines") << 5000 << QString() << QStringLiteral("aA") << 1;
}

void TestAppointmentLines::fastSortMatchesReference()
{
    QFETCH(int, count);
    QFETCH(QString, prefix);
    QFETCH(QString, alphabet);
    QFETCH(int, maxLength);
    // The seed comes from the row, e.g. 300 + 6 = 306 for the first, so each row is repeatable and
    // the rows differ.
    QRandomGenerator random(count + maxLength);
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        QString line = prefix;
        // Long stretches of one character make lines that agree far past the first eight characters.
        const int length = int(random.bounded(maxLength + 1));
        const QChar repeated = alphabet.at(int(random.bounded(alphabet.size())));
        for (int k = 0; k < length; ++k)
            line += random.bounded(4) == 0 ? alphabet.at(int(random.bounded(alphabet.size()))) : repeated;
        lines.append(line);
    }
    std::vector<qsizetype> expected(std::size_t(lines.size()));
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(),
                     [&](qsizetype a, qsizetype b) { return lessFoldingAZ(lines.at(a), lines.at(b)); });
    const std::vector<QStringView> views(lines.begin(), lines.end());
    // The indices from order must equal the stable reference, ties included.
    QVERIFY(LineOrder::order(views) == expected);

    // sortedTexts must give the same texts in the same order as the reference positions.
    const QStringList sorted = sortedTexts(lines);
    for (qsizetype i = 0; i < sorted.size(); ++i)
        QCOMPARE(sorted.at(i), lines.at(expected[std::size_t(i)]));
}

void TestAppointmentLines::packedLinesKeepTheirText()
{
    // Enough text for several blocks; a copy shares the blocks, and appending to either leaves the other.
    PackedLines first;
    QStringList expected;
    for (int i = 0; i < 3000; ++i) {
        // Lengths from 0 to 49 of one letter followed by the number make 3000 different lines
        // whose text adds up past one block.
        const QString line = QString(i % 50, QChar(u'a' + i % 26)) + QString::number(i);
        first.append(line);
        expected.append(line);
    }
    PackedLines second;
    second.append(QStringView(u"tail"));
    // The copy is taken before first changes; afterwards it must still hold exactly the 3000
    // original lines.
    const PackedLines copy = first;
    // Appending a moved PackedLines adds its lines after the others and leaves second empty, as
    // checked below.
    first.append(std::move(second));
    first.append(QStringView(u"after"));
    QVERIFY(second.isEmpty());
    QCOMPARE(lineTexts(copy), expected);
    QCOMPARE(lineTexts(first), expected + QStringList({QStringLiteral("tail"), QStringLiteral("after")}));
}

void TestAppointmentLines::findInList_data()
{
    QTest::addColumn<QStringList>("words"); // typed before each press
    QTest::addColumn<int>("initialSelection");
    QTest::addColumn<QList<int>>("selections"); // after each press
    // The lines are "Esame del sangue", "Visita di controllo", "Riunione CITTÀ", "Esame vista" and
    // "Seconda VISITA specialistica", and selections count from 0. "visita" with nothing selected
    // finds 1, then 4 ("VISITA" folds), then wraps back to 1.
    QTest::newRow("visita walks 2, 5, 2")
        << QStringList{"visita", "visita", "visita"} << -1 << QList<int>{1, 4, 1};
    QTest::newRow("new words start from the top") << QStringList{"esame"} << 3 << QList<int>{0};
    QTest::newRow("first line is tested first for new words")
        << QStringList{"esame", "esame"} << 2 << QList<int>{0, 3};
    QTest::newRow("not found keeps the selection") << QStringList{"dentista"} << 2 << QList<int>{2};
    QTest::newRow("not found selects the first when none") << QStringList{"dentista"} << -1 << QList<int>{0};
    QTest::newRow("empty words find nothing") << QStringList{""} << 3 << QList<int>{3};
    // "città" does not match "CITTÀ", since only A-Z are folded, so selection 3 stays.
    QTest::newRow("accented capitals are not folded")
        << QStringList{QStringLiteral("città")} << 3 << QList<int>{3};
    // "vista " needs a blank after "vista", and "Esame vista" ends without one, so 2 stays; the
    // changed word "vista" then starts from the top and finds 3.
    QTest::newRow("a blank at the end must match") << QStringList{"vista ", "vista"} << 2 << QList<int>{2, 3};
}

void TestAppointmentLines::findInList()
{
    QFETCH(QStringList, words);
    QFETCH(int, initialSelection);
    QFETCH(QList<int>, selections);
    const QStringList lines = {QStringLiteral("Esame del sangue"), QStringLiteral("Visita di controllo"),
                               QStringLiteral("Riunione CITTÀ"), QStringLiteral("Esame vista"),
                               QStringLiteral("Seconda VISITA specialistica")};
    // last is passed by reference and carried from one press to the next, together with the
    // selection that find returned.
    QString last;
    int selected = initialSelection;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const std::vector<QStringView> views(lines.begin(), lines.end());
        const FindInList::Result result = FindInList::find(views, selected, words.at(i), last);
        selected = result.selected;
        QCOMPARE(selected, selections.at(i));
    }
    QString unchanged = QStringLiteral("x");
    // An empty list gives the EmptyList kind, and the check after it shows that last is left as it
    // was.
    QCOMPARE(FindInList::find(std::span<const QStringView>(), -1, QStringLiteral("a"), unchanged).kind,
             FindInList::Result::EmptyList);
    QCOMPARE(unchanged, QStringLiteral("x"));
}

void TestAppointmentLines::searchMatchesAll_data()
{
    QTest::addColumn<QStringList>("criteria"); // "Field=words"
    QTest::addColumn<bool>("matches");
    // The record has reason "Visita di controllo", contact "Studio CITTÀ", date 05/03/2024 and
    // time 09:30. A criterion matches when its words occur inside its own field, blanks included,
    // e.g. "03/2024" inside the date; "Note=x" fails on an empty field.
    QTest::newRow("no criteria") << QStringList{} << true;
    QTest::newRow("A-Z folded") << QStringList{"Causale=VISITA di"} << true;
    QTest::newRow("every criterion must match") << QStringList{"Causale=visita", "Contatto=rossi"} << false;
    QTest::newRow("all match") << QStringList{"Causale=controllo", "Contatto=studio", "Data=03/2024"} << true;
    QTest::newRow("each against its own field") << QStringList{"Causale=studio"} << false;
    QTest::newRow("accented capital is not folded") << QStringList{QStringLiteral("Contatto=città")} << false;
    QTest::newRow("accent matches itself") << QStringList{QStringLiteral("Contatto=CITTÀ")} << true;
    QTest::newRow("blanks are part of the words") << QStringList{"Causale=controllo "} << false;
    QTest::newRow("blanks inside match") << QStringList{"Causale= di "} << true;
    QTest::newRow("words longer than the field") << QStringList{"Ora=09:30:00"} << false;
    QTest::newRow("empty field") << QStringList{"Note=x"} << false;
}

void TestAppointmentLines::searchMatchesAll()
{
    QFETCH(QStringList, criteria);
    QFETCH(bool, matches);
    R r = record(QStringLiteral("05/03/2024"), QStringLiteral("0"), QStringLiteral("No"));
    r.setValue(R::Causale, QStringLiteral("Visita di controllo"));
    r.setValue(R::Contatto, QStringLiteral("Studio CITTÀ"));
    QList<AppointmentSearch::SearchCriterion> given;
    for (const QString &criterion : criteria) {
        // The text is split at the first "=": the field name before it, the words after it, which
        // keep any blanks and any later "=".
        const qsizetype equals = criterion.indexOf(u'=');
        const int field = R::fieldIndex(QStringView(criterion).left(equals));
        // fieldIndex gives a negative number for an unknown name, and such a row stops here.
        QVERIFY(field >= 0);
        given.append({R::Field(field), criterion.mid(equals + 1)});
    }
    QCOMPARE(AppointmentSearch::matchesAll(r, given), matches);
    // A record decoded for a scan holds its texts at their byte offsets: the same answers.
    R scanned;
    // The record is encoded and decoded again into a fresh record, and must answer every criterion
    // the same.
    R::decodeInto(r.encode(), scanned);
    QCOMPARE(AppointmentSearch::matchesAll(scanned, given), matches);
}

// On a machine with one processor the lines are made in the scan itself; an archive longer than the
// chunks the second thread would queue must still be read to its end, in file order.
void TestAppointmentLines::collectLinesOnOneThread()
{
    QTemporaryDir dir;
    // 12000 records make an archive longer than the chunks named in the comment above.
    const QString archive = dir.filePath(QStringLiteral("Archivio_Appuntamenti.pro"));
    QByteArray bytes;
    for (int i = 0; i < 12000; ++i) {
        R r = record(QStringLiteral("01/01/2024"), QStringLiteral("0"), QStringLiteral("No"));
        r.setValue(R::Causale, QString::number(i));
        bytes += r.encode();
    }
    QFile file(archive);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    // Each raw record is decoded into the same scratch record, which is reused for every line, and
    // turned into its summary line.
    const LineMaker make = [](QByteArrayView raw, R &scratch, PackedLines &out) {
        R::decodeInto(raw, scratch);
        out.append(summaryLine(scratch));
    };
    QStringList byThread[2];
    // The scan runs with the setting 1, then with 0; setting it back to 0 afterwards keeps later
    // tests from running with one thread.
    for (int threads : {1, 0}) {
        LineScan::setThreadsForTests(threads);
        PackedLines lines;
        QVERIFY(collectLines(archive, make, &lines).ok());
        byThread[threads == 1 ? 0 : 1] = lineTexts(lines);
    }
    LineScan::setThreadsForTests(0);
    QCOMPARE(byThread[0].size(), 12000);
    // The last line must hold the last record's reason, followed by the blank that pads the reason
    // column, so both scans read to the file's end.
    QVERIFY(byThread[0].at(11999).contains(QStringLiteral("Causale: 11999 ")));
    QCOMPARE(byThread[0], byThread[1]);
}

void TestAppointmentLines::imminentQueryListsTheAgendaOfAnyFolder()
{
    // An archive in a folder of its own (not the program folder), stored out of order, with a record whose
    // date cannot be read before an imminent one.
    QTemporaryDir dir;
    QByteArray bytes;
    // With today at 10/03: 12/03 minus five days is before today and is listed; 31/02 cannot be
    // read and is skipped; 08/03 is past and listed twice; the one marked "Sì" is done; 30/03
    // minus one day is after today.
    const QList<R> stored = {
        record(QStringLiteral("12/03/2024"), QStringLiteral("5"), QStringLiteral("No"), "10", "00"),
        record(QStringLiteral("31/02/2024"), QStringLiteral("0"), QStringLiteral("No")),
        record(QStringLiteral("08/03/2024"), QStringLiteral("0"), QStringLiteral("No"), "16", "45"),
        record(QStringLiteral("09/03/2024"), QStringLiteral("0"), QStringLiteral("Sì")),
        record(QStringLiteral("30/03/2024"), QStringLiteral("1"), QStringLiteral("No")),
        record(QStringLiteral("08/03/2024"), QStringLiteral("0"), QStringLiteral("No"), "08", "15"),
    };
    for (const R &r : stored)
        bytes += r.encode();
    QFile file(dir.filePath(QStringLiteral("Archivio_Appuntamenti.pro")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    PackedLines lines;
    // A default StorageStatus means success: the unreadable date does not stop the scan.
    QCOMPARE(AppointmentLines::imminent(dir.path(), QDate(2024, 3, 10), &lines), StorageStatus());
    // The listed lines come in code order: 202403080815, then 202403081645, then 202403121000,
    // which is stored records 5, 2 and 0.
    QCOMPARE(lineTexts(lines),
             (QStringList{agendaLine(stored.at(5)), agendaLine(stored.at(2)), agendaLine(stored.at(0))}));

    // A folder whose archive cannot be read fails, and lists nothing.
    QVERIFY(QFile::remove(file.fileName()));
    // A folder with the archive's name replaces the file, so opening it fails with CannotOpen and
    // the scan adds no lines.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Archivio_Appuntamenti.pro")));
    PackedLines none;
    QCOMPARE(AppointmentLines::imminent(dir.path(), QDate(2024, 3, 10), &none).error(),
             StorageError::CannotOpen);
    QCOMPARE(none.size(), 0);
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestAppointmentLines)
#include "tst_appointmentlines.moc"
