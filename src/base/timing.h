#pragma once

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QString>

class QObject;

// How long the slow steps take (scans, list fills, sorts, window shows), for a user whose archive sits
// on a slow network share to report. Off by default; QT_LOGGING_RULES="orvella.timing=true" turns it
// on, and each step then writes one line: "<what>: <n> ms".
Q_DECLARE_LOGGING_CATEGORY(lcTiming)

// Times the scope it lives in and writes the line when it ends, e.g. "scan <file>: 12.5 ms, 100000
// records". When the category is off it reads no clock and copies nothing. `what` and the units are
// string literals: they are kept, not copied.
class ScopedTiming
{
public:
    explicit ScopedTiming(const char *what, const QString &subject = QString());
    ~ScopedTiming();
    ScopedTiming(const ScopedTiming &) = delete;
    ScopedTiming &operator=(const ScopedTiming &) = delete;

    bool isOn() const { return m_on; }
    // For a subject that costs something to work out: set it only when isOn().
    void setSubject(const QString &subject) { m_subject = subject; }
    // Adds how many things the step went through, e.g. (100000, "records").
    void setCount(qint64 count, const char *unit)
    {
        m_count = count;
        m_unit = unit;
    }

    // Times from now until the event loop next gets control, which includes the work done on the way
    // there (a window's show handlers, its first layout). Writes nothing if `context` goes first.
    static void untilEventLoop(const char *what, const QString &subject, QObject *context);

private:
    const char *m_what;
    QString m_subject;
    const char *m_unit = nullptr;
    qint64 m_count = -1;
    QElapsedTimer m_timer;
    bool m_on;
};
