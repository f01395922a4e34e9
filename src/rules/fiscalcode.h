#pragma once

#include <QString>

// Italian personal fiscal code (16 characters): true when the 16th character is the check letter worked out
// from the first 15 with the published odd/even position tables. Letters are taken in either case. Only the
// digits and the letters A-Z have a value: a code holding any other character (a blank, punctuation, an
// accented letter) is not valid, and neither is a text of another length.
bool IsValidFiscalCode(const QString &code);
