#pragma once

#include "rules/tidy.h"

#include <QString>

class QLineEdit;
class QWidget;

// The text field of a card control: the control itself, or the line of an editable combo box.
QLineEdit *textEditOf(QWidget *control);

// Puts the tidied text into the field, leaving the caret where the user was typing (characters dropped
// before it move it back). Does nothing when the text is already tidy, so the undo history and the
// selection stay.
void tidyField(QLineEdit *field, Tidy tidy);

// Tidies the field after every change the user makes (typing, pasting, cutting, undoing); a text the
// program puts in is left as it is.
void tidyWhileTyping(QLineEdit *field, Tidy tidy);
