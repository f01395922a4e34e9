#pragma once

#include <QString>

class QLineEdit;

// How a field tidies the text the user types: trimming drops the blanks and control characters at both
// ends, UpperAZ turns a-z into A-Z (accented letters keep their case).
enum class Tidy { Trim, UpperAZ, TrimUpperAZ };

QString tidied(const QString &text, Tidy tidy);

// Puts the tidied text into the field, leaving the caret where the user was typing (characters dropped
// before it move it back). Does nothing when the text is already tidy, so the undo history and the
// selection stay.
void tidyField(QLineEdit *field, Tidy tidy);

// Tidies the field after every change the user makes (typing, pasting, cutting, undoing); a text the
// program puts in is left as it is.
void tidyWhileTyping(QLineEdit *field, Tidy tidy);
