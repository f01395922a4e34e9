// The list report on paper: printed through the printer service into a PDF and read back as text.
#include "pdftext.h"
#include "testenv.h"

#include "listfixture.h"
#include "lists/listreport.h"
#include "lists/reportrender.h"
#include "toolkit/printlistreport.h"
#include "toolkit/reportoutput.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QTest>

namespace {

const QString kDateLine = QStringLiteral("Stampa eseguita in data 12/12/2026");

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Riga %1   Bianchi Anna   Sopralluogo").arg(i, 3, 10, QLatin1Char('0'));
    return lines;
}

// The pages of a PDF as text; fails the test when they cannot be read.
#define READ_PDF(pages, path)                                                                                \
    QString readError;                                                                                       \
    const QStringList pages = pdfPageTexts(path, &readError);                                                \
    QVERIFY2(readError.isEmpty(), qPrintable(readError))

} // namespace

class TestListReportPrint : public QObject
{
    Q_OBJECT

private slots:
    void printoutReadsBack_data();
    void printoutReadsBack();
    void lineWiderThanThePageIsCut();
    void printingAgainPrintsOnlyTheNewLines();
    void cancelledPrinterDialogPrintsNothing();
    void pdfReplacesAnEarlierFile();
    void pdfThatCannotBeWrittenIsReported_data();
    void pdfThatCannotBeWrittenIsReported();
    void previewShowsEveryPageAndCloses();
    void cleanup();
};

void TestListReportPrint::cleanup()
{
    verifyCleanEnd();
}

void TestListReportPrint::printoutReadsBack_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("pageCount");
    QTest::newRow("empty done list") << QStringLiteral("Riepilogo impegni assolti") << 0 << 1;
    QTest::newRow("three contacts") << QStringLiteral("Riepilogo contatti") << 3 << 1;
    QTest::newRow("a hundred overdue")
        << QStringLiteral("Riepilogo impegni scaduti e non assolti") << 100 << 2;
}

void TestListReportPrint::printoutReadsBack()
{
    QFETCH(QString, title);
    QFETCH(int, lineCount);
    QFETCH(int, pageCount);
    TestEnv env;
    env.hooks.printTarget = env.file(QStringLiteral("stampa.pdf"));
    const QStringList lines = numberedLines(lineCount);

    QVERIFY(PrintListReport(nullptr, title, lines));

    READ_PDF(pages, env.hooks.printTarget);
    QCOMPARE(pages.size(), pageCount);
    for (int p = 0; p < pages.size(); ++p) {
        QCOMPARE(pages[p].contains(title), p == 0);
        QCOMPARE(pages[p].contains(kDateLine), p == pages.size() - 1);
    }
    // Every line once, in order, and the date line after the last one.
    const QString all = pages.join(QLatin1Char('\f'));
    qsizetype at = 0;
    for (const QString &line : lines) {
        const qsizetype found = all.indexOf(line, at);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing or out of order: ") + line));
        at = found + line.size();
    }
    QVERIFY(all.indexOf(kDateLine, at) >= 0);
    QCOMPARE(all.count(QStringLiteral("Riga ")), lineCount);
}

void TestListReportPrint::lineWiderThanThePageIsCut()
{
    TestEnv env;
    env.hooks.printTarget = env.file(QStringLiteral("stampa.pdf"));
    // 300 characters in numbered pieces; 8-point Courier New fits about 161 in 273 mm.
    QString wide;
    for (int i = 0; i < 30; ++i)
        wide += QStringLiteral("%1-abcdefg").arg(i, 2, 10, QLatin1Char('0'));
    const QStringList lines = {QStringLiteral("Prima riga"), wide, QStringLiteral("Ultima riga")};

    QVERIFY(PrintListReport(nullptr, QStringLiteral("Riepilogo appuntamenti in archivio"), lines));

    READ_PDF(pages, env.hooks.printTarget);
    QCOMPARE(pages.size(), 1);
    const QStringList textLines = pages.front().split(QLatin1Char('\n'));
    const auto lineWith = [&](const QString &text) {
        for (int i = 0; i < textLines.size(); ++i) {
            if (textLines[i].contains(text))
                return i;
        }
        return -1;
    };
    const int cut = lineWith(wide.left(150));
    QVERIFY2(cut >= 0, "the visible part of the wide line is missing");
    QVERIFY2(!pages.front().contains(QStringLiteral("17-abcdefg")), "the wide line runs past the edge");
    QVERIFY2(!pages.front().contains(QStringLiteral("29-abcdefg")), "the wide line was wrapped");
    QCOMPARE(lineWith(QStringLiteral("Ultima riga")), cut + 1);
}

