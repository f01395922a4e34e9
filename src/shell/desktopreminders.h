#pragma once

#include "reminders/reminder.h"

#include <QDate>
#include <QObject>

class DesktopNotifications;
class QSystemTrayIcon;
class QTimer;

// The reminders of a running program, whichever window is shown: once the user is in, at every change of
// day and at least once an hour it reads the imminent appointments as the agenda would, and sends one
// desktop notification when there are some it has not announced in this run. Where the desktop has a
// system tray, an icon there tells how many there are and opens the agenda. A failed read is logged and
// tried again at the next check; nothing else is shown and no sound is played.
class DesktopReminders : public QObject
{
    Q_OBJECT
public:
    explicit DesktopReminders(QObject *parent = nullptr);
    ~DesktopReminders() override;

    // Starts the checks (the first one at once).
    void start();
    // One check now.
    void check();

    // What the tray icon says; empty without a tray.
    QString trayText() const;

signals:
    void agendaRequested();

private:
    void scheduleDayChange();

    Reminder::Announced m_announced;
    DesktopNotifications *m_notifications;
    QSystemTrayIcon *m_tray = nullptr;
    QTimer *m_hourly;
    QTimer *m_nextDay;
    QDate m_lastDay;
};
