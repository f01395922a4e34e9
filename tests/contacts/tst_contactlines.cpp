// How contacts are lined up in the search and recontact lists, selected and searched.
#include "base/environment.h"
#include "base/testing.h"
#include "linetexts.h"
#include "lists/contactlines.h"
#include "lists/contactsearch.h"
#include "lists/packedlines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using R = ContactRecord;
using namespace ContactLines;

namespace {
// A record as the archive gives it back: written to its bytes and read again, so a character the code
// page lacks is already '?'.
R stored(const R &record)
{
    return R::decode(record.encode());
}

// Only the name and the town of residence are set; every other field keeps the value a fresh
// record has.
R contact(const QString &name, const QString &town = {})
{
    R r;
    r.setValue(R::Cliente, name);
    r.setValue(R::ComuneRes, town);
    return r;
}

// Builds a contact with a recontact flag and pending issues, for the tests that write many records
// or pairs of contacts with equal lines.
R flagged(const QString &name, const QString &flag, const QString &issues = {})
{
    R r = contact(name);
    r.setValue(R::Ricontatta, flag);
    r.setValue(R::Questioni, issues);
    return r;
}

} // namespace

// Tests point the program folder at a temporary folder and write the contacts file there directly,
// so lines, lookups and scans all read a known archive.
class TestContactLines : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    // Records are encoded and concatenated, so record i (from 0) starts at byte i ×
    // ContactRecord::Size and is card number i + 1. Any earlier file is truncated, and false comes
    // back if the open or the whole write fails.
    bool writeArchive(const QList<R> &records)
    {
        QByteArray bytes;
        for (const R &r : records)
            bytes += r.encode();
        QFile file(ProgramFolder::file(Files::kContacts));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

private slots:
    // Set before each test so that ProgramFolder::file resolves Files::kContacts inside the
    // temporary folder.
    void init() { ProgramFolder::setOverride(m_folder.path()); }
    // Both removals run because lookupOfUnreadableArchiveFails leaves a folder in the archive's
    // place while the other tests leave a file, and each call does nothing on the other kind. The
    // thread setting goes back to 0 so that a test which chose 1 thread does not carry it into the
    // next.
    void cleanup()
    {
        QFile::remove(ProgramFolder::file(Files::kContacts));
        QDir(m_folder.path()).rmdir(Files::kContacts);
        LineScan::setThreadsForTests(0);
        ProgramFolder::setOverride(std::nullopt);
    }

    void lines_data();
    void lines();
    void recontactFlag_data();
    void recontactFlag();
    void searchMatchesAll_data();
    void searchMatchesAll();
    void searchLooksInTheTenFields();
    void collectKeepsFileOrderOnBothThreadCounts();
    void lookupTakesTheLastEqualLine();
    void lookupOfUnreadableArchiveFails();
};

