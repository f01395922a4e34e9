#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Text rules shared by the whole program: trimming drops every character with code 32 or less at both
// ends, and case changes touch only the letters a-z / A-Z (accented letters keep their case).
namespace Text {

QString trimmed(const QString &text);
QStringView trimmedView(QStringView text);
QString upperAZ(const QString &text);
QString lowerAZ(const QString &text);

// The character with A-Z lowered: the folding of every case-blind comparison of the program.
constexpr char16_t foldedAZ(char16_t c)
{
    return char16_t(c + (char16_t(c - u'A') < 26 ? 32 : 0));
}

// Whether `needle` occurs in `haystack`, comparing with A-Z folded; an empty needle occurs everywhere.
// Works on views, so searching every line of a list or every field of a record copies nothing.
bool containsFoldedAZ(QStringView haystack, QStringView needle);

// True for a non-empty text of the digits 0-9 only (no other digits of Unicode, no sign).
bool isAsciiDigits(QStringView text);
// The value of such a text of at most 9 digits.
int asciiDigitsValue(QStringView text);

} // namespace Text
