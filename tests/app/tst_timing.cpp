// The timing lines a user can switch on to report how long reading and listing the archive take.
#include "agenda/TfrmConfermati.h"
#include "appointmentrecords.h"
#include "base/timing.h"
#include "storage/appointmentarchive.h"
#include "testenv.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using R = AppointmentRecord;

namespace {
// Messages of the timing category caught during the current test, in the order they were written;
// init empties them.
QStringList g_timingLines;
// The handler that was active before init, restored by cleanup and given every message that is not
// a timing line.
QtMessageHandler g_previousHandler = nullptr;

// Timing lines are kept and not passed on. Every other message reaches the previous handler, so
// ordinary test output still appears. A null category is checked before it is compared.
void captureTiming(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QByteArrayView(context.category) == "orvella.timing")
        g_timingLines.append(message);
    else if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Builds a record at 09:30 on the given date; only the value stored in Ottemperata differs between
// calls.
R appointment(const QString &date, const QString &done)
{
    R r = appointmentAt(date, QStringLiteral("09:30"));
    r.setValue(R::Avviso, QStringLiteral("0"));
    r.setValue(R::Causale, QStringLiteral("Visita"));
    r.setValue(R::Ottemperata, done);
    return r;
}
} // namespace

class TestTiming : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showingAListWritesItsTimes_data();
    void showingAListWritesItsTimes();
};

void TestTiming::initTestCase()
{
    // Rules from the environment win over the ones a test sets.
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        QSKIP("QT_LOGGING_RULES is set");
}

void TestTiming::init()
{
    g_timingLines.clear();
    // qInstallMessageHandler returns the handler it replaced. It is kept both for chaining and for
    // cleanup.
    g_previousHandler = qInstallMessageHandler(captureTiming);
}

void TestTiming::cleanup()
{
    qInstallMessageHandler(g_previousHandler);
    // An empty rule set drops the rules the row set, so the next row starts from the defaults.
    QLoggingCategory::setFilterRules(QString());
}

void TestTiming::showingAListWritesItsTimes_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("on");
    QTest::newRow("off by default") << QString() << false;
    QTest::newRow("switched on") << QStringLiteral("orvella.timing=true") << true;
}

void TestTiming::showingAListWritesItsTimes()
{
    QFETCH(QString, rules);
    QFETCH(bool, on);
    TestEnv env;
    // Three records are stored. Only the one dated 06/03 is marked "Sì", so the scan counts 3
    // records and the list shows the other 2.
    QVERIFY(
        AppointmentArchive().append(appointment(QStringLiteral("05/03/2024"), QStringLiteral("No"))).ok());
    QVERIFY(AppointmentArchive()
                .append(appointment(QStringLiteral("06/03/2024"), QStringLiteral("S\u00ec")))
                .ok());
    QVERIFY(
        AppointmentArchive().append(appointment(QStringLiteral("07/03/2024"), QStringLiteral("No"))).ok());
    // The rules are set before the window is created, and isInfoEnabled confirms they took effect
    // for the timing category.
    QLoggingCategory::setFilterRules(rules);
    QCOMPARE(lcTiming().isInfoEnabled(), on);

    // The archive path is escaped because it is placed inside a regular-expression pattern.
    const QString archive = QRegularExpression::escape(AppointmentArchive().path());
    const QStringList expected = {
        QStringLiteral("scan %1: \\d+\\.\\d ms, 3 records").arg(archive),
        QStringLiteral("list lines %1: \\d+\\.\\d ms, 2 lines").arg(archive),
        QStringLiteral("sort: \\d+\\.\\d ms, 2 lines"),
        QStringLiteral("list fill frmConfermati: \\d+\\.\\d ms, 2 lines"),
        QStringLiteral("show frmConfermati: \\d+\\.\\d ms"),
    };
    auto list = std::make_unique<TfrmConfermati>();
    list->show();
    // The lines must arrive in this order: scan, list lines, sort, list fill, show.
    if (on) {
        // The show is timed until the event loop runs again.
        QTRY_COMPARE(g_timingLines.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // anchoredPattern makes the whole line match. "\d+\.\d" requires milliseconds with
            // exactly one decimal, such as "12.3 ms".
            const QRegularExpression line(QRegularExpression::anchoredPattern(expected.at(i)));
            QVERIFY2(line.match(g_timingLines.at(i)).hasMatch(), qPrintable(g_timingLines.at(i)));
        }
    } else {
        // With timing off, the event loop runs briefly so a late show line would have its chance
        // to appear. None may.
        QTest::qWait(20);
        QCOMPARE(g_timingLines, QStringList());
    }
    list->hide();
}

QTEST_MAIN(TestTiming)
#include "tst_timing.moc"
