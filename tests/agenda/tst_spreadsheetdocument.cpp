// The spreadsheet document, written to memory: its exact bytes, its cells, and how writing fails or stops.
// Then the rows the appointment grids take from an archive.
#include "appointmentrecords.h"
#include "base/testing.h"
#include "lists/appointmentexport.h"
#include "lists/appointmentlines.h"
#include "lists/spreadsheetdocument.h"
#include "storage/appointmentarchive.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <vector>

using Column = SpreadsheetDocument::Column;
using R = AppointmentRecord;

namespace {

// Builds a PackedRows of the given width from plain string lists, numbering the rows from 1 upward
// (the pre-increment makes the first row 1, not 0).
PackedRows rowsOf(const QList<QStringList> &texts, int columns)
{
    PackedRows rows(columns);
    qint64 number = 0;
    for (const QStringList &row : texts)
        rows.appendRow(++number, row);
    return rows;
}

// Writes one document into an in-memory buffer and returns whatever bytes reached it. A failed
// write is only logged, so a test still sees the partial output and fails on the comparison
// instead.
QByteArray document(QStringView sheet, const std::vector<Column> &columns, const QList<QStringList> &texts)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const StorageStatus status =
        SpreadsheetDocument::write(buffer, sheet, columns, rowsOf(texts, int(columns.size())));
    if (!status)
        qWarning("write failed: %s", qPrintable(status.toString()));
    return buffer.data();
}

// Opening tag of a data cell. Header cells carry a bold style and a width, as the empty-document
// test shows, so this prefix matches data cells only.
constexpr QByteArrayView kCellStart = "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">";

// The bytes of every data cell, in order.
QList<QByteArray> dataCells(const QByteArray &doc)
{
    QList<QByteArray> cells;
    // Each search resumes just past the previous marker, so cells come out in document order. The
    // cell text runs up to the next closing tag.
    for (qsizetype at = doc.indexOf(kCellStart); at >= 0; at = doc.indexOf(kCellStart, at)) {
        at += kCellStart.size();
        cells << doc.mid(at, doc.indexOf("</td>", at) - at);
    }
    return cells;
}

// Accepts a given number of bytes, then fails as a full disk does.
class FailingDevice : public QIODevice
{
public:
    // Opens itself for writing so it can be handed straight to the writer.
    explicit FailingDevice(qint64 room)
        : m_room(room)
    {
        open(QIODevice::WriteOnly);
    }
    // Bytes accepted so far; the disk-full test reads it after writing.
    qint64 written = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // A chunk is taken whole or not at all. With 1500 KiB of room and 1024 KiB already written, a
    // further 1024 KiB chunk gives 2048 > 1500, so it is refused and written stays at 1024 KiB.
    qint64 writeData(const char *, qint64 size) override
    {
        if (written + size > m_room) {
            errno = ENOSPC;
            return -1;
        }
        written += size;
        return size;
    }

private:
    qint64 m_room;
};

// Builds a record at the given date and time, with the two other fields set. By default the
// warning is "0" and the done field is "No".
R appointment(const QString &date, const QString &hour, const QString &minute, const QString &warning = "0",
              const QString &done = "No")
{
    R r = appointmentAt(date, hour, minute);
    r.setValue(R::Avviso, warning);
    r.setValue(R::Ottemperata, done);
    return r;
}

} // namespace

class TestSpreadsheetDocument : public QObject
{
    Q_OBJECT

private slots:
    void twoRowsMatchTheGoldenFile();
    void headersOnlyWhenThereAreNoRows();
    void cellsAreTrimmedAndEscaped_data();
    void cellsAreTrimmedAndEscaped();
    void failingDeviceStopsTheDocument();
    void progressCanStopTheDocument();
    void codeColumnIsTheAgendaCode_data();
    void codeColumnIsTheAgendaCode();
};

