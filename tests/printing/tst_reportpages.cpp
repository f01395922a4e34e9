// Filling templates and laying them out into pages, checked on the page model.
#include "listfixture.h"
#include "lists/listreport.h"
#include "lists/reportpages.h"

#include <QFontMetricsF>
#include <QTest>

#include <memory>
#include <vector>

namespace {

constexpr double kEpsilon = 1e-6;

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Riga %1   Rossi Mario        Consulenza").arg(i, 3, 10, QLatin1Char('0'));
    return lines;
}

} // namespace

class TestReportPages : public QObject
{
    Q_OBJECT

private slots:
    void heightFollowsLineCount_data();
    void heightFollowsLineCount();
    void linesFlowAcrossPages_data();
    void linesFlowAcrossPages();
    void dateGoesOnlyWhereTheTemplateAsksForIt();
    void sheetObjectsKeepTheirPlaces();
    void wrappingObjectBreaksLinesWithinItsWidth();

private:
    void checkLinesFlow(const Report::PreparedReport &prepared, const QStringList &lines,
                        const QList<int> &linesPerPage);
};

void TestReportPages::heightFollowsLineCount_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<double>("linesHeight");
    QTest::addColumn<double>("bandHeight");
    QTest::newRow("no lines") << 0 << 0.0 << 10.0;
    QTest::newRow("3 lines") << 3 << 38.466 << 48.466;
    QTest::newRow("100 lines") << 100 << 1282.2 << 1292.2;
}

void TestReportPages::heightFollowsLineCount()
{
    QFETCH(int, lineCount);
    QFETCH(double, linesHeight);
    QFETCH(double, bandHeight);
    ListReport report;
    report.fill(QStringLiteral("Riepilogo impegni assolti"), numberedLines(7)); // an earlier print
    report.fill(QStringLiteral("Riepilogo impegni assolti"), numberedLines(lineCount));
    const Report::Template &t = report.reportTemplate();
    QCOMPARE(t.object(QStringLiteral("txtRiepilogo"))->lines.size(), lineCount);
    QCOMPARE(t.object(QStringLiteral("txtRiepilogo"))->rect.height(), linesHeight);
    QCOMPARE(t.band(QStringLiteral("MasterData"))->height, bandHeight);
}

void TestReportPages::linesFlowAcrossPages_data()
{
    // A4 landscape inside 10 mm margins is 718.11 units high: under the title bar 53 lines fit on the
    // first page, 50 with the date line below them, 56 on a page of their own.
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QList<int>>("linesPerPage");
    QTest::newRow("no lines") << 0 << QList<int>{0};
    QTest::newRow("3 lines") << 3 << QList<int>{3};
    QTest::newRow("50 lines leave room for the date") << 50 << QList<int>{50};
    QTest::newRow("51 lines push the date to page 2") << 51 << QList<int>{51, 0};
    QTest::newRow("53 lines fill page 1") << 53 << QList<int>{53, 0};
    QTest::newRow("54 lines") << 54 << QList<int>{53, 1};
    QTest::newRow("100 lines") << 100 << QList<int>{53, 47};
    QTest::newRow("200 lines") << 200 << QList<int>{53, 56, 56, 35};
}

void TestReportPages::linesFlowAcrossPages()
{
    QFETCH(int, lineCount);
    QFETCH(QList<int>, linesPerPage);
    const QStringList lines = numberedLines(lineCount);
    // The same lines as a list window hands them over: views of text the report keeps alive.
    for (const bool shared : {false, true}) {
        Report::TextLines given = lines;
        if (shared) {
            struct Held
            {
                QStringList text;
                std::vector<QStringView> views;
            };
            auto held = std::make_shared<Held>();
            held->text = numberedLines(lineCount);
            held->views.assign(held->text.begin(), held->text.end());
            given = Report::TextLines::shared(held, held->views);
        }
        checkLinesFlow(prepareListReport(QStringLiteral("Riepilogo contatti"), given, QDate(2026, 12, 12)),
                       lines, linesPerPage);
        if (QTest::currentTestFailed())
            QFAIL(shared ? "with shared lines" : "with strings");
    }
}

void TestReportPages::checkLinesFlow(const Report::PreparedReport &prepared, const QStringList &lines,
                                     const QList<int> &linesPerPage)
{
    QCOMPARE(int(prepared.pages.size()), linesPerPage.size());
    const double pageHeight = 718.110;
    QStringList printed;
    for (int p = 0; p < int(prepared.pages.size()); ++p) {
        const Report::Page &page = prepared.pages[p];
        // The title bar only at the top of the first page.
        QCOMPARE(page.find(QStringLiteral("txtTitolo")) != nullptr, p == 0);
        const Report::Object *piece = page.find(QStringLiteral("txtRiepilogo"));
        const int count = piece ? int(piece->lines.size()) : 0;
        QCOMPARE(count, linesPerPage[p]);
        if (piece) {
            printed += piece->lines.toStringList();
            QCOMPARE(piece->rect.top(), p == 0 ? 30.23624 : 0.0);
            QVERIFY(piece->rect.height() >= count * ListReport::kLineHeight - kEpsilon);
        }
        for (const Report::Object &o : page.objects)
            QVERIFY2(o.rect.bottom() <= pageHeight + kEpsilon, qPrintable(o.name + " runs off the page"));
    }
    QCOMPARE(printed, lines);

    // The date line once, after the last line, on whichever page that is.
    const Report::Page &last = prepared.pages.back();
    for (int p = 0; p + 1 < int(prepared.pages.size()); ++p)
        QVERIFY(!prepared.pages[p].find(QStringLiteral("txtPagina")));
    const Report::Object *date = last.find(QStringLiteral("txtPagina"));
    QVERIFY(date);
    if (const Report::Object *piece = last.find(QStringLiteral("txtRiepilogo"))) {
        const double linesBottom = piece->rect.top() + piece->lines.size() * ListReport::kLineHeight;
        QVERIFY(date->rect.top() >= linesBottom + ListReport::kBlankBelowLines - kEpsilon);
    }
}

