/*
 * Key tests shared by the fields: Enter on either keyboard, and the digit-field filter.
 */
#include "toolkit/keys.h"

#include <QKeyEvent>

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool digitKeyPasses(const QKeyEvent *event, QStringView extra)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        break;
    }
    const QString typed = event->text();
    // Only a press typing exactly one character can pass here, so keys typing nothing are blocked.
    if (typed.size() != 1)
        return false;
    const QChar c = typed.at(0);
    return (c.unicode() >= u'0' && c.unicode() <= u'9') || extra.contains(c);
}
