#pragma once

#include "storage/appointmentrecord.h"

#include <QList>
#include <QString>

// The matching of the appointment search: the fields the user filled in, each against its record field.
namespace AppointmentSearch {

struct SearchCriterion
{
    AppointmentRecord::Field field;
    QString words; // as typed, blanks included; not blank
};

// True when every criterion's words occur in its field, compared with A-Z lowered (accented letters
// keep their case), blanks included. No criteria: every record matches. Reads the record's fields in
// place, so searching a big archive makes no string per field.
bool matchesAll(const AppointmentRecord &record, const QList<SearchCriterion> &criteria);

} // namespace AppointmentSearch
