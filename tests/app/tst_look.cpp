// The program's look as the user sees it, read from the pixels the windows paint.
#include "agenda/TfrmAgenda.h"
#include "appointments/TfrmCalendario.h"
#include "lists/look.h"
#include "testenv.h"

#include <QCalendarWidget>
#include <QDir>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <map>
#include <memory>

namespace {

int luminance(QRgb pixel)
{
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

// How many pixels of a part of a picture stand out from its commonest colour (its background) by at least
// `contrast` levels of luminance out of 255: the strokes of a text that can be read.
int pixelsStandingOut(const QImage &picture, QRect part, int contrast)
{
    std::map<QRgb, int> counts;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (const auto &[colour, count] : counts) {
        if (count > most) {
            most = count;
            background = colour;
        }
    }
    int standing = 0;
    for (const auto &[colour, count] : counts) {
        if (qAbs(luminance(colour) - luminance(background)) >= contrast)
            standing += count;
    }
    return standing;
}

} // namespace

class TestLook : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void calendarMonthAndYearReadableAfterBrowsing_data();
    void calendarMonthAndYearReadableAfterBrowsing();
    void programIconFromTheInstalledPictures();

private:
    std::unique_ptr<TestEnv> env;
};

void TestLook::init()
{
    env = std::make_unique<TestEnv>();
}

void TestLook::cleanup()
{
    verifyCleanEnd(env);
}

void TestLook::calendarMonthAndYearReadableAfterBrowsing_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("date picker") << "TfrmCalendario";
    QTest::newRow("agenda") << "TfrmAgenda";
}

// The date picker's calendar sits on a white panel whose background once reached the calendar's bar, where
// the month and year are written in white: after browsing, the user could not tell which month was shown.
void TestLook::calendarMonthAndYearReadableAfterBrowsing()
{
    QFETCH(QString, window);
    std::unique_ptr<QWidget> form;
    if (window == QLatin1String("TfrmCalendario"))
        form = std::make_unique<TfrmCalendario>();
    else
        form = std::make_unique<TfrmAgenda>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *calendar = form->findChild<QCalendarWidget *>(QStringLiteral("calAppuntamenti"));
    QVERIFY(calendar);

    // Today is 12/12/2026: one step forward shows January 2027.
    QTest::mouseClick(calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")),
                      Qt::LeftButton);
    QCOMPARE(calendar->monthShown(), 1);
    QCOMPARE(calendar->yearShown(), 2027);

    const QImage shot = form->grab().toImage();
    QCOMPARE(shot.size(), form->size()); // one picture pixel per window pixel
    const struct
    {
        const char *name;
        QString text;
    } titles[] = {{"qt_calendar_monthbutton", QStringLiteral("gennaio")},
                  {"qt_calendar_yearbutton", QStringLiteral("2027")}};
    for (const auto &title : titles) {
        auto *button = calendar->findChild<QToolButton *>(QLatin1String(title.name));
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QCOMPARE(button->text().toLower(), title.text);
        const QRect part(button->mapTo(form.get(), QPoint(0, 0)), button->size());
        const int strokes = pixelsStandingOut(shot, part, 100);
        QVERIFY2(strokes >= 20, qPrintable(QStringLiteral("%1: only %2 pixels of its text stand out")
                                               .arg(QLatin1String(title.name))
                                               .arg(strokes)));
    }
    form->hide();
}

// The windows show the icon that `make install` puts in the user's (or the system's) icon folder, at
// every size found there; a program that has not been installed has none.
void TestLook::programIconFromTheInstalledPictures()
{
    // The data folders are the test's own while it runs, and the machine's again however it ends.
    const auto restore = qScopeGuard([home = qgetenv("XDG_DATA_HOME"), dirs = qgetenv("XDG_DATA_DIRS")] {
        for (const auto &[name, value] :
             {std::pair{"XDG_DATA_HOME", home}, std::pair{"XDG_DATA_DIRS", dirs}}) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    });
    QTemporaryDir user;
    QTemporaryDir system;
    QVERIFY(user.isValid() && system.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(user.path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(system.path()));

    QVERIFY(Look::programIcon().isNull());

    const auto place = [](const QString &root, int size) {
        const QString folder = root + QStringLiteral("/icons/hicolor/%1x%1/apps").arg(size);
        QImage picture(size, size, QImage::Format_ARGB32);
        picture.fill(Look::kStatusBlue);
        return QDir().mkpath(folder) && picture.save(folder + QStringLiteral("/orvella.png"));
    };
    QVERIFY(place(user.path(), 16));
    QVERIFY(place(user.path(), 48));
    QVERIFY(place(system.path(), 256));
    const QIcon icon = Look::programIcon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(48, 48), QSize(256, 256)}));
    QCOMPARE(icon.pixmap(48, 48).toImage().pixelColor(24, 24), Look::kStatusBlue);
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
