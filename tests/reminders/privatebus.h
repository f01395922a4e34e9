#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

// A D-Bus session bus of the test's own (dbus-daemon --session) with the fake notification service on it.
// The test process and the programs it starts use it through DBUS_SESSION_BUS_ADDRESS; nothing reaches
// the desktop of the machine. Stopped when destroyed.
class PrivateBus
{
public:
    bool start()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            return false;
        m_daemon.start(
            QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(10000))
            return false;
        while (!m_daemon.canReadLine() && m_daemon.state() == QProcess::Running)
            m_daemon.waitForReadyRead(10000);
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
        if (m_address.isEmpty())
            return false;
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        qputenv("ORVELLA_TEST_BUS", "1");
        return startService();
    }

    bool startService()
    {
        m_service.setProcessChannelMode(QProcess::SeparateChannels);
        m_service.start(QStringLiteral(FAKE_SERVICE), {});
        if (!m_service.waitForStarted(10000))
            return false;
        while (!m_service.canReadLine() && m_service.state() == QProcess::Running)
            m_service.waitForReadyRead(10000);
        return m_service.readLine() == "ready\n";
    }

    ~PrivateBus()
    {
        for (QProcess *process : {&m_service, &m_daemon}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    const QString &address() const { return m_address; }

    // The Notify calls received since the last look; waits up to `wait` ms for the first one.
    QList<QJsonObject> calls(int wait = 2000)
    {
        QList<QJsonObject> found;
        if (!m_service.canReadLine())
            m_service.waitForReadyRead(wait);
        // Let calls sent together arrive together.
        QTest::qWait(50);
        while (m_service.canReadLine() || m_service.waitForReadyRead(50)) {
            while (m_service.canReadLine())
                found << QJsonDocument::fromJson(m_service.readLine()).object();
        }
        return found;
    }

    // As a click on the notification `id`.
    void invoke(int id) { m_service.write(QByteArray("invoke ") + QByteArray::number(id) + '\n'); }

private:
    QProcess m_daemon;
    QProcess m_service;
    QString m_address;
};
