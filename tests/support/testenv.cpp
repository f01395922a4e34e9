#include "testenv.h"

#include "base/environment.h"
#include "rules/password.h"
#include "toolkit/busyprogress.h"
#include "toolkit/programlook.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

TestEnv::TestEnv()
{
    QVERIFY2(m_dir.isValid(), "cannot make a temporary program folder");
    ProgramFolder::setOverride(m_dir.path());
    Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    Services::setHooks(&hooks);
    // No notification reaches the desktop of the machine running the tests: the session bus is one the
    // test starts (tests of the reminders) or none.
    if (!qEnvironmentVariableIsSet("ORVELLA_TEST_BUS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orvella-test-bus");
    // The windows under test look as the program's do, whatever the desktop of the machine.
    if (programLook)
        applyProgramLook();
}

TestEnv::~TestEnv()
{
    Services::setHooks(nullptr);
    Clock::setFixed(std::nullopt);
    ProgramFolder::setOverride(std::nullopt);
}

QString TestEnv::folder() const
{
    return m_dir.path();
}

QString TestEnv::file(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

void TestEnv::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray TestEnv::readFile(const QString &name) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void TestEnv::installInitialPassword() const
{
    QVERIFY(Password::write(file(Files::kPassword), Password::kInitial));
}

void TestEnv::makeFolderAFile() const
{
    writeFile(QStringLiteral("file"), "x");
    ProgramFolder::setOverride(file(QStringLiteral("file")));
}

void TestEnv::answer(QMessageBox::StandardButton button, int times)
{
    for (int i = 0; i < times; ++i)
        hooks.answers.push_back(button);
}

QStringList visibleTopLevels()
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            names << w->objectName();
    }
    return names;
}

namespace {
void verifyNoProblems(QStringList problems)
{
    const QStringList visible = visibleTopLevels();
    if (!visible.isEmpty()) {
        problems << QStringLiteral("windows left visible: %1").arg(visible.join(QStringLiteral(", ")));
        // Hidden now, so that one test's leftover does not fail the tests after it.
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
    }
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("the test did not end cleanly: ") +
                                            problems.join(QStringLiteral("; "))));
}
} // namespace

void verifyCleanEnd(std::unique_ptr<TestEnv> &env, const std::function<void()> &closeWindows)
{
    QStringList problems;
    if (env) {
        const Services::Hooks &hooks = env->hooks;
        if (!hooks.unexpected.isEmpty())
            problems << QStringLiteral("not expected: %1").arg(hooks.unexpected.join(QStringLiteral(" | ")));
        if (!hooks.answers.empty())
            problems << QStringLiteral("%1 queued box answer(s) never used").arg(hooks.answers.size());
        if (!hooks.modalActions.empty())
            problems << QStringLiteral("%1 queued modal action(s) never used").arg(hooks.modalActions.size());
    }
    if (closeWindows)
        closeWindows();
    // A warning raised by an archive action must have been shown with it, not left for the next test.
    if (const QStringList left = takeArchiveNotices(); !left.isEmpty())
        problems << QStringLiteral("warning left over: %1").arg(left.join(QStringLiteral(" | ")));
    env.reset();
    verifyNoProblems(problems);
}

void verifyCleanEnd()
{
    verifyNoProblems({});
}

void typeText(QWidget *control, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 32 && c.unicode() < 127) {
            QTest::keyClick(control, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

QWidget *nextTabStop(QWidget *control)
{
    QWidget *next = control->nextInFocusChain();
    while (next != control && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

void hover(QWidget *control, QPoint at)
{
    QEnterEvent enter(at, control->mapTo(control->window(), at), control->mapToGlobal(at));
    QApplication::sendEvent(control, &enter);
    QWidget *tracker = control;
    while (tracker && !tracker->hasMouseTracking())
        tracker = tracker->parentWidget();
    if (tracker) {
        const QPoint pos = control->mapTo(tracker, at);
        QMouseEvent move(QEvent::MouseMove, pos, tracker->mapTo(tracker->window(), pos),
                         tracker->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tracker, &move);
    }
}

void turnWheel(QWidget *control, int notches)
{
    const QPointF at(control->width() / 2.0, control->height() / 2.0);
    QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &wheel);
}

QMenu *openContextMenu(QWidget *control)
{
    const QPoint at(4, 4);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &click);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return menu && QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
}
