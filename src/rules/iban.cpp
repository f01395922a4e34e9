#include "rules/iban.h"

#include "base/text.h"

#include <cstdint>

namespace {

// The value of a piece of at most nine decimal digits; -1 when it holds anything else.
int32_t pieceValue(QStringView piece)
{
    if (piece.isEmpty() || piece.size() > 9)
        return -1;
    int32_t value = 0;
    for (QChar c : piece) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QString IbanLettersToDigits(const QString &text)
{
    QString result;
    result.reserve(text.size() * 2);
    for (QChar c : text) {
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            result += QString::number(c.unicode() - u'A' + 10);
        else
            result += c;
    }
    return result;
}

int IbanRemainder(const QString &text)
{
    QString work = Text::upperAZ(text);
    const qsizetype label = work.indexOf(QLatin1String("IBAN"));
    if (label >= 0)
        work.remove(label, 4);
    // Country code and check digits go last.
    work = IbanLettersToDigits(work.mid(4) + work.left(4));
    if (work.isEmpty())
        return 0;

    // Nine digits at a time, each piece led by the remainder so far (one or two digits), so every value
    // stays below 10^9.
    qsizetype position = 0;
    qsizetype pieceLength = 9;
    QString carried;
    int32_t remainder = 0;
    while (position < work.size()) {
        carried += QStringView(work).mid(position, pieceLength);
        const int32_t value = pieceValue(carried);
        if (value < 0)
            return 0;
        remainder = value % 97;
        position += pieceLength;
        carried = QString::number(remainder);
        pieceLength = 9 - carried.size();
    }
    return remainder;
}

bool IsValidIban(const QString &text)
{
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    return IbanRemainder(compact) == 1;
}