void TestContactLines::lines_data()
{
    QTest::addColumn<QStringList>("fields"); // Cliente, Recapito, Occupazione, Prodotti, Note, Questioni
    QTest::addColumn<QString>("listLine");
    QTest::addColumn<QString>("recontact");
    // The expected texts fix the column widths: name 26, then "  Tel. ", telephone 15, two blanks,
    // occupation 25, "  Prod. ", products 30, two blanks. The notes or pending issues then start
    // at column 115 and are neither padded nor cut.
    QTest::newRow("short fields padded")
        << QStringList{QStringLiteral("Rossi Mario"),     QStringLiteral("0612345"),
                       QStringLiteral("Avvocato"),        QStringLiteral("Polizze"),
                       QStringLiteral("Richiama lunedì"), QStringLiteral("Preventivo")}
        << QStringLiteral("Rossi Mario                 Tel. 0612345          Avvocato                   "
                          "Prod. Polizze                         Richiama lunedì")
        << QStringLiteral("Rossi Mario                 Tel. 0612345          Avvocato                   "
                          "Prod. Polizze                         Preventivo");
    // Fields longer than their columns are cut, so "Bianchi Ferrettini Giovanna Maria" keeps only
    // its first 26 characters, "Bianchi Ferrettini Giovann". The last text comes through whole,
    // however long it is.
    QTest::newRow("long fields cut, last whole")
        << QStringList{QStringLiteral("Bianchi Ferrettini Giovanna Maria"),
                       QStringLiteral("+39 333 1234567 int. 4"),
                       QStringLiteral("Consulente finanziaria senior"),
                       QStringLiteral("Fondi pensione e polizze vita collettive"),
                       QStringLiteral(
                           "Note xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx fine"),
                       QStringLiteral("Questioni yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy fine")}
        << QStringLiteral("Bianchi Ferrettini Giovann  Tel. +39 333 1234567  Consulente finanziaria se  "
                          "Prod. Fondi pensione e polizze vita   Note "
                          "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx fine")
        << QStringLiteral(
               "Bianchi Ferrettini Giovann  Tel. +39 333 1234567  Consulente finanziaria se  Prod. Fondi "
               "pensione e polizze vita   Questioni yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy fine");
    // Texts exactly as wide as their columns (26, 15, 25 and 30 characters) get no padding and
    // lose nothing, and the separators still stand between them.
    QTest::newRow("widths exactly filled")
        << QStringList{QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAA"),
                       QStringLiteral("111111111111111"),
                       QStringLiteral("BBBBBBBBBBBBBBBBBBBBBBBBB"),
                       QStringLiteral("CCCCCCCCCCCCCCCCCCCCCCCCCCCCCC"),
                       QStringLiteral("n"),
                       QStringLiteral("q")}
        << QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAA  Tel. 111111111111111  BBBBBBBBBBBBBBBBBBBBBBBBB  "
                          "Prod. CCCCCCCCCCCCCCCCCCCCCCCCCCCCCC  n")
        << QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAA  Tel. 111111111111111  BBBBBBBBBBBBBBBBBBBBBBBBB  "
                          "Prod. CCCCCCCCCCCCCCCCCCCCCCCCCCCCCC  q");
    // With every field empty, the line keeps all its padding and separators and ends in the blanks
    // before the empty last column.
    QTest::newRow("empty fields")
        << QStringList{QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
                       QStringLiteral(""), QStringLiteral(""), QStringLiteral("")}
        << QStringLiteral("                            Tel.                                             "
                          "Prod.                                 ")
        << QStringLiteral("                            Tel.                                             "
                          "Prod.                                 ");
    // "Ł" is not in the code page and reads back as '?', while "ò", "à", "€" and "°" come back
    // unchanged.
    QTest::newRow("accents kept, others stored as ?")
        << QStringList{QStringLiteral("Łukasz Nicolò"), QStringLiteral(""),
                       QStringLiteral("Ingegnere"),     QStringLiteral(""),
                       QStringLiteral("Città € 5"),     QStringLiteral("Fattura n° 12")}
        << QStringLiteral("?ukasz Nicolò               Tel.                  Ingegnere                  "
                          "Prod.                                 Città € 5")
        << QStringLiteral("?ukasz Nicolò               Tel.                  Ingegnere                  "
                          "Prod.                                 Fattura n° 12");
}

void TestContactLines::lines()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, listLine);
    QFETCH(QString, recontact);
    R r;
    const R::Field order[] = {R::Cliente, R::Recapito, R::Occupazione, R::Prodotti, R::Note, R::Questioni};
    for (int i = 0; i < 6; ++i)
        r.setValue(order[i], fields.at(i));
    r.setValue(R::Zona, QStringLiteral("Nord")); // fields outside the line stay out of it
    // The lines are built from the round-tripped record, as the archive would give it back, which
    // is why the last row expects a '?'.
    const R kept = stored(r);
    QCOMPARE(contactListLine(kept), listLine);
    QCOMPARE(recontactLine(kept), recontact);
    // The columns stand where the list's readers expect them, whatever the texts.
    QCOMPARE(listLine.mid(26, 7), QStringLiteral("  Tel. "));
    QCOMPARE(listLine.mid(48, 2), QStringLiteral("  "));
    QCOMPARE(listLine.mid(75, 8), QStringLiteral("  Prod. "));
    QCOMPARE(listLine.mid(113, 2), QStringLiteral("  "));

    // A record decoded for a scan (texts at their byte offsets) and the packed lines give the same text.
    R scanned;
    R::decodeInto(r.encode(), scanned);
    PackedLines packed;
    // Both appenders add one line each to the same PackedLines in call order, so at(0) is the list
    // line and at(1) the recontact line.
    appendContactListLine(scanned, packed);
    appendRecontactLine(scanned, packed);
    QCOMPARE(packed.size(), 2);
    QCOMPARE(packed.at(0).toString(), listLine);
    QCOMPARE(packed.at(1).toString(), recontact);
}

