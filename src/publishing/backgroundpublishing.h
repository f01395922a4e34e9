#pragma once

#include "publish/publisher.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

class QThread;
class QWidget;

// Publishing off the windows' thread: after each save when the folder is set up for it, and on demand.
// One publish at a time in this program (a save during one makes another follow it), and one per folder
// among workstations (the lock on the state file). A failure after a save is written once in the status
// strip of the window that saved, not again while the same failure repeats; the next save tries again.
class BackgroundPublishing : public QObject
{
    Q_OBJECT
public:
    explicit BackgroundPublishing(QObject *parent = nullptr);
    // Stops starting requests and waits for those going.
    ~BackgroundPublishing() override;

    // A window saved: publish, if the folder has settings.
    void afterSave(QWidget *window);
    // Publish now with the settings saved in the folder; `done` gets the report on this thread. An empty
    // password means the one kept in the keyring (or typed earlier in this run).
    void publishNow(const QString &password, std::function<void(const Publishing::Report &)> done);
    // A password typed in this run, for the publishing after saves when the keyring keeps none.
    void rememberPassword(const QString &password) { m_password = password; }
    // Waits for the publish going, if any (tests, and the end of the program).
    void waitForIdle();

signals:
    void idle();

private:
    using Done = std::function<void(const Publishing::Report &)>;
    void start(const QString &password, QPointer<QWidget> window, Done done);
    void ended(const Publishing::Report &report, QPointer<QWidget> window, const Done &done);

    QThread *m_thread = nullptr;
    std::atomic<bool> m_stop{false};
    bool m_again = false;
    QPointer<QWidget> m_againWindow;
    QString m_password;
    QString m_lastFailure; // shown already; not shown again until something else happens
};
