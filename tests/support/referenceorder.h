#pragma once

#include "base/text.h"

#include <QStringView>

// The sorted lists' order written the plain way, one comparison at a time: the reference the fast sort
// is checked against.
inline bool lessFoldingAZ(QStringView a, QStringView b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = Text::foldedAZ(a.utf16()[i]);
        const char16_t y = Text::foldedAZ(b.utf16()[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}