void TestReportPages::dateGoesOnlyWhereTheTemplateAsksForIt()
{
    const QStringList lines = {QStringLiteral("Nota: [DATE]"), QStringLiteral("  rientro   ")};
    const Report::PreparedReport prepared =
        prepareListReport(QStringLiteral("Riepilogo [DATE]"), lines, QDate(2024, 3, 5));
    const Report::Page &page = prepared.pages.front();
    QCOMPARE(page.find(QStringLiteral("txtPagina"))->lines.toStringList(),
             QStringList{QStringLiteral("Stampa eseguita in data 05/03/2024")});
    QCOMPARE(page.find(QStringLiteral("txtTitolo"))->lines.toStringList(),
             QStringList{QStringLiteral("Riepilogo [DATE]")});
    QCOMPARE(page.find(QStringLiteral("txtRiepilogo"))->lines.toStringList(), lines);
}

void TestReportPages::sheetObjectsKeepTheirPlaces()
{
    using Report::Object;
    using Report::ObjectKind;
    const QPageLayout a4 = Report::pageLayout(QPageSize::A4, QPageLayout::Portrait, 10);
    Report::Template sheet{QStringLiteral("Scheda"),
                           a4,
                           {Report::sheetBand(QStringLiteral("Pagina"), a4,
                                              {Object{.name = QStringLiteral("txtTitolo"),
                                                      .rect = Report::mmRect(23, 3, 165, 9),
                                                      .lines = {QStringLiteral("Titolo Scheda")},
                                                      .font = {QStringLiteral("Arial"), 16, false},
                                                      .fill = QColor(0xFF, 0x8C, 0x00),
                                                      .alignment = Qt::AlignCenter},
                                               Object{.name = QStringLiteral("linSepara01"),
                                                      .kind = ObjectKind::Line,
                                                      .rect = Report::mmRect(23, 16, 165, 0)},
                                               Object{.name = QStringLiteral("txtCalce"),
                                                      .rect = Report::mmRect(3, 269, 185, 6),
                                                      .lines = {QStringLiteral("Termine scheda")},
                                                      .font = {QStringLiteral("Arial"), 10, false}}})}};

    QVERIFY(sheet.setText(QStringLiteral("txtCalce"), QStringLiteral("Stampa eseguita in data [DATE]")));
    QVERIFY(!sheet.setText(QStringLiteral("txtNonPrevisto"), QStringLiteral("x")));
    const Report::PreparedReport prepared = Report::prepare(sheet, QDate(2026, 12, 12));

    QCOMPARE(int(prepared.pages.size()), 1);
    const Report::Page &page = prepared.pages.front();
    QCOMPARE(int(page.objects.size()), 3);
    for (const Object &design : sheet.bands.front().objects)
        QCOMPARE(page.find(design.name)->rect, design.rect);
    // Sheet texts print as set.
    QCOMPARE(page.find(QStringLiteral("txtCalce"))->lines.toStringList(),
             QStringList{QStringLiteral("Stampa eseguita in data [DATE]")});
}

void TestReportPages::wrappingObjectBreaksLinesWithinItsWidth()
{
    const QString text = QStringLiteral("Questioni in sospeso con il fornitore: consegna del materiale "
                                        "prevista entro la fine del mese, fattura da verificare");
    Report::Object note{.name = QStringLiteral("txtNote"),
                        .rect = QRectF(0, 0, 150, 200),
                        .lines = {text},
                        .font = {QStringLiteral("Arial"), 10, false},
                        .wordWrap = true};
    Report::Template report{QStringLiteral("Nota"),
                            Report::pageLayout(QPageSize::A4, QPageLayout::Portrait, 10),
                            {Report::Band{QStringLiteral("Corpo"), 200, false, {note}}}};
    const Report::PreparedReport prepared = Report::prepare(report, QDate(2026, 12, 12));
    const Report::Object *placed = prepared.pages.front().find(note.name);

    QVERIFY(placed->lines.size() > 1);
    QImage unitDevice(1, 1, QImage::Format_ARGB32);
    unitDevice.setDotsPerMeterX(3780);
    unitDevice.setDotsPerMeterY(3780);
    const QFontMetricsF metrics(note.font.toQFont(), &unitDevice);
    for (const QStringView line : placed->lines)
        QVERIFY2(metrics.horizontalAdvance(line.toString()) <= note.rect.width(),
                 qPrintable(line.toString()));
    QCOMPARE(placed->lines.toStringList().join(QLatin1Char(' ')), text);
}

QTEST_MAIN(TestReportPages)
#include "tst_reportpages.moc"