void TestContactLines::recontactFlag_data()
{
    QTest::addColumn<QByteArray>("stored"); // the field's bytes after its length byte
    QTest::addColumn<bool>("listed");
    // Only the exact stored bytes of the first row list a contact. A lower-case first letter, a
    // missing accent, other text or an empty field do not.
    QTest::newRow("S\xc3\xac") << QByteArray("S\xec") << true;
    QTest::newRow("lower case s\xc3\xac") << QByteArray("s\xec") << false;
    QTest::newRow("SI") << QByteArray("SI") << false;
    QTest::newRow("Si without accent") << QByteArray("Si") << false;
    QTest::newRow("No") << QByteArray("No") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestContactLines::recontactFlag()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, listed);
    R r = contact(QStringLiteral("Rossi Mario"));
    r.setValue(R::Questioni, QStringLiteral("Richiamare")); // pending issues alone do not list a contact
    QByteArray bytes = r.encode();
    // The flag is written straight into the encoded bytes, as a length byte at the field's offset
    // followed by the text, so the test controls exactly what is stored. replace swaps in as many
    // bytes as it removes, which keeps the record's size, and an empty flag only sets the length
    // to 0.
    const int at = R::fieldDef(R::Ricontatta).offset;
    bytes[at] = char(stored.size());
    bytes.replace(at + 1, stored.size(), stored);
    // The flag must read the same after a full decode and after decodeInto, the form the scans
    // use.
    QCOMPARE(inRecontactList(R::decode(bytes)), listed);
    R scanned;
    R::decodeInto(bytes, scanned);
    QCOMPARE(inRecontactList(scanned), listed);
}

void TestContactLines::searchMatchesAll_data()
{
    QTest::addColumn<QStringList>("criteria"); // "Field=words", as typed in the search window
    QTest::addColumn<int>("counted");
    QTest::addColumn<QStringList>("found");
    const QStringList all{QStringLiteral("Alfa Srl"), QStringLiteral("ALFABETA SPA"),
                          QStringLiteral("Beta Alfa")};
    QTest::newRow("no criteria: every contact") << QStringList{} << 0 << all;
    // Folding covers A–Z only. "alf" matches "Alfa Srl", "ALFABETA SPA" and "Beta Alfa", while the
    // "È" row below does not match the "è" in the note.
    QTest::newRow("A-Z folded") << QStringList{"Cliente=alf"} << 1 << all;
    QTest::newRow("every criterion must match")
        << QStringList{"Cliente=alf", "ComuneRes=ROMA"} << 2 << QStringList{"Alfa Srl", "Beta Alfa"};
    // "alfa " needs a blank after the word. "Alfa Srl" has one, "ALFABETA SPA" has "B" there, and
    // "Beta Alfa" ends right after it.
    QTest::newRow("trailing blank is part of the words")
        << QStringList{"Cliente=alfa "} << 1 << QStringList{"Alfa Srl"};
    // counted is the number of criteria kept. Blank or empty words add nothing, so three typed
    // criteria give 1.
    QTest::newRow("blank-only criterion ignored")
        << QStringList{"Cliente=alfa ", "ComuneRes=   ", "Note="} << 1 << QStringList{"Alfa Srl"};
    QTest::newRow("only blank criteria: every contact") << QStringList{"Zona=  ", "Cliente= "} << 0 << all;
    QTest::newRow("accented capital not folded")
        << QStringList{QStringLiteral("Note=È")} << 1 << QStringList{};
    QTest::newRow("accent matches itself")
        << QStringList{QStringLiteral("Note=è urg")} << 1 << QStringList{"Beta Alfa"};
    // "roma" in Zona finds nothing, although two contacts live in Roma, because each criterion
    // looks only in its own field.
    QTest::newRow("each against its own field") << QStringList{"Zona=roma"} << 1 << QStringList{};
    QTest::newRow("no contact matches all")
        << QStringList{"Cliente=spa", "ComuneRes=roma"} << 2 << QStringList{};
}

