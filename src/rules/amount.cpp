#include "rules/amount.h"

#include "base/text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace Amount {

namespace {

// The parts of an amount: digits with at most one ',' and at least one digit; anything else (blanks
// included) is not an amount.
struct Parts
{
    QStringView whole;
    QStringView decimals;
};

std::optional<Parts> split(QStringView text)
{
    qsizetype comma = -1;
    bool digit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c == u',' && comma < 0)
            comma = i;
        else
            return std::nullopt;
    }
    if (!digit)
        return std::nullopt;
    if (comma < 0)
        return Parts{text, {}};
    return Parts{text.first(comma), text.sliced(comma + 1)};
}

bool parse(const QString &text, double *value)
{
    const std::optional<Parts> parts = split(text);
    if (!parts)
        return false;
    std::string ascii;
    ascii.reserve(text.size() + 1);
    ascii.push_back('0');
    for (QChar c : parts->whole)
        ascii.push_back(char(c.unicode()));
    ascii.push_back('.');
    for (QChar c : parts->decimals)
        ascii.push_back(char(c.unicode()));
    const auto [end, error] =
        std::from_chars(ascii.data(), ascii.data() + ascii.size(), *value, std::chars_format::fixed);
    return error == std::errc() && end == ascii.data() + ascii.size() && std::isfinite(*value);
}

constexpr quint64 kLimb = 1'000'000'000'000'000'000ULL; // 10^18
constexpr int kLimbDigits = 18;
constexpr auto kPowersOfTen = [] {
    std::array<quint64, kLimbDigits + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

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

bool Total::add(QStringView amount)
{
    amount = Text::trimmedView(amount);
    if (amount.isEmpty())
        return true;
    const std::optional<Parts> parts = split(amount);
    if (!parts)
        return false;
    // Leading zeros of the whole part and trailing zeros of the decimals change nothing.
    QStringView whole = parts->whole;
    while (!whole.isEmpty() && whole.front() == u'0')
        whole = whole.sliced(1);
    QStringView decimals = parts->decimals;
    while (!decimals.isEmpty() && decimals.back() == u'0')
        decimals.chop(1);
    if (whole.size() > kLimbDigits || decimals.size() > kLimbDigits)
        return false;
    quint64 units = 0;
    for (QChar c : whole)
        units = units * 10 + (c.unicode() - u'0');
    quint64 fraction = 0;
    for (QChar c : decimals)
        fraction = fraction * 10 + (c.unicode() - u'0');
    fraction *= kPowersOfTen[kLimbDigits - decimals.size()]; // in units of 10^-18
    m_wholeLow += units;
    m_fraction += fraction;
    carry();
    return true;
}

void Total::add(const Total &other)
{
    m_wholeLow += other.m_wholeLow;
    m_wholeHigh += other.m_wholeHigh;
    m_fraction += other.m_fraction;
    carry();
}

void Total::carry()
{
    // Each part stays below its base, so the sum of two never overflows 64 bits.
    if (m_fraction >= kLimb) {
        m_fraction -= kLimb;
        ++m_wholeLow;
    }
    if (m_wholeLow >= kLimb) {
        m_wholeLow -= kLimb;
        ++m_wholeHigh;
    }
}

QString Total::text() const
{
    constexpr quint64 kPerHundredth = kLimb / 100;
    quint64 hundredths = m_fraction / kPerHundredth;
    quint64 low = m_wholeLow;
    quint64 high = m_wholeHigh;
    if (m_fraction % kPerHundredth >= kPerHundredth / 2 && ++hundredths == 100) {
        hundredths = 0;
        if (++low == kLimb) {
            low = 0;
            ++high;
        }
    }
    QString text =
        high > 0 ? QString::number(high) + QStringLiteral("%1").arg(low, kLimbDigits, 10, QLatin1Char('0'))
                 : QString::number(low);
    text += u',';
    text += QStringLiteral("%1").arg(hundredths, 2, 10, QLatin1Char('0'));
    return text;
}

} // namespace Amount
