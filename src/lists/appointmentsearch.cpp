/*
 * Matches appointment records against search criteria by handing them to RecordSearch::matchesAll.
 */
#include "lists/appointmentsearch.h"

namespace AppointmentSearch {

bool matchesAll(const AppointmentRecord &record, const QList<SearchCriterion> &criteria)
{
    return RecordSearch::matchesAll(record, criteria);
}

} // namespace AppointmentSearch
