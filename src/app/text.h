#pragma once

#include <QString>

// Text rules shared by the whole program: trimming drops every character with code 32 or less at both
// ends, and case changes touch only the letters a-z / A-Z (accented letters keep their case).
namespace Text {

QString trimmed(const QString &text);
QString upperAZ(const QString &text);
QString lowerAZ(const QString &text);

} // namespace Text
