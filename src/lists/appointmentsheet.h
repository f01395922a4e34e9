#pragma once

#include "lists/reportpages.h"
#include "storage/appointmentrecord.h"

#include <QDateTime>

// The printed appointment, "Scheda Appuntamento": one A4 page with a title band, thirteen framed rows
// (a label, a line, the value) and a foot band with the moment of printing. It is filled from what the
// appointment card shows, saved or not.
namespace AppointmentSheet {

inline const QString kName = QStringLiteral("Scheda Appuntamento");

// The sheet as designed, before any fill.
Report::Template design();

// The sheet of the card `card`, printed at `moment`: each value trimmed, the time as hour ":" minute, the
// last row "Sì" or "No".
Report::Template filled(const AppointmentRecord &card, const QDateTime &moment);

// The same, laid out on its page.
Report::PreparedReport prepared(const AppointmentRecord &card, const QDateTime &moment);

} // namespace AppointmentSheet
