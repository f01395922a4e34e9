#pragma once

#include "lists/recordsearch.h"
#include "storage/contactrecord.h"

#include <QList>

#include <array>

// The matching of the contact search: up to ten fields the user filled in, each against its record field.
namespace ContactSearch {

using SearchCriterion = RecordSearch::Criterion<ContactRecord>;

// The record fields the search looks in, in the order of the search window's fields.
inline constexpr std::array<ContactRecord::Field, 10> kCriterionFields{
    ContactRecord::Cliente,   ContactRecord::ComuneRes,   ContactRecord::PartitaIva, ContactRecord::CodFisc,
    ContactRecord::Documento, ContactRecord::Occupazione, ContactRecord::Prodotti,   ContactRecord::Zona,
    ContactRecord::Questioni, ContactRecord::Note};

// True when every criterion's words occur in its field (see RecordSearch::matchesAll).
inline bool matchesAll(const ContactRecord &record, const QList<SearchCriterion> &criteria)
{
    return RecordSearch::matchesAll(record, criteria);
}

} // namespace ContactSearch
