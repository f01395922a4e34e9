/*
 * Finds the next list line holding the typed words, A-Z folded, stepping forward from the
 * selection and wrapping at the end, and keeps the words so a repeated search carries on.
 */
#include "lists/findinlist.h"

#include "base/text.h"

#include <vector>

namespace FindInList {

Result find(std::span<const QStringView> lines, int selected, const QString &typed, QString &lastSearch)
{
    if (lines.empty())
        return {Result::EmptyList, selected};
    const int count = int(lines.size());
    if (selected < 0 || selected >= count)
        selected = 0;
    const QString words = Text::lowerAZ(typed);
    // Empty words find nothing.
    auto matches = [&](int i) {
        return !words.isEmpty() && Text::containsFoldedAZ(lines[std::size_t(i)], words);
    };

    int found = -1;
    const bool newWords = words != lastSearch;
    const int start = newWords ? 0 : selected;
    if (newWords && matches(0)) {
        found = 0;
    } else {
        int i = start;
        do {
            i = (i + 1) % count;
            if (matches(i)) {
                found = i;
                break;
            }
        } while (i != start);
    }
    // The words are kept even when nothing is found, so a repeated press with the same words goes
    // on from the selection.
    lastSearch = words;
    if (found < 0)
        return {Result::NotFound, selected};
    return {Result::Found, found};
}

} // namespace FindInList
