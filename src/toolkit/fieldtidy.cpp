#include "toolkit/fieldtidy.h"

#include "base/text.h"

#include <QLineEdit>

QString tidied(const QString &text, Tidy tidy)
{
    switch (tidy) {
    case Tidy::Trim:
        return Text::trimmed(text);
    case Tidy::UpperAZ:
        return Text::upperAZ(text);
    case Tidy::TrimUpperAZ:
        return Text::upperAZ(Text::trimmed(text));
    }
    return text;
}

void tidyField(QLineEdit *field, Tidy tidy)
{
    const QString text = field->text();
    const QString wanted = tidied(text, tidy);
    if (wanted == text)
        return;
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
