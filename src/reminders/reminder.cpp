/*
 * Builds the words of the imminent-appointments notification from the agenda's lines and remembers
 * which lines were already announced in this run.
 */
#include "reminders/reminder.h"

#include "lists/appointmentlines.h"
#include "lists/packedlines.h"

namespace Reminder {

namespace {
// Example: 7 lines give five lines and "… e altri 2".
constexpr qsizetype kBodyLines = 5;
}

StorageResult<QStringList> imminentLines(const QString &folder, const QDate &today)
{
    PackedLines lines;
    if (const StorageStatus status = AppointmentLines::imminent(folder, today, &lines); !status)
        return status;
    QStringList texts;
    texts.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        texts << lines.at(i).toString();
    return texts;
}

QString title(qsizetype count)
{
    return count == 1 ? QStringLiteral("Orvella: 1 appuntamento imminente")
                      : QStringLiteral("Orvella: %1 appuntamenti imminenti").arg(count);
}

QString body(const QStringList &lines)
{
    QStringList shown;
    for (qsizetype i = 0; i < lines.size() && i < kBodyLines; ++i)
        shown << lines[i].simplified();
    if (lines.size() > kBodyLines)
        shown << QStringLiteral("… e altri %1").arg(lines.size() - kBodyLines);
    return shown.join(u'\n');
}

// Lines are compared as whole texts, so an appointment whose line changes counts as new; every
// line is recorded, even after the first new one is found.
bool Announced::takeNew(const QStringList &lines)
{
    bool fresh = false;
    for (const QString &line : lines) {
        if (!m_lines.contains(line)) {
            m_lines.insert(line);
            fresh = true;
        }
    }
    return fresh;
}

} // namespace Reminder
