/*
 * Checks a card number with the Luhn digit over the digits in its first 20 characters. The issuer
 * is then named from the code that CardIssuerCode returns together with the number's first two
 * characters.
 */
#include "rules/paymentcard.h"

#include <array>

namespace {

constexpr int kDigitWindow = 20;

struct IssuerGroup
{
    int issuerCode;
    std::array<const char *, 3> prefixes; // first two characters; none means the whole family
    const char *name;
};

// For code 1 the groups are tried in order and matched on their prefixes; a group without prefixes
// names its whole code.
constexpr std::array<IssuerGroup, 6> kGroups = {{
    {1, {"30", "36", "38"}, "Diner's Club / Carte Blanche"},
    {1, {"34", "37", nullptr}, "American Express"},
    {1, {"31", "33", "35"}, "JCB"},
    {2, {nullptr, nullptr, nullptr}, "Visa"},
    {3, {nullptr, nullptr, nullptr}, "MasterCard"},
    {4, {nullptr, nullptr, nullptr}, "Discover"},
}};

} // namespace

int CardIssuerCode(const QString &number)
{
    // Twenty slots are enough, because at most 20 characters are read.
    std::array<int, kDigitWindow> digits{};
    int length = 0;
    const qsizetype window = qMin<qsizetype>(number.size(), kDigitWindow);
    for (qsizetype i = 0; i < window; ++i) {
        const char16_t c = number.at(i).unicode();
        if (c >= u'0' && c <= u'9')
            digits[length++] = c - u'0';
    }
    if (length == 0)
        return 0;
    // Luhn: from the digit left of the check digit, every other digit is doubled.
    int sum = 0;
    bool doubled = true;
    for (int i = length - 2; i >= 0; --i) {
        int d = digits[i];
        if (doubled) {
            d *= 2;
            if (d >= 10)
                d -= 9;
        }
        sum += d;
        doubled = !doubled;
    }
    // The check digit must bring the sum to a multiple of 10: a sum of 13 expects 7, and a sum of
    // 20 expects 0.
    const int expected = (10 - sum % 10) % 10;
    if (digits[length - 1] != expected)
        return 0;
    // For "4111 1111 1111 1111" the check holds, and the first digit 4 gives 2.
    return digits[0] - 2;
}

std::optional<QString> CardIssuerName(int issuerCode, const QString &number)
{
    const QStringView lead = QStringView(number).left(2);
    for (const IssuerGroup &group : kGroups) {
        if (group.issuerCode != issuerCode)
            continue;
        if (!group.prefixes[0])
            return QString::fromUtf8(group.name);
        for (const char *prefix : group.prefixes) {
            if (prefix && lead == QLatin1String(prefix))
                return QString::fromUtf8(group.name);
        }
    }
    return std::nullopt;
}
