#pragma once

#include "app/services.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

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

    // Queues answers to the next message boxes.
    void answer(QMessageBox::StandardButton button, int times = 1);

    // Problems the run noticed: a box nobody expected, a modal window left open.
    QStringList unexpected() const { return hooks.unexpected; }

    Services::Hooks hooks;

private:
    QTemporaryDir m_dir;
};

// A window's control found by its object name, as the user knows it by its place; fails the test when
// the window has no such control, so tests need no access to a window's members.
template<class T = QWidget>
T *control(const QObject *window, const char *name)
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

// Names of the top-level windows still visible.
QStringList visibleTopLevels();
