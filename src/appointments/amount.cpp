#include "appointments/amount.h"

#include "app/text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Amount {

namespace {

// Reads digits with at most one ',' and at least one digit; anything else is not an amount.
bool parse(const QString &text, double *value)
{
    std::string ascii;
    ascii.reserve(text.size());
    bool comma = false;
    bool digit = false;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digit = true;
            ascii.push_back(char(c.unicode()));
        } else if (c == u',' && !comma) {
            comma = true;
            ascii.push_back('.');
        } else {
            return false;
        }
    }
    if (!digit)
        return false;
    if (ascii.front() == '.')
        ascii.insert(ascii.begin(), '0');
    const auto [end, error] =
        std::from_chars(ascii.data(), ascii.data() + ascii.size(), *value, std::chars_format::fixed);
    return error == std::errc() && end == ascii.data() + ascii.size() && std::isfinite(*value);
}

} // namespace

bool fitsRecord(QStringView typed)
{
    const qsizetype comma = typed.indexOf(u',');
    const QStringView whole = comma < 0 ? typed : typed.first(comma);
    qsizetype digits = 0;
    for (QChar c : whole)
        digits += c >= u'0' && c <= u'9';
    // Twelve nines with decimals that round up give thirteen digits.
    return digits <= 12 && (digits < 12 || normalized(typed.toString()).size() <= 15);
}

long long roundedHundredths(double value)
{
    // Not a number, infinite, or too big for its hundredths to fit a long long: nothing to round.
    if (!(std::fabs(value) < 9e16))
        return 0;
    // Every double has a finite decimal expansion (at most 1074 fractional digits); with all of them
    // printed, floor(v x 100 + 1/2) is the integer part and first two decimals, plus one when the
    // third decimal is 5 or more.
    char buffer[1500];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 1074);
    if (error != std::errc())
        return 0;
    const std::string_view text(buffer, end - buffer);
    const std::size_t point = text.find('.');
    long long hundredths = 0;
    for (std::size_t i = 0; i < point; ++i)
        hundredths = hundredths * 10 + (text[i] - '0');
    hundredths = hundredths * 100 + (text[point + 1] - '0') * 10 + (text[point + 2] - '0');
    if (text[point + 3] >= '5')
        ++hundredths;
    return value < 0 ? -hundredths : hundredths;
}

QString normalized(const QString &typed)
{
    const QString text = Text::trimmed(typed);
    double value = 0;
    if (text.isEmpty() || !parse(text, &value) || value >= 1e16)
        return QStringLiteral("0,00");
    const double rounded = double(roundedHundredths(value)) / 100.0;
    // Shortest form with at most 15 significant digits, then exactly two decimals.
    QString result = QString::number(rounded, 'g', 15);
    result.replace(u'.', u',');
    const qsizetype comma = result.indexOf(u',');
    if (comma < 0)
        result += QStringLiteral(",00");
    else if (comma == result.size() - 2)
        result += u'0';
    return result;
}

} // namespace Amount
