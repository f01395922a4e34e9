#include "app/busyprogress.h"

#include "app/services.h"
#include "app/testing.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>

namespace {
std::chrono::milliseconds g_delay{1000};

const QString kReading = QStringLiteral("Lettura dell'archivio in corso. Attendere...");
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
        m_dialog->setValue(int(std::clamp<qint64>(done * 1000 / total, 0, 1000)));
    repaint();
}

void BusyProgress::show(const QString &text, int maximum)
{
    if (m_dialog && m_text == text)
        return;
    if (!m_dialog) {
        m_dialog = new QProgressDialog(m_window);
        m_dialog->setObjectName(QStringLiteral("dlgAttesa"));
        m_dialog->setWindowTitle(QStringLiteral(" Orvella"));
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setCancelButton(nullptr);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
    }
    m_text = text;
    m_dialog->setLabelText(text);
    m_dialog->setRange(0, maximum);
    m_dialog->show();
    if (Services::Hooks *hooks = Services::hooks())
        hooks->progressShown << text;
}

void BusyProgress::repaint()
{
    // The window's thread is busy with the archive: let the dialog paint, but take no input meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