void TestContactLines::searchMatchesAll()
{
    QFETCH(QStringList, criteria);
    QFETCH(int, counted);
    QFETCH(QStringList, found);
    QList<R> records{contact(QStringLiteral("Alfa Srl"), QStringLiteral("Roma")),
                     contact(QStringLiteral("ALFABETA SPA"), QStringLiteral("Milano")),
                     contact(QStringLiteral("Beta Alfa"), QStringLiteral("Roma"))};
    // ALFABETA gets Zona "Nord" and Beta Alfa gets the accented note, so the Zona and Note rows
    // have something to tell apart.
    records[1].setValue(R::Zona, QStringLiteral("Nord"));
    records[2].setValue(R::Note, QStringLiteral("Pratica è urgente"));

    QList<ContactSearch::SearchCriterion> given;
    for (const QString &criterion : criteria) {
        // Each criterion splits at its first '='. The part before it names the record field
        // through fieldIndex, and the rest is added as typed, blanks included. addCriterion leaves
        // out blank-only words, which is what counted checks.
        const qsizetype equals = criterion.indexOf(u'=');
        const int field = R::fieldIndex(QStringView(criterion).left(equals));
        QVERIFY(field >= 0);
        RecordSearch::addCriterion(given, R::Field(field), criterion.mid(equals + 1));
    }
    QCOMPARE(given.size(), counted);
    QStringList matched;
    for (const R &record : records) {
        R scanned;
        R::decodeInto(record.encode(), scanned);
        // The full record and the record decoded for a scan must match the same criteria.
        const bool matches = ContactSearch::matchesAll(record, given);
        QCOMPARE(ContactSearch::matchesAll(scanned, given), matches);
        if (matches)
            matched.append(record.value(R::Cliente));
    }
    QCOMPARE(matched, found);
}

// The search window's ten fields, in its order, each looks in the record field of the same name.
void TestContactLines::searchLooksInTheTenFields()
{
    QStringList names;
    for (const R::Field field : ContactSearch::kCriterionFields)
        names.append(R::fieldName(field));
    QCOMPARE(names, (QStringList{"Cliente", "ComuneRes", "PartitaIva", "CodFisc", "Documento", "Occupazione",
                                 "Prodotti", "Zona", "Questioni", "Note"}));
}

// The lines come in file order, one per selected record, however many threads make them; an archive
// longer than the chunks queued for the second thread must be read to its end.
void TestContactLines::collectKeepsFileOrderOnBothThreadCounts()
{
    // Every third record (i % 3 == 0) is flagged, which lists 2000 records: 0, 3, …, 5997. The
    // last is 5997 because neither 5998 nor 5999 is a multiple of 3.
    QList<R> records;
    for (int i = 0; i < 6000; ++i)
        records.append(flagged(QString::number(i),
                               i % 3 == 0 ? QStringLiteral("S\u00ec") : QStringLiteral("No"),
                               QStringLiteral("Issue %1").arg(i)));
    QVERIFY(writeArchive(records));
    QStringList byThreads[2];
    // The run with 1 thread fills byThreads[0] and the run with 0 fills byThreads[1], and the two
    // must match line for line.
    for (const int threads : {1, 0}) {
        LineScan::setThreadsForTests(threads);
        PackedLines lines;
        QVERIFY(collectContactLines(LineKind::Recontact, inRecontactList, &lines).ok());
        byThreads[threads == 1 ? 0 : 1] = lineTexts(lines);
    }
    QCOMPARE(byThreads[0].size(), 2000);
    QCOMPARE(byThreads[0].first(), recontactLine(records.at(0)));
    QCOMPARE(byThreads[0].last(), recontactLine(records.at(5997)));
    // The recontact line ends with the pending issues after two blanks, so the last line carries
    // the issues of record 5997.
    QVERIFY(byThreads[0].last().endsWith(QStringLiteral("  Issue 5997")));
    QCOMPARE(byThreads[0], byThreads[1]);

    // The search's lines end with the notes and take every field the selection asks for.
    QList<ContactSearch::SearchCriterion> given;
    // Upper case in the words is folded, so "ISSUE 599" matches "Issue 599" and "Issue 5990" to
    // "Issue 5999": eleven records, flagged or not. "Issue 1599" does not match, because "1"
    // follows "Issue ".
    RecordSearch::addCriterion(given, R::Questioni, QStringLiteral("ISSUE 599"));
    PackedLines found;
    QVERIFY(
        collectContactLines(
            LineKind::List, [&](const R &record) { return ContactSearch::matchesAll(record, given); }, &found)
            .ok());
    QStringList expected;
    for (const int i : {599, 5990, 5991, 5992, 5993, 5994, 5995, 5996, 5997, 5998, 5999})
        expected.append(contactListLine(records.at(i)));
    QCOMPARE(lineTexts(found), expected);

    // Decoding only the line's fields and those the selection reads gives the same lines.
    PackedLines fewer;
    // This overload also takes a mask of the fields the selection reads: Questioni here, and
    // Ricontatta for inRecontactList below.
    QVERIFY(collectContactLines(
                LineKind::List, R::fieldMask({R::Questioni}),
                [&](const R &record) { return ContactSearch::matchesAll(record, given); }, &fewer)
                .ok());
    QCOMPARE(lineTexts(fewer), expected);
    PackedLines callBack;
    QVERIFY(
        collectContactLines(LineKind::Recontact, R::fieldMask({R::Ricontatta}), inRecontactList, &callBack)
            .ok());
    // Compared with the run at thread setting 0, which already matched the 1-thread run.
    QCOMPARE(lineTexts(callBack), byThreads[1]);
}

