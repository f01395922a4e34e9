/*
 * Runs two kinds of test server on the loopback interface: a Radicale child process set up from a
 * temporary folder, and an in-process scripted HTTP or HTTPS responder. Radicale::start writes the
 * password file and config on the first start only, launches the process, polls the port until it
 * accepts, then makes sure the calendar and address book exist. Later starts reuse the same port
 * and storage, so data survives a stop and start. takeRequests parses the server's merged log to
 * learn which requests reached it, and reading the collections back goes through an external
 * Python script whose JSON output is returned. ScriptedServer passes each complete request to a
 * callback and writes the reply the callback returns.
 */
#include "davserver.h"

#include "publish/davclient.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>

#include <sys/prctl.h>

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");

// Binds a probe to port 0 so the OS picks an unused port, and returns that number; the probe is
// destroyed on return, which frees the port for Radicale to bind.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Runs the client script with the given arguments and parses its standard output as a JSON array.
// On a two-minute timeout, a crash or a nonzero exit it prints the script's stderr and returns an
// empty array, and output that is not a JSON array also gives an empty array, so callers then see
// zero resources.
QJsonArray runClient(const QStringList &arguments)
{
    QProcess python;
    python.start(kPython, QStringList{QStringLiteral(CLIENTS_DIR "/davclients.py")} + arguments);
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        qWarning().noquote() << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

} // namespace

Radicale::Radicale()
{
    // Merging the channels puts whatever Radicale logs, on either stream, into the one buffer that
    // takeRequests and the start failure path read.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // A test that crashes takes its server with it.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

Radicale::~Radicale()
{
    stop();
}

// True only if python3 imports the server and the three client modules within thirty seconds; the
// test case skips the whole suite otherwise.
bool Radicale::installed()
{
    QProcess python;
    python.start(kPython,
                 {QStringLiteral("-c"), QStringLiteral("import radicale, caldav, icalendar, vobject")});
    return python.waitForFinished(30000) && python.exitStatus() == QProcess::NormalExit &&
           python.exitCode() == 0;
}

bool Radicale::start()
{
    // Port and files are set up only on the first start. A restart after stop keeps the same port,
    // password file and storage folder, so collections and published data are still there.
    if (m_port == 0) {
        m_port = freePort();
        QFile users(m_dir.filePath(QStringLiteral("users")));
        if (!users.open(QIODevice::WriteOnly))
            return false;
        // A single user:password line, read by the config below as a plain-text htpasswd file.
        users.write((user() + u':' + password() + u'\n').toUtf8());
        users.close();
        QFile config(m_dir.filePath(QStringLiteral("config")));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        // owner_only rights make another user's paths unwritable, which the failure tests rely on;
        // mask_passwords keeps the password out of the log that takeRequests parses; info level is
        // what makes each request appear in that log.
        config.write(
            QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n"
                           "[auth]\ntype = htpasswd\nhtpasswd_filename = %2\nhtpasswd_encryption = plain\n"
                           "[storage]\nfilesystem_folder = %3\n"
                           "[rights]\ntype = owner_only\n"
                           "[logging]\nlevel = info\nmask_passwords = True\n")
                .arg(m_port)
                .arg(m_dir.filePath(QStringLiteral("users")), m_dir.filePath(QStringLiteral("storage")))
                .toUtf8());
    }
    m_process.start(kPython, {QStringLiteral("-m"), QStringLiteral("radicale"), QStringLiteral("--config"),
                              m_dir.filePath(QStringLiteral("config"))});
    if (!m_process.waitForStarted(10000))
        return false;
    // Up to 200 tries, each a 100 ms connect attempt followed by a 50 ms sleep, so about thirty
    // seconds at most; the loop stops early once the process is no longer running, and the output
    // gathered so far is printed.
    for (int i = 0; i < 200; ++i) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(100)) {
            probe.disconnectFromHost();
            return makeCollections();
        }
        if (m_process.state() != QProcess::Running)
            break;
        QThread::msleep(50);
    }
    qWarning().noquote() << m_process.readAll();
    return false;
}

