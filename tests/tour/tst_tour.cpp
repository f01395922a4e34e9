// The screenshot tour, run as `make screenshots` runs it but offscreen and into a temporary folder: it
// must end cleanly and write a real picture of every window class of the program and of each message
// box of its table, and nothing outside the table (whose names the manual and the README use).
#include "tourpictures.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class TestTour : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tourEndsCleanly();
    void pictureIsWritten_data();
    void pictureIsWritten();
    void everyWindowClassHasAPicture();
    void nothingOutsideTheTable();

private:
    QTemporaryDir m_dir;
    int m_exitCode = -1;
    QString m_errors;
};

void TestTour::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QProcess tour;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tour.setProcessEnvironment(environment);
    tour.start(QStringLiteral(ORVELLA_TOUR), {m_dir.path()});
    QVERIFY2(tour.waitForFinished(120'000), "the tour did not end within two minutes");
    m_exitCode = tour.exitStatus() == QProcess::NormalExit ? tour.exitCode() : -1;
    m_errors = QString::fromLocal8Bit(tour.readAllStandardError());
}

// A picture it could not make, a message box nobody expected or a window left open is a warning of the
// tour, and fails it.
void TestTour::tourEndsCleanly()
{
    QVERIFY2(m_exitCode == 0, qPrintable(m_errors));
    for (const QString &word : {QStringLiteral("cannot write"), QStringLiteral("no message box"),
                                QStringLiteral("no picture"), QStringLiteral("modal window")})
        QVERIFY2(!m_errors.contains(word), qPrintable(m_errors));
}

void TestTour::pictureIsWritten_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : Tour::kPictures)
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Each picture is there and shows something: a grab of a window that never painted is one colour.
void TestTour::pictureIsWritten()
{
    QFETCH(QString, name);
    const QImage image(QDir(m_dir.path()).filePath(name + QStringLiteral(".png")));
    QVERIFY2(!image.isNull(), qPrintable(name + QStringLiteral(".png is missing or unreadable")));
    QVERIFY(image.width() >= 100 && image.height() >= 50);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 3; y += 7)
        for (int x = 0; x < image.width() && colours.size() < 3; x += 7)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() >= 3, qPrintable(name + QStringLiteral(" is blank")));
}

// A window class added to the program without a picture in the tour fails here.
void TestTour::everyWindowClassHasAPicture()
{
    QSet<QString> table;
    for (const char *name : Tour::kPictures)
        table.insert(QString::fromLatin1(name));
    const QRegularExpression windowClass(QStringLiteral("\\bclass\\s+T(frm\\w+)\\s*(?:final\\s*)?:"));
    QStringList classes;
    QDirIterator it(QStringLiteral(ORVELLA_SOURCE_DIR "/src"), {QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile header(it.next());
        QVERIFY(header.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(header.readAll());
        for (auto match = windowClass.globalMatch(text); match.hasNext();)
            classes << match.next().captured(1);
    }
    QVERIFY2(classes.size() >= 30, "the window classes were not found");
    for (const QString &name : std::as_const(classes))
        QVERIFY2(table.contains(name), qPrintable(QStringLiteral("no picture of T") + name));
}

void TestTour::nothingOutsideTheTable()
{
    QSet<QString> table;
    for (const char *name : Tour::kPictures)
        table.insert(QString::fromLatin1(name) + QStringLiteral(".png"));
    const QStringList written = QDir(m_dir.path()).entryList(QDir::Files);
    for (const QString &file : written)
        QVERIFY2(table.contains(file), qPrintable(file + QStringLiteral(" is not in Tour::kPictures")));
}

QTEST_GUILESS_MAIN(TestTour)
#include "tst_tour.moc"