// The golden file fixes every byte: the header, the sheet name, the column widths, the encoding
// and the cell layout.
void TestSpreadsheetDocument::twoRowsMatchTheGoldenFile()
{
    QFile golden(QStringLiteral(DATA_DIR "/two-rows.xls"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const QByteArray doc =
        document(u"Appuntamenti imminenti",
                 {{u"Data appuntamento", 180}, {u"Ora", 150}, {u"Impegno assolto", 200}, {u"Note", 400}},
                 {{"05/03/2024", "09:30", QString::fromUtf8("Sì"), QString::fromUtf8("Costo € 80,00")},
                  {"12/03/2024", "", "No", QString::fromUtf8("Città")}});
    QCOMPARE(doc, golden.readAll());
    // One line, Windows-1252: "Sì" is the two bytes 0x53 0xEC, the euro sign 0x80.
    QVERIFY(!doc.contains('\r') && !doc.contains('\n'));
    QVERIFY(doc.contains(QByteArray("\x53\xEC</td>")));
    QVERIFY(doc.contains(QByteArray("Costo \x80 80,00")));
}

void TestSpreadsheetDocument::headersOnlyWhenThereAreNoRows()
{
    // With no rows, the document still holds the header row and then closes the table.
    const QByteArray doc = document(u"Riepilogo Contatti", {{u"Modalit\u00e0 di pagamento", 250}}, {});
    QVERIFY(doc.endsWith("<table x:str><tr><td style=\"text-align: left; font-weight: bold;\" width=250>"
                         "Modalit\xe0 di pagamento</td></tr></table></body></html>"));
    QVERIFY(doc.contains("<x:Name>Riepilogo Contatti</x:Name>"));
    QVERIFY(dataCells(doc).isEmpty());
}

void TestSpreadsheetDocument::cellsAreTrimmedAndEscaped_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("blanks at both ends") << "  Via Roma 1 " << QByteArray("Via Roma 1");
    QTest::newRow("tab and line break at the ends") << "\t12,50\r\n" << QByteArray("12,50");
    // A cell of only blanks trims down to nothing, so the cell is written empty.
    QTest::newRow("only blanks") << "   " << QByteArray();
    QTest::newRow("blanks inside kept") << "a  b" << QByteArray("a  b");
    QTest::newRow("line break inside kept") << "riga 1\r\nriga 2" << QByteArray("riga 1\r\nriga 2");
    QTest::newRow("markup") << "<b>nota</b>" << QByteArray("&lt;b&gt;nota&lt;/b&gt;");
    QTest::newRow("ampersand") << "a & b" << QByteArray("a &amp; b");
    QTest::newRow("an entity stays text") << "&amp;" << QByteArray("&amp;amp;");
    QTest::newRow("long, markup in several places")
        << "prima riga & seconda <riga> && terza > fine della nota, e ancora <<"
        << QByteArray("prima riga &amp; seconda &lt;riga&gt; &amp;&amp; terza &gt; fine della nota, e ancora "
                      "&lt;&lt;");
    // These two cases put markup at offsets 16 and 15, next to a sixteen-character boundary,
    // alongside text on either side.
    QTest::newRow("markup just past sixteen") << "0123456789abcdef<" << QByteArray("0123456789abcdef&lt;");
    QTest::newRow("markup at fifteen")
        << "0123456789abcde>0123456789abcdef" << QByteArray("0123456789abcde&gt;0123456789abcdef");
    QTest::newRow("a cell's end tag") << "x</td><td>y" << QByteArray("x&lt;/td&gt;&lt;td&gt;y");
    QTest::newRow("quotes need nothing") << "\"Sì\" e 'no'" << QByteArray("\"S\xec\" e 'no'");
    // Characters the Windows-1252 code page cannot hold are each written as '?'.
    QTest::newRow("outside the code page") << QString::fromUtf8("π ✓") << QByteArray("? ?");
}

void TestSpreadsheetDocument::cellsAreTrimmedAndEscaped()
{
    QFETCH(QString, cell);
    QFETCH(QByteArray, written);
    const QList<QByteArray> cells =
        dataCells(document(u"Foglio", {{u"A", 100}, {u"B", 100}}, {{cell, "fine"}}));
    QCOMPARE(cells, QList<QByteArray>({written, "fine"}));
}

void TestSpreadsheetDocument::failingDeviceStopsTheDocument()
{
    // Enough rows for several blocks; the disk fills up in the second.
    QList<QStringList> texts;
    // Each row is about 70 characters. Twenty thousand of them run well past two 1 MiB blocks.
    for (int i = 0; i < 20000; ++i)
        texts.append({QStringLiteral("riga %1").arg(i), QString(60, u'x')});
    const PackedRows rows = rowsOf(texts, 2);
    // The room is 1500 KiB. The first block fits; the second would go past the room and is refused
    // whole.
    FailingDevice device(1500 * 1024);
    const StorageStatus status =
        SpreadsheetDocument::write(device, u"Foglio", std::vector<Column>{{u"A", 1}, {u"B", 1}}, rows);
    QCOMPARE(status.error(), StorageError::IoError);
    QCOMPARE(status.osError(), ENOSPC);
    // The first block went out whole; nothing was tried after the failure.
    QVERIFY(device.written > 1000 * 1024 && device.written <= 1024 * 1024);
}

void TestSpreadsheetDocument::progressCanStopTheDocument()
{
    QList<QStringList> texts;
    for (int i = 0; i < 30000; ++i)
        texts.append({QString(40, u'a')});
    const PackedRows rows = rowsOf(texts, 1);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QList<qsizetype> told;
    const StorageStatus status = SpreadsheetDocument::write(
        buffer, u"Foglio", std::vector<Column>{{u"A", 1}}, rows, [&](qsizetype done, qsizetype total) {
            told << done;
            return total == rows.size() && told.size() < 2;
        });
    // Stopping through the progress callback is reported as an I/O error carrying ECANCELED.
    QCOMPARE(status, StorageStatus(StorageError::IoError, ECANCELED));
    // Told after each block, with the rows written so far; stopped after the second.
    QCOMPARE(told.size(), 2);
    QVERIFY(told[0] > 0 && told[1] > told[0] && told[1] < rows.size());
    // Only the two blocks written before the stop reached the buffer.
    QVERIFY(buffer.size() > 2000 * 1024 && buffer.size() <= 2 * 1024 * 1024);
}

void TestSpreadsheetDocument::codeColumnIsTheAgendaCode_data()
{
    QTest::addColumn<R>("record");
    QTest::newRow("well formed") << appointment("05/03/2024", "09", "30");
    QTest::newRow("no minutes") << appointment("05/03/2024", "18", "");
    QTest::newRow("no time") << appointment("05/03/2024", "", "");
    QTest::newRow("one-digit day and month") << appointment("5/3/2024", "9", "5");
    QTest::newRow("long ago") << appointment("01/01/1999", "23", "59");
}

void TestSpreadsheetDocument::codeColumnIsTheAgendaCode()
{
    QFETCH(R, record);
    QTemporaryDir dir;
    // The archive is pointed at an empty temporary folder, so each case sees only its own record.
    ProgramFolder::setOverride(dir.path());
    QVERIFY(AppointmentArchive().append(record).ok());
    PackedRows rows;
    // Each case expects exactly one collected row when the reference date is 10 March 2024.
    QVERIFY(AppointmentExport::collectImminent(QDate(2024, 3, 10), &rows).ok());
    // The override is cleared before the comparisons, so later cases start from the default
    // folder.
    ProgramFolder::setOverride(std::nullopt);
    QCOMPARE(rows.size(), 1);
    // The code column must match the code that AppointmentLines computes for the same record,
    // whatever shape the date and time take.
    QCOMPARE(rows.cellText(0, AppointmentExport::kCodeColumn), AppointmentLines::appointmentCode(record));
    // Every other column is its field.
    for (int c = 0; c < AppointmentExport::kCodeColumn; ++c)
        QCOMPARE(rows.cellText(0, c), record.value(R::Field(AppointmentExport::kColumns[c].field)));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestSpreadsheetDocument)
#include "tst_spreadsheetdocument.moc"
