#include "base/crypt.h"

namespace Crypt {

namespace {
constexpr quint16 kStartKey = 9736;
constexpr quint16 kMultiplier = 40813;
constexpr quint16 kAddend = 53926;

quint16 nextKey(quint8 scrambled, quint16 key)
{
    return quint16((quint32(scrambled) + key) * kMultiplier + kAddend);
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}
} // namespace

QString Scramble(const QString &plain)
{
    static const char digits[] = "0123456789ABCDEF";
    QString result;
    result.reserve(plain.size() * 2);
    quint16 key = kStartKey;
    for (QChar ch : plain) {
        const quint8 b = quint8(ch.unicode() & 0xFF);
        const quint8 c = quint8(b ^ (key >> 8));
        result.append(QLatin1Char(digits[c >> 4]));
        result.append(QLatin1Char(digits[c & 0x0F]));
        key = nextKey(c, key);
    }
    return result;
}

std::optional<QString> Unscramble(const QString &hex)
{
    const qsizetype n = hex.size() / 2;
    QString result;
    result.reserve(n);
    quint16 key = kStartKey;
    for (qsizetype i = 0; i < n; ++i) {
        const int hi = hexValue(hex.at(2 * i));
        const int lo = hexValue(hex.at(2 * i + 1));
        if (hi < 0 || lo < 0)
            return std::nullopt;
        const quint8 c = quint8(hi * 16 + lo);
        result.append(QChar(char16_t(c ^ (key >> 8))));
        key = nextKey(c, key);
    }
    return result;
}

} // namespace Crypt
