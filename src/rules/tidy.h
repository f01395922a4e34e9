#pragma once

#include <QString>

// How a field tidies its text: trimming drops the blanks and control characters at both ends, UpperAZ
// turns a-z into A-Z (accented letters keep their case).
enum class Tidy { None, Trim, UpperAZ, TrimUpperAZ };

QString tidied(const QString &text, Tidy tidy);
