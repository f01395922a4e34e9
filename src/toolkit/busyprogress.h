#pragma once

#include "base/storageprogress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>

class QProgressDialog;
class QWidget;

// Keeps the user informed while a window works on an archive: the busy cursor at once, and when the work
// lasts more than a second (a huge archive, a slow network folder, another copy of the program holding
// the archive) a progress dialog over the window. It has no cancel button: a scan stopped halfway would
// leave a wrong list, and a save is never left half done. Lives for one action, on the stack of the
// window's handler; the archive actions of that thread report to it.
class BusyProgress final : public StorageProgress
{
public:
    // `workText` is what the progress dialog says while the work advances; empty: that the archive is
    // being read.
    explicit BusyProgress(QWidget *window, const QString &workText = QString());
    ~BusyProgress() override;
    BusyProgress(const BusyProgress &) = delete;
    BusyProgress &operator=(const BusyProgress &) = delete;

    void waitingForLock() override;
    void scanned(qint64 done, qint64 total) override;

private:
    bool due() const;
    void show(const QString &text, int maximum);
    void repaint();

    QPointer<QWidget> m_window;
    StorageProgress *m_previous;
    QElapsedTimer m_clock;
    QProgressDialog *m_dialog = nullptr;
    QString m_text;
    QString m_workText;
};

// The same for a long piece of work the user may call off (an export of a big archive): the busy cursor at
// once and, after the same second, a progress dialog with its cancel button. The work tells how far it is
// with advance(), which lets the dialog paint and take the click, and stops once advance() says so.
class CancellableProgress final
{
public:
    CancellableProgress(QWidget *window, const QString &text);
    ~CancellableProgress();
    CancellableProgress(const CancellableProgress &) = delete;
    CancellableProgress &operator=(const CancellableProgress &) = delete;

    // `done` out of `total`; false once the user has cancelled.
    bool advance(qint64 done, qint64 total);
    bool cancelled() const { return m_cancelled; }

private:
    QPointer<QWidget> m_window;
    QString m_text;
    QElapsedTimer m_clock;
    QProgressDialog *m_dialog = nullptr;
    bool m_cancelled = false;
};

// A warning an archive action raised on its way (a folder that cannot lock files), told to the user as
// soon as that action is over. May be called on any thread.
void queueArchiveNotice(const QString &text);
// Shows the warnings queued so far over `window`, each once.
void showArchiveNotices(QWidget *window);
// Takes the warnings queued so far without showing them (for the end of a test: none may be left over).
QStringList takeArchiveNotices();

// Runs an archive action under a BusyProgress that ends with it, so that the cursor and any progress
// dialog are gone before the caller shows a box about the result; a warning the action raised is shown
// right after it.
template <class Action> auto busyAction(QWidget *window, Action &&action)
{
    auto result = [&] {
        const BusyProgress busy(window);
        return action();
    }();
    showArchiveNotices(window);
    return result;
}

// The same for work that is not on an archive, such as copying a file, with what its dialog says.
template <class Action> auto busyAction(QWidget *window, const QString &workText, Action &&action)
{
    auto result = [&] {
        const BusyProgress busy(window, workText);
        return action();
    }();
    showArchiveNotices(window);
    return result;
}
