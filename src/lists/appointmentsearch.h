#pragma once

#include "lists/recordsearch.h"
#include "storage/appointmentrecord.h"

#include <QList>

// The matching of the appointment search: the fields the user filled in, each against its record field.
namespace AppointmentSearch {

using SearchCriterion = RecordSearch::Criterion<AppointmentRecord>;

// True when every criterion's words occur in its field (see RecordSearch::matchesAll).
bool matchesAll(const AppointmentRecord &record, const QList<SearchCriterion> &criteria);

} // namespace AppointmentSearch
