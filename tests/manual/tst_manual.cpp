// The user manual that the build lays in the program folder, read back as a reader sees it: its text
// (pdftotext) and its document properties (pdfinfo), both from poppler-utils.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

class TestManual : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void manualNamesTheSubject_data();
    void manualNamesTheSubject();
    void propertiesGiveTitleAndSubject();
    void everyPageIsNumbered();
    void noPageInsideAChapterIsLeftMostlyEmpty();

private:
    static QString run(const QString &program, const QStringList &arguments);
    QString m_text;
};

QString TestManual::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

void TestManual::initTestCase()
{
    QVERIFY2(QFile::exists(QStringLiteral(ORVELLA_MANUAL)), "Guida.pdf is not in the program folder");
    m_text = run(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), QStringLiteral(ORVELLA_MANUAL), QStringLiteral("-")});
    QVERIFY2(!m_text.isEmpty(), "pdftotext read nothing from Guida.pdf");
    // Lines broken by the layout are read as one text.
    m_text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

void TestManual::manualNamesTheSubject_data()
{
    QTest::addColumn<QString>("words");
    QTest::newRow("title") << QStringLiteral("Guida all'uso di Orvella");
    QTest::newRow("first password") << QStringLiteral("girasolemarino");
    QTest::newRow("change of password") << QStringLiteral("Cambia password");
    QTest::newRow("launcher") << QStringLiteral("La schermata di avvio");
    QTest::newRow("contacts") << QStringLiteral("Anagrafica contatti");
    QTest::newRow("appointment card") << QStringLiteral("Archivio appuntamenti");
    QTest::newRow("agenda") << QStringLiteral("Agenda impegni");
    QTest::newRow("summaries") << QStringLiteral("Riepiloghi appuntamenti");
    QTest::newRow("network folder") << QStringLiteral("Uso in rete");
    QTest::newRow("backup") << QStringLiteral("Copie di sicurezza");
    QTest::newRow("troubleshooting") << QStringLiteral("Messaggi e soluzione dei problemi");
    // The message a user most needs to look up, as the program words it.
    QTest::newRow("wrong password box") << QStringLiteral("Attenzione: password errata.");
}

void TestManual::manualNamesTheSubject()
{
    QFETCH(QString, words);
    QVERIFY2(m_text.contains(words), qPrintable(QStringLiteral("the manual lacks \"%1\"").arg(words)));
}

void TestManual::propertiesGiveTitleAndSubject()
{
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral(ORVELLA_MANUAL)});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Title:\\s+Guida all'uso di Orvella$"),
                                              QRegularExpression::MultilineOption)),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Subject:\\s+Manuale utente di Orvella"),
                                              QRegularExpression::MultilineOption)),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Page size:.*\\(A4\\)"),
                                              QRegularExpression::MultilineOption)),
             qPrintable(info));
}

// The page number stands at the foot of each page: the last page's number is the page count.
void TestManual::everyPageIsNumbered()
{
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral(ORVELLA_MANUAL)});
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
            .match(info);
    QVERIFY2(pages.hasMatch(), qPrintable(info));
    const QString count = pages.captured(1);
    QVERIFY(count.toInt() >= 10);
    const QString last =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), count, QStringLiteral("-l"), count,
                                          QStringLiteral(ORVELLA_MANUAL), QStringLiteral("-")});
    QVERIFY2(last.trimmed().endsWith(count), qPrintable(last.right(200)));
}

void TestManual::noPageInsideAChapterIsLeftMostlyEmpty()
{
    // A picture that does not fit under the text must not move on and leave most of its page empty. Only
    // the last page of a chapter may be short: the next chapter starts a page of its own.
    QTemporaryDir pictures;
    QVERIFY(pictures.isValid());
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-gray"),
                                     QStringLiteral(ORVELLA_MANUAL), pictures.filePath(QStringLiteral("p"))});
    const QStringList pages =
        QDir(pictures.path()).entryList({QStringLiteral("p-*.pgm")}, QDir::Files, QDir::Name);
    QVERIFY(pages.size() >= 10);
    for (qsizetype i = 0; i + 1 < pages.size(); ++i) {
        const QImage page(pictures.filePath(pages.at(i)));
        QVERIFY(!page.isNull());
        // The text ends 22 mm above the bottom of an A4 page; the page number stands below.
        const int textBottom = page.height() * (297 - 22) / 297;
        int last = 0;
        for (int y = 0; y < textBottom; ++y) {
            const uchar *row = page.constScanLine(y);
            if (std::any_of(row, row + page.width(), [](uchar grey) { return grey < 200; }))
                last = y;
        }
        const QString next =
            run(QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), QString::number(i + 2), QStringLiteral("-l"), QString::number(i + 2),
                 QStringLiteral(ORVELLA_MANUAL), QStringLiteral("-")})
                .trimmed();
        if (QRegularExpression(QStringLiteral("^\\d+\\. ")).match(next).hasMatch())
            continue; // the end of a chapter
        QVERIFY2(
            last >= textBottom * 2 / 3,
            qPrintable(QStringLiteral("page %1 is filled only to %2%, and page %3 goes on with its chapter")
                           .arg(i + 1)
                           .arg(100 * last / textBottom)
                           .arg(i + 2)));
    }
}

QTEST_GUILESS_MAIN(TestManual)
#include "tst_manual.moc"