// Creates the two collections only when missing. The root PROPFIND must answer 207, and each
// collection is created only if its own PROPFIND does not already answer 207. The calendar is made
// with MKCALENDAR and no body, the address book with an extended MKCOL whose body sets the CardDAV
// resource type and the display name the discovery test checks; each creation must answer 201. The
// log of these setup requests is then consumed, so a test's first takeRequests counts only its own
// requests.
bool Radicale::makeCollections()
{
    DavClient client(user(), password(), std::chrono::seconds(10));
    if (client.send("PROPFIND", root(), {}, {{"Depth", "0"}}).status != 207)
        return false; // also makes the user's home
    for (const auto &[url, body] :
         {std::pair{calendar(), QByteArray()},
          std::pair{
              addressBook(),
              QByteArray(
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                  "<D:mkcol xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:carddav\">"
                  "<D:set><D:prop><D:resourcetype><D:collection/><C:addressbook/>"
                  "</D:resourcetype><D:displayname>Rubrica</D:displayname></D:prop></D:set></D:mkcol>")}}) {
        if (client.send("PROPFIND", url, {}, {{"Depth", "0"}}).status == 207)
            continue; // a restart finds them
        // An empty body selects MKCALENDAR; the XML Content-Type header goes with either method.
        const int status = client
                               .send(body.isEmpty() ? "MKCALENDAR" : "MKCOL", url, body,
                                     {{"Content-Type", "application/xml; charset=utf-8"}})
                               .status;
        if (status != 201)
            return false;
    }
    (void)takeRequests({});
    return true;
}

// Sends SIGTERM and waits ten seconds, then SIGKILL and up to five more; a process that never
// started or has already exited is left alone.
void Radicale::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

// Built from m_port, so it points at the server only after start has picked a port.
QUrl Radicale::root() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

QUrl Radicale::calendar() const
{
    // Resolving an absolute path against root keeps scheme, host and port and replaces the path
    // with the user's home plus the collection name.
    return root().resolved(QUrl(QStringLiteral("/mario/agenda/")));
}

QUrl Radicale::addressBook() const
{
    return root().resolved(QUrl(QStringLiteral("/mario/rubrica/")));
}

// Reads output until 200 ms pass with none, then splits the accumulated log into lines and keeps
// those containing " request for '": the word before that marker is the method, and the quoted
// text after it is the path. An empty method keeps every request. The whole log is cleared
// afterwards, so each logged request is returned by at most one call, even when this call filtered
// it out.
QStringList Radicale::takeRequests(const QByteArray &method)
{
    // What the server logged while this thread was not reading (a publish on another thread) is read now.
    while (m_process.state() == QProcess::Running && m_process.waitForReadyRead(200))
        m_log += m_process.readAll();
    // This last read also collects what a process that has stopped wrote before exiting.
    m_log += m_process.readAll();
    QStringList out;
    for (const QByteArray &line : m_log.split('\n')) {
        // "[...] [INFO] PUT request for '/mario/agenda/x.ics' received from ..."
        const qsizetype at = line.indexOf(" request for '");
        if (at < 0)
            continue;
        // For "... PUT request for '/x'" lastIndexOf finds the space before PUT, so start lands
        // just past it and verb is PUT; a line with no earlier space gives -1 + 1, which is 0.
        const qsizetype start = line.lastIndexOf(' ', at - 1) + 1;
        const QByteArray verb = line.mid(start, at - start);
        if (method.isEmpty() || verb == method) {
            // 14 is the length of " request for '", so pathStart is the path's first character,
            // and the path runs up to the next single quote.
            const qsizetype pathStart = at + 14;
            out << QString::fromUtf8(verb + ' ' +
                                     line.mid(pathStart, line.indexOf('\'', pathStart) - pathStart));
        }
    }
    m_log.clear();
    return out;
}

