#pragma once

#include <QString>
#include <QStringView>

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

// The exact sum of amounts, in decimal: no binary fractions, so 0,10 + 0,20 + 0,30 is 0,60 and a year of
// amounts adds up to the cent. An amount is read as the card reads it: blanks around, then digits with
// at most one ',' (",5" and "12," included); no sign, no point, no thousands separator. Up to 18 digits
// count on either side of the ',' (a record holds 15 characters); an empty amount is nothing.
class Total
{
public:
    // Adds a stored amount; false, adding nothing, when the text is not an amount.
    bool add(QStringView amount);
    // Adds another total (the share of another thread).
    void add(const Total &other);
    // The total rounded half up to two decimals, written like every amount: ',' and exactly two
    // decimals, all the digits of the whole part ("0,00" when nothing was added).
    QString text() const;

private:
    void carry();

    // Whole units in two limbs of base 10^18, and the decimals in units of 10^-18.
    quint64 m_wholeLow = 0;
    quint64 m_wholeHigh = 0;
    quint64 m_fraction = 0;
};

} // namespace Amount
