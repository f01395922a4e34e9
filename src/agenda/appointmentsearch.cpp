#include "agenda/appointmentsearch.h"

#include "app/text.h"

#include <algorithm>

namespace AppointmentSearch {

bool matchesAll(const AppointmentRecord &record, const QList<SearchCriterion> &criteria)
{
    return std::all_of(criteria.begin(), criteria.end(), [&](const SearchCriterion &criterion) {
        return Text::containsFoldedAZ(record.view(criterion.field), criterion.words);
    });
}

} // namespace AppointmentSearch
