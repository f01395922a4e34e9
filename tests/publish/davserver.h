#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>

class QTcpSocket;

// A Radicale server of a test's own, on 127.0.0.1 and a free port, with a storage folder and a password
// file of its own, and the user "mario" (password "segreto") owning a calendar and an address book.
class Radicale
{
public:
    Radicale();
    ~Radicale();

    bool start();
    void stop();
    bool running() const { return m_process.state() == QProcess::Running; }

    QUrl root() const;
    QUrl calendar() const;
    QUrl addressBook() const;
    static QString user() { return QStringLiteral("mario"); }
    static QString password() { return QStringLiteral("segreto"); }

    // The requests of a method the server logged since the last call (each "PUT /mario/agenda/x.ics").
    QStringList takeRequests(const QByteArray &method);

    // What a real client reads from it (JSON from davclients.py), and a change a phone makes.
    QJsonArray events() const;
    QJsonArray cards() const;
    bool changeEvent(const QString &href, const QString &summary) const;

    static bool installed();

private:
    bool makeCollections();

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QByteArray m_log;
};

// A server that answers each request as a function says (method, path) -> (status, body), status 0 being
// no answer at all and the body of a redirection where it points: for what a real server will not do on
// request, as running out of space or falling silent. With `tls` it speaks HTTPS with a self-signed
// certificate no system trusts.
class ScriptedServer : public QObject
{
public:
    using Answer =
        std::function<std::pair<int, QByteArray>(const QByteArray &method, const QByteArray &path)>;
    explicit ScriptedServer(Answer answer, bool tls = false);
    QUrl root() const;

private:
    void serve(QTcpSocket *socket);

    std::unique_ptr<QTcpServer> m_server;
    Answer m_answer;
    bool m_tls;
};
