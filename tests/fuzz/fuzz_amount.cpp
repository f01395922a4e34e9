// The amount rule: tidying a typed amount and rounding to hundredths.

#include "fuzztarget.h"
#include "rules/amount.h"

#include <QRegularExpression>

#include <cmath>
#include <cstring>

ORVELLA_FUZZ_TARGET(amount)
{
    const QByteArrayView input = Fuzz::bytes(data, size);
    static const QRegularExpression tidy(QStringLiteral("^[0-9]+,[0-9][0-9]$"));
    for (const QString &typed : {QString::fromUtf8(input), Fuzz::utf16(input)}) {
        const QString amount = Amount::normalized(typed);
        // The card tidies only what passes the typing limit: two decimals, and it fits the record's 15
        // characters. Tidying is done once and for all.
        if (Amount::fitsRecord(typed)) {
            FUZZ_CHECK(tidy.match(amount).hasMatch());
            FUZZ_CHECK(amount.size() <= 15);
            FUZZ_CHECK(Amount::normalized(amount) == amount);
        }
    }

    // Any double: the rounded hundredths are within half a hundredth of the value.
    if (size >= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        const long long hundredths = Amount::roundedHundredths(value);
        if (std::isfinite(value) && std::fabs(value) < 1e15)
            FUZZ_CHECK(std::fabs(double(hundredths) - value * 100) <= 0.5 + std::fabs(value) * 1e-13);
    }
    return 0;
}
