/*
 * Rewrites a line edit's text to its tidied form as the user edits it, and keeps the caret near
 * where the user was typing.
 */
#include "toolkit/fieldtidy.h"

#include <QComboBox>
#include <QLineEdit>

QLineEdit *textEditOf(QWidget *control)
{
    if (auto *box = qobject_cast<QComboBox *>(control))
        return box->lineEdit();
    return qobject_cast<QLineEdit *>(control);
}

void tidyField(QLineEdit *field, Tidy tidy)
{
    const QString text = field->text();
    const QString wanted = tidied(text, tidy);
    if (wanted == text)
        return;
    // Except for UpperAZ, leading characters at or below a space move the caret back: with text of
    // two leading blanks, caret 4, and "ab" wanted, the caret lands at 2, bounded to
    // 0..wanted.size().
    qsizetype leading = 0;
    if (tidy != Tidy::UpperAZ) {
        while (leading < text.size() && text.at(leading).unicode() <= 32)
            ++leading;
    }
    const qsizetype caret = qBound<qsizetype>(0, field->cursorPosition() - leading, wanted.size());
    field->setText(wanted);
    field->setCursorPosition(int(caret));
}

void tidyWhileTyping(QLineEdit *field, Tidy tidy)
{
    QObject::connect(field, &QLineEdit::textEdited, field, [field, tidy] { tidyField(field, tidy); });
}
