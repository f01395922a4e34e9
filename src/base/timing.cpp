/*
 * Writes timing lines to the lcTiming category at info level. ScopedTiming checks that level once,
 * when it is built, and reads the clock and keeps the subject only when it is on; its destructor
 * writes the line. untilEventLoop captures a started timer in a zero-delay single shot, which
 * writes when the event loop runs it.
 */
#include "base/timing.h"

#include <QTimer>

Q_LOGGING_CATEGORY(lcTiming, "orvella.timing", QtWarningMsg)

namespace {
void write(const char *what, const QString &subject, qint64 nanoseconds, qint64 count, const char *unit)
{
    QString line = QLatin1String(what);
    if (!subject.isEmpty())
        line += u' ' + subject;
    // Nanoseconds become milliseconds with one decimal: 12,500,000 ns gives "12.5 ms".
    line += QStringLiteral(": %1 ms").arg(QString::number(double(nanoseconds) / 1e6, 'f', 1));
    if (unit)
        line += QStringLiteral(", %1 %2").arg(count).arg(QLatin1String(unit));
    qCInfo(lcTiming).noquote() << line;
}
} // namespace

ScopedTiming::ScopedTiming(const char *what, const QString &subject)
    : m_what(what)
    , m_on(lcTiming().isInfoEnabled())
{
    if (m_on) {
        m_subject = subject;
        m_timer.start();
    }
}

ScopedTiming::~ScopedTiming()
{
    if (m_on)
        write(m_what, m_subject, m_timer.nsecsElapsed(), m_count, m_unit);
}

void ScopedTiming::untilEventLoop(const char *what, const QString &subject, QObject *context)
{
    if (!lcTiming().isInfoEnabled())
        return;
    QElapsedTimer timer;
    timer.start();
    QTimer::singleShot(0, context,
                       [what, subject, timer] { write(what, subject, timer.nsecsElapsed(), -1, nullptr); });
}
