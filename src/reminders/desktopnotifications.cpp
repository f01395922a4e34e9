/*
 * Sends reminders as desktop notifications over D-Bus, either without waiting (notify) or blocking
 * for the answer (notifyAndWait). Both build the same Notify call and record each notification
 * number the service returns in m_sent. The service's ActionInvoked signal is heard once a
 * notification has been sent; it is turned into agendaRequested only for numbers in m_sent and
 * only for the "default" action.
 */
#include "reminders/desktopnotifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QLoggingCategory>
#include <QVariantMap>

namespace {

// Only warnings are logged by default, so the qCInfo lines below appear only when this category is
// enabled.
Q_LOGGING_CATEGORY(lcNotifications, "orvella.reminders", QtWarningMsg)

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kShowAgenda = QStringLiteral("default");

} // namespace

DesktopNotifications::DesktopNotifications(QObject *parent)
    : QObject(parent)
{}

namespace {

// The Notify call, or nothing without a session bus.
std::optional<QDBusMessage> notifyCall(const QString &summary, const QString &body)
{
    if (!QDBusConnection::sessionBus().isConnected()) {
        qCInfo(lcNotifications) << "no session bus: no notification";
        return std::nullopt;
    }
    // Arguments in the Notify order: application name, replaces-id 0 for a new notification, icon,
    // summary, body, action key/label pairs, hints, and timeout -1 for the server's default.
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The "default" action is the one a click on the notification itself takes.
    call << QStringLiteral("Orvella") << uint(0) << QStringLiteral("orvella") << summary << body
         << QStringList{kShowAgenda, QStringLiteral("Mostra l'agenda")}
         // Silent: the only sound of the program is the agenda's own alert.
         << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("orvella")},
                        {QStringLiteral("category"), QStringLiteral("x-orvella.reminder")},
                        {QStringLiteral("suppress-sound"), true}}
         << int(-1);
    return call;
}

} // namespace

void DesktopNotifications::listen()
{
    // Connects only once; if the connection fails, m_listening stays false and the next send tries
    // again.
    if (!m_listening)
        m_listening = QDBusConnection::sessionBus().connect(kService, kPath, kInterface,
                                                            QStringLiteral("ActionInvoked"), this,
                                                            SLOT(actionInvoked(uint, QString)));
}

void DesktopNotifications::notify(const QString &summary, const QString &body)
{
    const std::optional<QDBusMessage> call = notifyCall(summary, body);
    if (!call)
        return;
    listen();
    // Ten-second timeout; the watcher is owned by this object and deletes itself when the answer
    // arrives.
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(*call, 10000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *done) {
        const QDBusPendingReply<uint> reply = *done;
        // Only a valid answer records the number; a failure is just logged.
        if (reply.isValid())
            m_sent << reply.value();
        else
            qCInfo(lcNotifications) << "notification not sent:" << reply.error().message();
        done->deleteLater();
    });
}

std::optional<uint> DesktopNotifications::notifyAndWait(const QString &summary, const QString &body)
{
    const std::optional<QDBusMessage> call = notifyCall(summary, body);
    if (!call)
        return std::nullopt;
    listen();
    // Blocks for up to three seconds, for callers that end right after sending.
    const QDBusReply<uint> reply = QDBusConnection::sessionBus().call(*call, QDBus::Block, 3000);
    if (!reply.isValid()) {
        qCInfo(lcNotifications) << "notification not sent:" << reply.error().message();
        return std::nullopt;
    }
    m_sent << reply.value();
    return reply.value();
}

void DesktopNotifications::actionInvoked(uint id, const QString &action)
{
    // The signal comes for every notification on the desktop; unknown numbers and other actions
    // are ignored.
    if (m_sent.contains(id) && action == kShowAgenda)
        emit agendaRequested();
}
