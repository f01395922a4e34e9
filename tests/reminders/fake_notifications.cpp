// A notification service for the tests, on the session bus the test started: prints each Notify call as a
// line of JSON on standard output ({"id", "summary", "body", "actions"}), and on a line "invoke ID" read
// from standard input emits ActionInvoked(ID, "default"), as a click on the notification does.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QVariantMap>

#include <cstdio>
#include <unistd.h>

// Exported with ExportAllSlots, so every public slot is a D-Bus method of the interface named in
// Q_CLASSINFO.
class Service : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public slots:
    // The unnamed arguments (replaces id, icon, timeout) are ignored. Each call gets a new id (1,
    // 2, 3 …). The line also carries the app name and whether the suppress-sound hint was set.
    uint Notify(const QString &app, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int)
    {
        const uint id = ++m_last;
        const QJsonObject call{
            {QStringLiteral("id"), int(id)},
            {QStringLiteral("app"), app},
            {QStringLiteral("summary"), summary},
            {QStringLiteral("body"), body},
            {QStringLiteral("actions"), QJsonArray::fromStringList(actions)},
            {QStringLiteral("silent"), hints.value(QStringLiteral("suppress-sound")).toBool()}};
        // Flushed at once: stdout is a pipe read by the test, and buffering would hold the line
        // back.
        std::printf("%s\n", QJsonDocument(call).toJson(QJsonDocument::Compact).constData());
        std::fflush(stdout);
        return id;
    }
    // Advertises actions, so a client can offer the "default" action that a click invokes.
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
    void CloseNotification(uint) {}
    // The reference parameters become extra out arguments of the D-Bus reply, after the returned
    // name.
    QString GetServerInformation(QString &vendor, QString &version, QString &protocol)
    {
        vendor = QStringLiteral("test");
        version = QStringLiteral("1");
        protocol = QStringLiteral("1.2");
        return QStringLiteral("fake");
    }

private:
    // The last id given out; it starts at 0, so the first notification is 1.
    uint m_last = 0;
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Service service;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // If either registration fails the process exits with 1 before printing "ready", so
    // PrivateBus::startService sees no ready line.
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "cannot register the service: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    // PrivateBus::startService waits for exactly this line before the test goes on.
    std::printf("ready\n");
    std::fflush(stdout);
    // Watches stdin inside the event loop, so commands and D-Bus calls are served by one thread.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[256];
        // End of input, when the test closes the pipe or exits, ends the service.
        if (!std::fgets(line, sizeof line, stdin)) {
            app.quit();
            return;
        }
        uint id = 0;
        // Lines that are not "invoke ID" are ignored.
        if (std::sscanf(line, "invoke %u", &id) == 1) {
            QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                             QStringLiteral("org.freedesktop.Notifications"),
                                                             QStringLiteral("ActionInvoked"));
            // The two arguments of ActionInvoked: the notification id and the action key.
            signal << id << QStringLiteral("default");
            bus.send(signal);
        }
    });
    return app.exec();
}

#include "fake_notifications.moc"