void TestListReportPrint::printingAgainPrintsOnlyTheNewLines()
{
    TestEnv env;
    ListReport report;
    const QString title = QStringLiteral("Riepilogo impegni da assolvere");
    env.hooks.printTarget = env.file(QStringLiteral("prima.pdf"));
    QVERIFY(PrintListReport(nullptr, report, title, numberedLines(100)));
    env.hooks.printTarget = env.file(QStringLiteral("seconda.pdf"));
    QVERIFY(PrintListReport(nullptr, report, title, {QStringLiteral("Verdi Luca   Rinnovo contratto")}));

    READ_PDF(pages, env.hooks.printTarget);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages.front().contains(QStringLiteral("Verdi Luca   Rinnovo contratto")));
    QVERIFY(!pages.front().contains(QStringLiteral("Riga ")));
    QVERIFY(pages.front().contains(kDateLine));
}

void TestListReportPrint::cancelledPrinterDialogPrintsNothing()
{
    TestEnv env;
    env.hooks.printerAccepts = false;
    env.hooks.printTarget = env.file(QStringLiteral("stampa.pdf"));

    QVERIFY(!PrintListReport(nullptr, QStringLiteral("Riepilogo contatti"), numberedLines(3)));

    QVERIFY(!QFile::exists(env.hooks.printTarget));
    QVERIFY(env.hooks.messages.empty());
}

void TestListReportPrint::pdfReplacesAnEarlierFile()
{
    TestEnv env;
    env.writeFile(QStringLiteral("Contatto.pdf"), "an earlier export");
    const QString path = env.file(QStringLiteral("Contatto.pdf"));

    QVERIFY(Report::writePdf(
        prepareListReport(QStringLiteral("Riepilogo contatti"), numberedLines(100), QDate(2026, 12, 12)),
        path));

    READ_PDF(pages, path);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages.back().contains(kDateLine));
}

void TestListReportPrint::pdfThatCannotBeWrittenIsReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("folder missing") << QStringLiteral("manca/Contatto.pdf");
    QTest::newRow("name taken by a folder") << QStringLiteral("Contatto.pdf");
}

void TestListReportPrint::pdfThatCannotBeWrittenIsReported()
{
    QFETCH(QString, name);
    TestEnv env;
    QVERIFY(QDir(env.folder()).mkdir(QStringLiteral("Contatto.pdf")));
    const QString path = env.file(name);

    QVERIFY(!Report::writePdf(
        prepareListReport(QStringLiteral("Riepilogo contatti"), numberedLines(3), QDate(2026, 12, 12)),
        path));

    QVERIFY(!QFileInfo(path).isFile());
}

void TestListReportPrint::previewShowsEveryPageAndCloses()
{
    TestEnv env;
    int shownPages = -1;
    env.hooks.modalActions.push_back([&](QDialog *dialog) {
        auto *view = dialog->findChild<QPrintPreviewWidget *>();
        shownPages = view ? view->pageCount() : -1;
        auto *close = dialog->findChild<QAction *>(QStringLiteral("actChiudi"));
        if (close)
            close->trigger();
    });

    Report::preview(nullptr, prepareListReport(QStringLiteral("Riepilogo appuntamenti imminenti"),
                                               numberedLines(100), QDate(2026, 12, 12)));

    QCOMPARE(env.hooks.modalOpened, QStringList{QStringLiteral("frmAnteprima")});
    QCOMPARE(shownPages, 2);
    QCOMPARE(env.unexpected(), QStringList());
}

QTEST_MAIN(TestListReportPrint)
#include "tst_listreportprint.moc"
