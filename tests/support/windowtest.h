#pragma once

#include "base/testing.h"
#include "shell/programwindows.h"
#include "testenv.h"
#include "toolkit/forms.h"

#include <QDateTime>
#include <QObject>
#include <QTest>
#include <QWidget>

#include <memory>

// The base of the tests that drive the program's own windows: for each test a fresh world (`env`) and all
// the windows of the program (`w`), closed and checked at its end.
class WindowTest : public QObject
{
protected:
    // From init(): the world and the windows, made at `now` when it is given (the windows may read the
    // clock while they are built).
    void openProgram(const QDateTime &now = {})
    {
        env = std::make_unique<TestEnv>();
        if (now.isValid())
            Clock::setFixed(now);
        w = std::make_unique<ProgramWindows>();
    }
    // Shows a permanent window as the launcher does.
    void showWindow(PermanentForm *window)
    {
        switchWindow(nullptr, window);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    // Last in cleanup(): hides and deletes every window, then fails the test on what nobody expected.
    void closeProgram()
    {
        verifyCleanEnd(env, [this] {
            for (QWidget *window : w->all())
                window->hide();
            w.reset();
        });
    }

    void click(QWidget *control) { QTest::mouseClick(control, Qt::LeftButton); }
    // The text of the last box shown, if any.
    QString lastMessage() const
    {
        return env->hooks.messages.empty() ? QString() : env->hooks.messages.back().text;
    }

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ProgramWindows> w;
};
