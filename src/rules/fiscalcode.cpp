#include "rules/fiscalcode.h"

#include "base/text.h"

#include <array>
#include <optional>

namespace {

// Published values of the check character tables. Index 0-9 holds the digits, 10-35 the letters A-Z; a
// letter that replaces a digit in an omocodic code is simply valued as a letter.
// clang-format off
constexpr std::array<int, 36> kOddValues = {
    1, 0, 5, 7, 9, 13, 15, 17, 19, 21,                                                   // 0-9
    1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23, // A-Z
};
constexpr std::array<int, 36> kEvenValues = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,                                                        // 0-9
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, // A-Z
};
// clang-format on

std::optional<int> tableIndex(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'Z')
        return 10 + (u - u'A');
    return std::nullopt;
}

} // namespace

bool IsValidFiscalCode(const QString &code)
{
    if (code.size() != 16)
        return false;
    const QString upper = Text::upperAZ(code);
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        const std::optional<int> index = tableIndex(upper.at(i));
        if (!index)
            return false;
        // Positions count from 1, so even indexes are the odd positions.
        sum += (i % 2 == 0) ? kOddValues[*index] : kEvenValues[*index];
    }
    return upper.at(15) == QChar(char16_t(u'A' + sum % 26));
}