// Two contacts whose names differ only past the 26 characters shown give the same line: a double click
// on it takes the later one in the file, with its card number; blanks around the line do not matter.
void TestContactLines::lookupTakesTheLastEqualLine()
{
    // The name part is exactly 26 characters, so the two full names differ only in the part the
    // line cuts off. Equal notes and equal issues then make both kinds of line equal.
    const QString longName = QStringLiteral("Bianchi Ferrettini Giovann");
    R first = flagged(longName + QStringLiteral("a Maria"), QStringLiteral("S\u00ec"),
                      QStringLiteral("Preventivo"));
    R second =
        flagged(longName + QStringLiteral("i Paolo"), QStringLiteral("No"), QStringLiteral("Preventivo"));
    first.setValue(R::Note, QStringLiteral("Nota"));
    second.setValue(R::Note, QStringLiteral("Nota"));
    second.setValue(R::Email, QStringLiteral("paolo@example.it")); // outside the line, yet loaded
    // The archive order gives the card numbers: "Altro" 1, first 2, second 3, "Ultimo" 4.
    QVERIFY(
        writeArchive({contact(QStringLiteral("Altro")), first, second, contact(QStringLiteral("Ultimo"))}));
    QCOMPARE(recontactLine(first), recontactLine(second));

    for (const LineKind kind : {LineKind::List, LineKind::Recontact}) {
        // The line is taken from first, yet the lookup must return second, the later record with
        // the same line, as a whole record including its e-mail.
        const QString line = kind == LineKind::List ? contactListLine(first) : recontactLine(first);
        const ContactLookup lookup =
            lookupContactLine(kind, QStringLiteral("  ") + line + QStringLiteral(" "));
        QVERIFY(lookup.status.ok());
        QVERIFY(lookup.found.has_value());
        QCOMPARE(lookup.found->number, 3);
        QCOMPARE(lookup.found->record, second);
    }
    // The recontact list's line does not find a contact through the search's line, and the other way.
    const ContactLookup crossed = lookupContactLine(LineKind::List, recontactLine(first));
    QVERIFY(crossed.status.ok());
    QVERIFY(!crossed.found);
}

void TestContactLines::lookupOfUnreadableArchiveFails()
{
    QVERIFY(QDir(m_folder.path()).mkdir(Files::kContacts)); // a folder where the archive should be
    // Unlike the crossed lookup above, an archive that cannot be read gives a failed status, not
    // just an empty result.
    const ContactLookup lookup = lookupContactLine(LineKind::List, QStringLiteral("Altro"));
    QVERIFY(!lookup.status.ok());
    QVERIFY(!lookup.found);
    PackedLines lines;
    // The collection fails too and adds no line, even though the selection accepts every record.
    QVERIFY(!collectContactLines(
                 LineKind::List, [](const R &) { return true; }, &lines)
                 .ok());
    QVERIFY(lines.isEmpty());
}

QTEST_GUILESS_MAIN(TestContactLines)
#include "tst_contactlines.moc"
