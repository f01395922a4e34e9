#include "reminders/desktopnotifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QLoggingCategory>
#include <QVariantMap>

namespace {

Q_LOGGING_CATEGORY(lcNotifications, "orvella.reminders", QtWarningMsg)

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kShowAgenda = QStringLiteral("default");

} // namespace

DesktopNotifications::DesktopNotifications(QObject *parent)
    : QObject(parent)
{}

std::optional<uint> DesktopNotifications::notify(const QString &summary, const QString &body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCInfo(lcNotifications) << "no session bus: no notification";
        return std::nullopt;
    }
    if (!m_listening) {
        m_listening = bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                                  SLOT(actionInvoked(uint, QString)));
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The "default" action is the one a click on the notification itself takes.
    call << QStringLiteral("Orvella") << uint(0) << QStringLiteral("orvella") << summary << body
         << QStringList{kShowAgenda, QStringLiteral("Mostra l'agenda")}
         << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("orvella")},
                        {QStringLiteral("category"), QStringLiteral("x-orvella.reminder")}}
         << int(-1);
    const QDBusReply<uint> reply = bus.call(call, QDBus::Block, 3000);
    if (!reply.isValid()) {
        qCInfo(lcNotifications) << "notification not sent:" << reply.error().message();
        return std::nullopt;
    }
    m_sent << reply.value();
    return reply.value();
}

void DesktopNotifications::actionInvoked(uint id, const QString &action)
{
    if (m_sent.contains(id) && action == kShowAgenda)
        emit agendaRequested();
}
