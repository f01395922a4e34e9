#pragma once

#include <QString>

// IBAN check by MOD 97-10 (ISO 13616): blanks (spaces) are dropped, then the text is valid when its
// remainder is exactly 1. Country, check digits and national parts are not examined on their own.
bool IsValidIban(const QString &text);

// The remainder by 97 of the IBAN read as a number: letters a-z taken as A-Z, the first "IBAN" label
// removed, the first four characters moved to the end, letters turned into numbers, and the digits reduced
// nine at a time so that no intermediate value leaves 32 bits. 0 for an empty text or one that holds
// anything but digits and letters A-Z.
int IbanRemainder(const QString &text);

// Every letter A-Z replaced by its two-digit number, A = 10 ... Z = 35; other characters kept.
QString IbanLettersToDigits(const QString &text);
