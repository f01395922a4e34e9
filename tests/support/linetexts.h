#pragma once

#include "lists/packedlines.h"

#include <QStringList>

// The texts of packed lines, in their order.
inline QStringList lineTexts(const PackedLines &lines)
{
    QStringList texts;
    texts.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        texts.append(lines.at(i).toString());
    return texts;
}
