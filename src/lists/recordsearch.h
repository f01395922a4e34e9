#pragma once

#include "base/text.h"

#include <QList>
#include <QString>

#include <algorithm>

// The matching of the search windows, for any record with field views (appointments, contacts): each
// criterion the user filled in against its own record field, all of them at once.
namespace RecordSearch {

template <class Record> struct Criterion
{
    typename Record::Field field;
    QString words; // as typed, blanks included; not blank
};

// A criterion is given when the words typed for it are not blank: a blank criterion neither keeps a
// record out nor lets one in, and is not counted.
inline bool isGiven(const QString &typed)
{
    return !Text::trimmedView(typed).isEmpty();
}

// Adds the words typed for a field as a criterion, exactly as typed, when they are given.
template <class Record>
void addCriterion(QList<Criterion<Record>> &criteria, typename Record::Field field, const QString &typed)
{
    if (isGiven(typed))
        criteria.append({field, typed});
}

// True when every criterion's words occur in its field, compared with A-Z lowered (accented letters
// keep their case), blanks included. No criteria: every record matches. Reads the record's fields in
// place, so searching a big archive makes no string per field.
template <class Record> bool matchesAll(const Record &record, const QList<Criterion<Record>> &criteria)
{
    return std::all_of(criteria.begin(), criteria.end(), [&](const Criterion<Record> &criterion) {
        return Text::containsFoldedAZ(record.view(criterion.field), criterion.words);
    });
}

} // namespace RecordSearch
