#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The order of the sorted lists: by character, with only A-Z folded to a-z (accented letters keep their
// case), equal lines in the order they came. The lists of a big archive hold a hundred thousand lines,
// so the order is worked out on keys of eight folded characters kept beside each line, ties settled from
// where the lines differ, on two threads for long lists.
namespace LineOrder {

// The positions of the lines in sorted order. The views must stay valid while this runs.
std::vector<qsizetype> order(const std::vector<QStringView> &lines);

} // namespace LineOrder
