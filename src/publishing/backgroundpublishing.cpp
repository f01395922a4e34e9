/*
 * Runs the publishing on a worker thread, one run at a time; m_thread being non-null is the busy
 * flag. afterSave and publishNow both go through start, whose thread reads the folder's settings,
 * finds a password and publishes into a shared report. The thread's finished signal, handled on
 * this object's thread, clears m_thread and calls ended. ended reports the result and starts one
 * queued rerun if a save came in meanwhile. The stop flag is shared with the worker by pointer.
 */
#include "publishing/backgroundpublishing.h"

#include "base/environment.h"
#include "publish/serverpassword.h"
#include "toolkit/archivewrites.h"

#include <QEventLoop>
#include <QThread>

#include <memory>

BackgroundPublishing::BackgroundPublishing(QObject *parent)
    : QObject(parent)
{}

BackgroundPublishing::~BackgroundPublishing()
{
    // Set before waiting, so the running publish is asked to stop and ended starts no queued
    // rerun.
    m_stop = true;
    waitForIdle();
}

void BackgroundPublishing::afterSave(QWidget *window)
{
    // Saves during a run only set a flag: any number of them collapse into one rerun, reported to
    // the last window.
    if (m_thread) {
        m_again = true;
        m_againWindow = window;
        return;
    }
    start({}, window, {});
}

void BackgroundPublishing::publishNow(const QString &password,
                                      std::function<void(const Publishing::Report &)> done)
{
    // A non-empty password is kept, so later publishes after saves can use it.
    if (!password.isEmpty())
        m_password = password;
    if (m_thread) {
        Publishing::Report report;
        report.failure = Publishing::Report::Failure::Busy;
        report.message = QStringLiteral("È già in corso una pubblicazione: attendere che finisca.");
        done(report);
        return;
    }
    start(password, {}, std::move(done));
}

// A local event loop lets the finished signal be delivered; the loop repeats until no thread
// remains, and returns at once when idle.
void BackgroundPublishing::waitForIdle()
{
    QEventLoop loop;
    connect(this, &BackgroundPublishing::idle, &loop, &QEventLoop::quit);
    while (m_thread)
        loop.exec();
}

void BackgroundPublishing::start(const QString &password, QPointer<QWidget> window, Done done)
{
    const QString folder = ProgramFolder::path();
    // The password given wins, else the one remembered; if both are empty, the worker falls back
    // to the keyring.
    const QString typed = password.isEmpty() ? m_password : password;
    // Shared between the worker, which fills it, and the finished handler, which reads it after
    // the thread has ended.
    auto report = std::make_shared<Publishing::Report>();
    const bool onDemand = bool(done);
    m_thread = QThread::create([folder, typed, report, onDemand, stop = &m_stop] {
        const StorageResult<ServerSettings::Settings> settings = ServerSettings::read(folder);
        if (!settings || !settings.value().configured()) {
            report->failure = Publishing::Report::Failure::NotConfigured;
            report->message =
                settings ? QStringLiteral("Il server non è stato impostato.")
                         : QStringLiteral("Il file «%1» non può essere letto.").arg(ServerSettings::kFile);
            // After a save, a folder without server settings has simply nothing to publish; an
            // unreadable file stays a failure.
            if (!onDemand && settings)
                report->failure = Publishing::Report::Failure::None; // nothing to do after a save
            return;
        }
        QString password = typed;
        if (password.isEmpty())
            password = ServerPassword::read(settings.value()).value_or(QString());
        if (password.isEmpty()) {
            report->failure = Publishing::Report::Failure::WrongPassword;
            report->message =
                QStringLiteral("la password del server non è conservata nel portachiavi: inserirla "
                               "nella finestra «Pubblica» del menu principale.");
            return;
        }
        Publishing::Options options;
        options.stop = stop;
        *report = Publishing::publish(folder, settings.value(), password, options);
    });
    // `this` as context makes the handler run on this object's thread; deleteLater because the
    // thread is still emitting the signal.
    connect(m_thread, &QThread::finished, this, [this, report, window, done = std::move(done)] {
        m_thread->deleteLater();
        m_thread = nullptr;
        ended(*report, window, done);
    });
    m_thread->start();
}

void BackgroundPublishing::ended(const Publishing::Report &report, QPointer<QWidget> window, const Done &done)
{
    if (done) {
        done(report);
    } else if (!report.ok() && report.failure != Publishing::Report::Failure::Stopped) {
        // The same failure message twice is shown once; a stopped run is never shown.
        if (report.message != m_lastFailure && window)
            showInStatusStrip(window, report.summary());
        m_lastFailure = report.message;
    } else if (report.ok() && (!m_lastFailure.isEmpty() || !report.conflicts.isEmpty())) {
        // Working again after a failure, or a change on the server left as it is: said too.
        if (window)
            showInStatusStrip(window, report.summary());
        m_lastFailure.clear();
    }
    // The queued rerun starts here, so idle is emitted only after the last run.
    if (m_again && !m_stop) {
        m_again = false;
        start({}, m_againWindow, {});
        return;
    }
    emit idle();
}
