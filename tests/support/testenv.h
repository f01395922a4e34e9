#pragma once

#include "base/testing.h"
#include "toolkit/services.h"

#include <QDateTime>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>

class QMenu;
class QWidget;

#include <functional>
#include <memory>

// A fresh world for one test: an empty program folder, a fixed today (12/12/2026 at 10:00), and hooks
// that answer message boxes, act inside modal windows and record what the program hands out.
class TestEnv
{
public:
    TestEnv();
    ~TestEnv();
    TestEnv(const TestEnv &) = delete;
    TestEnv &operator=(const TestEnv &) = delete;

    QString folder() const;
    QString file(const QString &name) const;
    void writeFile(const QString &name, const QByteArray &bytes) const;
    QByteArray readFile(const QString &name) const;
    // The password file of a new installation.
    void installInitialPassword() const;
    // From now on nothing can be opened or created in the program folder, for root too: the program is
    // pointed at a regular file in its place.
    void makeFolderAFile() const;

    // Queues answers to the next message boxes.
    void answer(QMessageBox::StandardButton button, int times = 1);

    // Problems the run noticed: a box nobody expected, a modal window left open.
    QStringList unexpected() const { return hooks.unexpected; }

    Services::Hooks hooks;

    // Whether a new TestEnv gives the application the program's own look (it does, unless a picture of
    // the desktop's look is wanted, to show what the program's look prevents).
    static inline bool programLook = true;

private:
    QTemporaryDir m_dir;
};

// A window's control found by its object name, as the user knows it by its place; fails the test when
// the window has no such control, so tests need no access to a window's members.
template <class T = QWidget> T *control(const QObject *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("%s has no control %s", qPrintable(window->objectName()), name);
    return found;
}

// Types a text into a control key by key, as the user would, also characters outside Latin-1.
void typeText(QWidget *control, const QString &text);

// The next control that Tab reaches from a control.
QWidget *nextTabStop(QWidget *control);

// Moves the mouse over a control, as the desktop reports it: an Enter event to the control, then a move
// to the nearest widget around it that tracks the mouse.
void hover(QWidget *control, QPoint at = QPoint(2, 2));

// Turns the mouse wheel over a control by `notches` (negative: towards the user), as the desktop sends it.
void turnWheel(QWidget *control, int notches);

// Opens a control's own context menu, as a right click on it does, and returns it while it is open.
QMenu *openContextMenu(QWidget *control);

// Names of the top-level windows still visible.
QStringList visibleTopLevels();

// The end of every window test, called last in cleanup(). Takes from `env` what the run noticed (boxes
// nobody expected, modal windows without an action or left open, answers and actions queued but never
// used), runs `closeWindows` (which hides or deletes the test's windows) while the hooks are still in
// place, resets `env`, and fails the test, naming each problem, on any of those or on a top-level window
// still visible.
void verifyCleanEnd(std::unique_ptr<TestEnv> &env, const std::function<void()> &closeWindows = {});
// The same for tests that keep a TestEnv inside each test function: only the visible windows are left
// to check.
void verifyCleanEnd();
