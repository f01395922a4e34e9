/*
 * This is a masked line edit with a frame, a sibling placed just around it, which is shown only
 * while the field has the focus. Each key release is passed on as keyReleased.
 */
#include "toolkit/passwordfield.h"

#include "lists/look.h"

PasswordField::PasswordField(QWidget *parent, const QString &name, const QString &frameName, QRect geometry)
    : QLineEdit(parent)
{
    m_frame = new QFrame(parent);
    m_frame->setObjectName(frameName);
    // The frame is 3 px larger on every side. A geometry of 100,50 at 200x30 gives a frame of
    // 97,47 at 206x36, and raise() below keeps the field drawn over it.
    m_frame->setGeometry(geometry.adjusted(-3, -3, 3, 3));
    m_frame->setStyleSheet(Look::focusFrame());
    m_frame->hide();
    setObjectName(name);
    setGeometry(geometry);
    setEchoMode(QLineEdit::Password);
    setFont(Look::passwordFont());
    raise();
}

void PasswordField::focusInEvent(QFocusEvent *event)
{
    m_frame->show();
    QLineEdit::focusInEvent(event);
}

void PasswordField::focusOutEvent(QFocusEvent *event)
{
    m_frame->hide();
    QLineEdit::focusOutEvent(event);
}

void PasswordField::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    // The signal goes out after the line edit's own handling of the release.
    emit keyReleased();
}
