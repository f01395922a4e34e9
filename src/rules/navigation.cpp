/*
 * Maps an arrow, the archive size and the shown record (0 for a new card) to what the card must
 * do, with records counted from 1.
 */
#include "rules/navigation.h"

namespace Navigation {

Outcome decide(Button button, qint64 count, qint64 position)
{
    switch (button) {
    case Button::First:
        return count == 0 ? Outcome{Outcome::EmptyArchive} : Outcome{Outcome::ShowRecord, 1};
    case Button::Previous:
        // On the first record, Previous does nothing, before the count is even looked at; from a
        // new card it shows record 1.
        if (position == 1)
            return {Outcome::Nothing};
        if (count == 0)
            return {Outcome::EmptyArchive};
        return {Outcome::ShowRecord, position == 0 ? 1 : position - 1};
    case Button::Next:
        if (count == 0)
            return {Outcome::ClearAndEmptyArchive};
        if (position == 0)
            return {Outcome::ShowRecord, 1};
        return position < count ? Outcome{Outcome::ShowRecord, position + 1} : Outcome{Outcome::Nothing};
    case Button::Last:
        return count == 0 ? Outcome{Outcome::EmptyArchive} : Outcome{Outcome::ShowRecord, count};
    }
    return {Outcome::Nothing};
}

} // namespace Navigation
