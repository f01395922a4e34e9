#pragma once

#include <QObject>
#include <QString>

#include <optional>

// The desktop's notifications (org.freedesktop.Notifications on the session bus). Where there is no
// session bus or no notification service, nothing is sent and nothing fails.
class DesktopNotifications : public QObject
{
    Q_OBJECT
public:
    explicit DesktopNotifications(QObject *parent = nullptr);

    // Sends a notification with one action, "Mostra l'agenda", without waiting for the service (a running
    // program never stops for it).
    void notify(const QString &summary, const QString &body);
    // The same, waiting up to three seconds for the service's answer: the service's number for it, or
    // nothing when it could not be sent (for a command that ends right after).
    std::optional<uint> notifyAndWait(const QString &summary, const QString &body);

signals:
    // The user chose the action of a notification this object sent.
    void agendaRequested();

private slots:
    void actionInvoked(uint id, const QString &action);

private:
    void listen();

    QList<uint> m_sent;
    bool m_listening = false;
};
