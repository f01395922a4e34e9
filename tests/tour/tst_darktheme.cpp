// Under a dark desktop theme (GNOME's Adwaita dark through Qt's GTK platform theme) every window and box
// looks exactly as under the default look: the tour is run under both on a virtual screen and the
// pictures are compared pixel by pixel. The same tour in the desktop's own look shows what would happen
// otherwise (black fields, white on white captions), which also proves the dark theme was in force.
#include "tourpictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    bool dark = false;
    bool desktopLook = false;
};

QString runTour(const QString &folder, Run run)
{
    QProcess tour;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
    environment.remove(QStringLiteral("GTK_THEME"));
    if (run.dark) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
        environment.insert(QStringLiteral("GTK_THEME"), QStringLiteral("Adwaita:dark"));
    }
    if (run.desktopLook)
        environment.insert(QStringLiteral("ORVELLA_TOUR_DESKTOP_LOOK"), QStringLiteral("1"));
    // Under the sanitizers (make test-asan) the system's D-Bus library, which a real display brings in,
    // keeps a buffer to the end; this test is about pixels, and the tour's own leaks are looked for
    // offscreen by tst_tour.
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                               QStringLiteral(":detect_leaks=0"));
    tour.setProcessEnvironment(environment);
    tour.start(QStringLiteral("xvfb-run"),
               {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24"),
                QStringLiteral(ORVELLA_TOUR), folder});
    if (!tour.waitForFinished(120'000))
        return QStringLiteral("the tour did not end within two minutes");
    if (tour.exitStatus() != QProcess::NormalExit || tour.exitCode() != 0)
        return QString::fromLocal8Bit(tour.readAllStandardError());
    return {};
}

QImage picture(const QString &folder, const QString &name)
{
    return QImage(QDir(folder).filePath(name + QStringLiteral(".png"))).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestDarkTheme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameLookUnderADarkTheme_data();
    void sameLookUnderADarkTheme();
    void theDarkThemeWasInForce();

private:
    QTemporaryDir m_default, m_dark, m_darkDesktop;
};

void TestDarkTheme::initTestCase()
{
    QVERIFY2(QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                           QStringLiteral("/platformthemes/libqgtk3.so")),
             "Qt's GTK platform theme (Debian's qt6-gtk-platformtheme) is not installed");
    const QString defaultRun = runTour(m_default.path(), {});
    QVERIFY2(defaultRun.isEmpty(), qPrintable(defaultRun));
    const QString darkRun = runTour(m_dark.path(), {true, false});
    QVERIFY2(darkRun.isEmpty(), qPrintable(darkRun));
    const QString desktopRun = runTour(m_darkDesktop.path(), {true, true});
    QVERIFY2(desktopRun.isEmpty(), qPrintable(desktopRun));
}

void TestDarkTheme::sameLookUnderADarkTheme_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : Tour::kPictures)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestDarkTheme::sameLookUnderADarkTheme()
{
    QFETCH(QString, name);
    const QImage light = picture(m_default.path(), name);
    const QImage dark = picture(m_dark.path(), name);
    QVERIFY2(!light.isNull() && !dark.isNull(), qPrintable(name + QStringLiteral(" was not written")));
    QCOMPARE(dark.size(), light.size());
    int differing = 0;
    for (int y = 0; y < light.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(light.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(dark.constScanLine(y));
        for (int x = 0; x < light.width(); ++x)
            differing += a[x] != b[x];
    }
    QCOMPARE(differing, 0);
}

void TestDarkTheme::theDarkThemeWasInForce()
{
    // The contact card in the desktop's own dark look has black fields: the dark theme did apply, so the
    // equality above means something.
    const QImage desktop = picture(m_darkDesktop.path(), QStringLiteral("frmClienti"));
    const QImage own = picture(m_dark.path(), QStringLiteral("frmClienti"));
    QVERIFY(!desktop.isNull() && !own.isNull());
    QVERIFY(desktop != own);
}

QTEST_GUILESS_MAIN(TestDarkTheme)
#include "tst_darktheme.moc"