QJsonArray Radicale::events() const
{
    return runClient({QStringLiteral("events"), calendar().toString(), user(), password()});
}

QJsonArray Radicale::cards() const
{
    return runClient({QStringLiteral("cards"), addressBook().toString(), user(), password()});
}

// Has the script rewrite the summary of the event at href, as a second client would; true only on
// a normal zero exit within a minute.
bool Radicale::changeEvent(const QString &href, const QString &summary) const
{
    QProcess python;
    python.start(kPython, {QStringLiteral(CLIENTS_DIR "/davclients.py"), QStringLiteral("change"),
                           calendar().toString(), user(), password(), href, summary});
    return python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit &&
           python.exitCode() == 0;
}

// With tls, the certificate and key are loaded as PEM from the clients folder; if either file
// cannot be opened the server keeps the default configuration without a local certificate.
// Listening on port 0 picks a free port, which root reads back.
ScriptedServer::ScriptedServer(Answer answer, bool tls)
    : m_answer(std::move(answer))
    , m_tls(tls)
{
    if (tls) {
        auto server = std::make_unique<QSslServer>();
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        QFile certificate(QStringLiteral(CLIENTS_DIR "/selfsigned.crt"));
        QFile key(QStringLiteral(CLIENTS_DIR "/selfsigned.key"));
        if (certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
            configuration.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
            configuration.setPrivateKey(QSslKey(&key, QSsl::Rsa, QSsl::Pem));
        }
        server->setSslConfiguration(configuration);
        m_server = std::move(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    m_server->listen(QHostAddress::LocalHost, 0);
    // A TLS connection is handed over once its handshake is done (never, when the client refuses it).
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        // Takes every queued connection, since one signal may stand for several.
        while (QTcpSocket *socket = m_server->nextPendingConnection())
            serve(socket);
    });
}

// Each socket gets its own buffer, shared with its readyRead handler. Bytes pile up until a full
// header block and its Content-Length body have arrived, and one read may hold several requests,
// which the loop serves in turn. Only Content-Length framing is understood, and the request line
// gives the method and path passed to the callback.
void ScriptedServer::serve(QTcpSocket *socket)
{
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        *buffer += socket->readAll();
        for (;;) {
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer->left(end);
            qsizetype length = 0;
            for (const QByteArray &line : head.split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            // A 100-byte head with Content-Length 20 needs 124 bytes (100, then 4 for the blank
            // line, then 20) before the request is served.
            if (buffer->size() < end + 4 + length)
                return;
            const QList<QByteArray> request = head.left(head.indexOf('\r')).split(' ');
            buffer->remove(0, end + 4 + length);
            const auto [status, body] = m_answer(request.value(0), request.value(1));
            // A zero status consumes the request and writes nothing, so the client waits until its
            // own timeout.
            if (status == 0)
                continue; // silent
            // A redirection's body is where it points.
            const bool redirect = status >= 300 && status < 400;
            // The Content-Length written always matches what is sent, which is zero for a
            // redirection.
            const QByteArray content = redirect ? QByteArray() : body;
            socket->write("HTTP/1.1 " + QByteArray::number(status) + " Risposta\r\n" +
                          (redirect ? "Location: " + body + "\r\n" : QByteArray()) +
                          "Content-Type: application/xml; charset=utf-8\r\nContent-Length: " +
                          QByteArray::number(content.size()) + "\r\n\r\n" + content);
        }
    });
    // Each socket is deleted once the peer disconnects, and the readyRead handler, connected with
    // the socket as its context, goes with it.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

QUrl ScriptedServer::root() const
{
    // The scheme follows the tls flag, so a client reaches the TLS server only through https.
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/")
                    .arg(m_tls ? u"https"_qs : u"http"_qs)
                    .arg(m_server->serverPort()));
}
