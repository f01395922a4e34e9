/*
 * Keeps the server password in the desktop keyring through QtKeychain, under one service name and
 * a key built from the user, host and port of the settings. Each of read, store and forget builds
 * a job and hands it to run, which waits for it in a local event loop, so each call blocks until
 * the keyring answers or the wait runs out. Once a map is set with setStoreForTests, all three use
 * that map and never touch the keyring.
 */
#include "publish/serverpassword.h"

#include "base/testing.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrl>

#include <qt6keychain/keychain.h>

#include <map>

namespace ServerPassword {

namespace {

const QString kService = QStringLiteral("Orvella");
// A keyring that does not answer (a locked one waiting for a prompt nobody sees) is given up on.
constexpr int kWaitMs = 20000;

std::map<QString, QString> *testStore = nullptr;

QString keyOf(const ServerSettings::Settings &settings)
{
    const QUrl url(settings.calendar.isEmpty() ? settings.addressBook : settings.calendar);
    return settings.user + u'@' + url.host() +
           (url.port() > 0 ? u':' + QString::number(url.port()) : QString());
}

// Runs the job to its end, or until the wait is over; true when it ended without an error.
bool run(QKeychain::Job *job, QString *problem)
{
    // The caller's unique_ptr owns the job; left on auto-delete, the job would delete itself after
    // finishing and be freed twice.
    job->setAutoDelete(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    job->start();
    // A job that finished inside start() skips the loop, which would otherwise sit idle until the
    // timer.
    if (!finished)
        loop.exec();
    if (!finished) {
        if (problem)
            *problem = QStringLiteral("il portachiavi del desktop non risponde");
        return false;
    }
    if (job->error() != QKeychain::NoError) {
        if (problem)
            *problem =
                job->error() == QKeychain::NoBackendAvailable
                    ? QStringLiteral("il desktop non ha un portachiavi disponibile")
                    : QStringLiteral("il portachiavi del desktop ha risposto: %1").arg(job->errorString());
        return false;
    }
    return true;
}

} // namespace

std::optional<QString> read(const ServerSettings::Settings &settings)
{
    if (testStore) {
        const auto it = testStore->find(keyOf(settings));
        return it == testStore->end() ? std::nullopt : std::optional<QString>(it->second);
    }
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(kService);
    job->setKey(keyOf(settings));
    // Any failure, including a keyring that does not answer, reads as no password kept.
    if (!run(job.get(), nullptr))
        return std::nullopt;
    return job->textData();
}

bool store(const ServerSettings::Settings &settings, const QString &password, QString *problem)
{
    if (testStore) {
        (*testStore)[keyOf(settings)] = password;
        return true;
    }
    auto job = std::make_unique<QKeychain::WritePasswordJob>(kService);
    job->setKey(keyOf(settings));
    job->setTextData(password);
    return run(job.get(), problem);
}

void forget(const ServerSettings::Settings &settings)
{
    if (testStore) {
        testStore->erase(keyOf(settings));
        return;
    }
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(kService);
    job->setKey(keyOf(settings));
    (void)run(job.get(), nullptr);
}

void setStoreForTests(std::map<QString, QString> *store)
{
    testStore = store;
}

} // namespace ServerPassword
