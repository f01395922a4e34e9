#pragma once

#include <QtGlobal>

// What the four navigation arrows of a card do, given the number of records in the
// archive and the record the card shows (0 for a new card).
namespace Navigation {

enum class Button { First, Previous, Next, Last };

struct Outcome
{
    enum Kind { ShowRecord, EmptyArchive, ClearAndEmptyArchive, Nothing } kind;
    qint64 record = 0; // 1-based, for ShowRecord
};

Outcome decide(Button button, qint64 count, qint64 position);

} // namespace Navigation
