#pragma once

#include "base/storageresult.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// What reminds the user of the imminent appointments outside the agenda: the notification's words, and
// which appointments were already announced in this run.
namespace Reminder {

// The imminent appointments of the folder on `today`, as the agenda lists them (its lines, in its order).
StorageResult<QStringList> imminentLines(const QString &folder, const QDate &today);

// "Orvella: N appuntamenti imminenti" (one: "Orvella: 1 appuntamento imminente").
QString title(qsizetype count);
// The first few lines, blanks run together, and how many more there are.
QString body(const QStringList &lines);

// The appointments announced so far in this run, by their agenda line. A check announces when an imminent
// appointment is not among them (a new one, or one that became imminent with the new day).
class Announced
{
public:
    // True when `lines` hold one not announced yet; they all count as announced from now on.
    bool takeNew(const QStringList &lines);

private:
    QSet<QString> m_lines;
};

} // namespace Reminder
