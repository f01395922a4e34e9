#pragma once

#include <QString>

#include <optional>

// Payment card number. Only the digits among the first 20 characters count (blanks or dashes between
// groups are skipped, anything after the 20th character is never read); the last of them is the Luhn
// check digit of the others. Returns 0 when there is no digit or the check digit is wrong, otherwise the
// first digit minus 2: 1 for 3, 2 for 4, 3 for 5, 4 for 6 (the issuer families), and -2, -1, 0, 5, 6, 7
// for the other first digits.
int CardIssuerCode(const QString &number);

// The issuer of a number that passed the check, from its issuer code. The family of 3 is told apart by the
// first two characters of the number as written. Nothing when no issuer can be named: an issuer code
// outside 1-4, or a 3 followed by something other than 0, 1, 3, 4, 5, 6, 7 or 8.
std::optional<QString> CardIssuerName(int issuerCode, const QString &number);
