#pragma once

#include "rules/fieldproblem.h"
#include "storage/appointmentrecord.h"

#include <QString>
#include <QStringList>

#include <optional>

// The rules of an appointment, whoever makes it: the appointment card, an import, the command line.
namespace AppointmentRules {

using Problem = FieldProblem<AppointmentRecord>;

// The first reason an appointment cannot be saved, in the card's order; none when it can. Date, warning
// days, kind of commitment, reason and contact must not be blank, and the amount must have at most 12
// digits before the comma (so that it fits the record with its two decimals).
std::optional<Problem> validate(const AppointmentRecord &record);

// The appointment as it is stored: the amount with exactly two decimals, the time made of hour and
// minute. Meant for a record that passed validate().
AppointmentRecord normalized(AppointmentRecord record);

// The text a field holds once the user leaves it: an hour or a minute that is not one of its list is
// emptied, blank warning days become "0", an amount that fits the record gets its two decimals (one too
// long is left as it is, for Save to refuse). Other fields keep their text.
QString leftField(AppointmentRecord::Field field, const QString &text);

// The lists of the hour and minute fields: "00" to "23", "00" to "59".
const QStringList &hours();
const QStringList &minutes();

} // namespace AppointmentRules
