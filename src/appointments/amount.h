#pragma once

#include <QString>

// Amounts are texts with ',' as decimal separator and exactly two decimals ("0,00" when none).
namespace Amount {

// Tidies a typed amount: empty or not a number gives "0,00"; otherwise the value is rounded half up to
// two decimals on its exact binary value (so 2,675, stored just below the half, gives 2,67) and written
// with ',' and exactly two decimals, e.g. "12" -> "12,00", "12,345" -> "12,35".
QString normalized(const QString &typed);

// True when the typed amount has at most 12 digits before the comma (or in all, without a comma) and does
// not round up to 13, so that its tidied form with two decimals fits the 15 characters of the record.
bool fitsRecord(QStringView typed);

// The number of hundredths that rounding half up gives for a double, computed exactly: the double's
// full decimal expansion is inspected, so no product v x 100 is ever rounded. 0 for a value that is not a
// number, is infinite, or is 9e16 or more in size (its hundredths would not fit a long long).
long long roundedHundredths(double value);

} // namespace Amount
