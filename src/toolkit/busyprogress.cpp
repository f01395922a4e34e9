#include "toolkit/busyprogress.h"

#include "base/testing.h"
#include "toolkit/services.h"

#include <QApplication>
#include <QProgressDialog>
#include <QStringList>

#include <mutex>

#include <algorithm>

namespace {
std::chrono::milliseconds g_delay{1000};

const QString kReading = QStringLiteral("Lettura dell'archivio in corso. Attendere...");
int permille(qint64 done, qint64 total)
{
    return total > 0 ? int(std::clamp<qint64>(done * 1000 / total, 0, 1000)) : 0;
}

const QString kWaiting =
    QStringLiteral("L'archivio è in uso da un'altra postazione. Attesa in corso per potervi accedere...");
} // namespace

namespace LongActions {
void setProgressDelayForTests(std::chrono::milliseconds delay)
{
    g_delay = delay;
}
} // namespace LongActions

BusyProgress::BusyProgress(QWidget *window, const QString &workText)
    : m_window(window)
    , m_previous(StorageProgressSink::current())
    , m_workText(workText.isEmpty() ? kReading : workText)
{
    m_clock.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StorageProgressSink::set(this);
}

BusyProgress::~BusyProgress()
{
    StorageProgressSink::set(m_previous);
    delete m_dialog;
    QApplication::restoreOverrideCursor();
}

bool BusyProgress::due() const
{
    return m_clock.elapsed() >= g_delay.count();
}

void BusyProgress::waitingForLock()
{
    if (!due())
        return;
    show(kWaiting, 0); // no end in sight: a moving bar
    repaint();
}

void BusyProgress::scanned(qint64 done, qint64 total)
{
    if (!due())
        return;
    show(m_workText, 1000);
    if (total > 0)
        m_dialog->setValue(permille(done, total));
    repaint();
}

namespace {
// The progress dialog over a window, with or without its cancel button.
QProgressDialog *progressDialog(QWidget *window, bool cancellable)
{
    auto *dialog = new QProgressDialog(window);
    dialog->setObjectName(QStringLiteral("dlgAttesa"));
    dialog->setWindowTitle(QStringLiteral(" Orvella"));
    dialog->setWindowModality(Qt::WindowModal);
    if (cancellable)
        dialog->setCancelButtonText(QStringLiteral("Annulla"));
    else
        dialog->setCancelButton(nullptr);
    dialog->setMinimumDuration(0);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    return dialog;
}

void showDialog(QProgressDialog *dialog, const QString &text, int maximum)
{
    dialog->setLabelText(text);
    dialog->setRange(0, maximum);
    dialog->show();
    if (Services::Hooks *hooks = Services::hooks())
        hooks->progressShown << text;
}
} // namespace

void BusyProgress::show(const QString &text, int maximum)
{
    if (m_dialog && m_text == text)
        return;
    if (!m_dialog)
        m_dialog = progressDialog(m_window, false);
    m_text = text;
    showDialog(m_dialog, text, maximum);
}

void BusyProgress::repaint()
{
    // The window's thread is busy with the archive: let the dialog paint, but take no input meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

CancellableProgress::CancellableProgress(QWidget *window, const QString &text)
    : m_window(window)
    , m_text(text)
{
    m_clock.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CancellableProgress::~CancellableProgress()
{
    if (m_dialog)
        delete m_dialog;
    else
        QApplication::restoreOverrideCursor();
}

bool CancellableProgress::advance(qint64 done, qint64 total)
{
    if (m_cancelled)
        return false;
    if (m_clock.elapsed() < g_delay.count())
        return true;
    if (!m_dialog) {
        // The dialog shows the work goes on; the cursor must not look busy over its cancel button.
        QApplication::restoreOverrideCursor();
        m_dialog = progressDialog(m_window, true);
        showDialog(m_dialog, m_text, 1000);
    }
    m_dialog->setValue(permille(done, total));
    // Unlike a scan, the user's input goes through: the cancel button must take a click. The dialog is
    // modal over the window, so nothing else of the program takes it.
    QCoreApplication::processEvents();
    m_cancelled = m_dialog->wasCanceled();
    return !m_cancelled;
}

namespace {
std::mutex g_noticesMutex;
QStringList g_notices;
} // namespace

void queueArchiveNotice(const QString &text)
{
    const std::lock_guard guard(g_noticesMutex);
    g_notices << text;
}

QStringList takeArchiveNotices()
{
    QStringList notices;
    const std::lock_guard guard(g_noticesMutex);
    notices.swap(g_notices);
    return notices;
}

void showArchiveNotices(QWidget *window)
{
    const QStringList notices = takeArchiveNotices();
    for (const QString &text : notices)
        Services::message(window, MsgKind::Warning, text);
}
