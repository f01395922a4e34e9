// Failed file actions go to the "orvella.storage" log, off by default, with the file, the action and the
// system's own text.
#include "base/savefile.h"
#include "base/storageresult.h"
#include "rules/password.h"
#include "storage/recordarchive.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {
// Every message the handler sees, as "category: text"; init empties it so each test row sees only
// its own output.
QStringList g_lines;

// Installed by init in place of Qt's handler: the message type is dropped and the category put in
// front, so a test compares whole lines and also sees which category wrote them.
void capture(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    g_lines << QStringLiteral("%1: %2").arg(QLatin1String(context.category), message);
}
} // namespace

class TestStorageLog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void failedActionIsLoggedWithSystemText_data();
    void failedActionIsLoggedWithSystemText();
    void logIsOffByDefault();

private:
    // Makes `what` fail in a fresh folder; returns the file it worked on.
    QString fail(const QString &what);

    std::unique_ptr<QTemporaryDir> m_dir;
    // The handler that was in place before init, which cleanup puts back.
    QtMessageHandler m_previous = nullptr;
};

void TestStorageLog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    g_lines.clear();
    // An empty rule set drops any rules an earlier row enabled, so the category's defaults apply
    // again.
    QLoggingCategory::setFilterRules(QString());
    m_previous = qInstallMessageHandler(capture);
}

void TestStorageLog::cleanup()
{
    // Puts back the handler saved in init, then clears the rules a row may have set.
    qInstallMessageHandler(m_previous);
    QLoggingCategory::setFilterRules(QString());
}

// Each branch must fail, or qFatal ends the run; the returned path is the one the expected log
// line quotes. Any `what` other than append or replace reads a password file that was never
// created.
QString TestStorageLog::fail(const QString &what)
{
    const QDir root(m_dir->path());
    if (what == "append") {
        // The program folder is a regular file.
        QFile plain(root.filePath(QStringLiteral("programma")));
        if (!plain.open(QIODevice::WriteOnly))
            qFatal("cannot make the plain file");
        // A name below that plain file, so opening it fails with ENOTDIR, as the append row
        // expects.
        const QString path = root.filePath(QStringLiteral("programma/Archivio_Appuntamenti.pro"));
        if (RecordArchive::appendRecord(path, 4, "abcd"))
            qFatal("append did not fail");
        return path;
    }
    if (what == "replace") {
        // The folder "manca" is never made, so the save fails with ENOENT.
        const QString path = root.filePath(QStringLiteral("manca/Contatto.pdf"));
        if (saveFileAtomically(path, "%PDF"))
            qFatal("replace did not fail");
        return path;
    }
    const QString path = root.filePath(QStringLiteral("unins000.dll"));
    if (Password::read(path))
        qFatal("password read did not fail");
    return path;
}

void TestStorageLog::failedActionIsLoggedWithSystemText_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("osError");
    // Columns: the branch of fail to run, the action name, the error kind and the errno whose
    // system text must end the line.
    QTest::newRow("archive append, program folder is a file") << "append"
                                                              << "append record"
                                                              << "CannotOpen" << ENOTDIR;
    QTest::newRow("file replaced in a missing folder") << "replace"
                                                       << "replace"
                                                       << "CannotOpen" << ENOENT;
    QTest::newRow("password file missing") << "password"
                                           << "read INI value"
                                           << "NotFound" << ENOENT;
}

void TestStorageLog::failedActionIsLoggedWithSystemText()
{
    QFETCH(QString, what);
    QFETCH(QString, action);
    QFETCH(QString, kind);
    QFETCH(int, osError);
    // Turns on the info level of this category only, on top of the empty rules left by init.
    QLoggingCategory::setFilterRules(QStringLiteral("orvella.storage.info=true"));

    const QString path = fail(what);

    // Exactly this one line must arrive: category, action, quoted native path, error kind, then
    // qt_error_string's text for the errno. Any extra message fails the comparison.
    const QString line = QStringLiteral("orvella.storage: %1 \"%2\" failed: %3 (%4)")
                             .arg(action, QDir::toNativeSeparators(path), kind, qt_error_string(osError));
    QCOMPARE(g_lines, QStringList{line});
}

void TestStorageLog::logIsOffByDefault()
{
    // With the rules cleared by init, the category's info level is off, so the failing append adds
    // nothing to g_lines.
    QVERIFY(!lcStorage().isInfoEnabled());
    fail(QStringLiteral("append"));
    QCOMPARE(g_lines, QStringList());
}

QTEST_GUILESS_MAIN(TestStorageLog)
#include "tst_storage_log.moc"
