#include "toolkit/fieldwalk.h"

#include "toolkit/cardfields.h"
#include "toolkit/keys.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>

FieldWalk::FieldWalk(QObject *parent)
    : QObject(parent)
{}

void FieldWalk::add(QWidget *field, QFrame *highlight)
{
    m_ring.append(field);
    m_fieldOf.insert(field, field);
    field->installEventFilter(this);
    if (auto *box = qobject_cast<QComboBox *>(field)) {
        // Only a click or Tab brings the user into a combo field, never the wheel passing over it.
        box->setFocusPolicy(Qt::StrongFocus);
        if (QLineEdit *edit = box->lineEdit()) {
            m_fieldOf.insert(edit, box);
            edit->installEventFilter(this);
        }
    }
    if (highlight)
        m_highlights.insert(field, highlight);
}

void FieldWalk::entered(QWidget *field, Qt::FocusReason reason)
{
    // Coming back from its own list or context menu is not entering the field.
    auto *box = qobject_cast<QComboBox *>(field);
    if (box && reason != Qt::PopupFocusReason)
        setUnselected(box, box->currentText());
    const QFrame *own = m_highlights.value(field);
    for (QFrame *frame : std::as_const(m_highlights))
        frame->setVisible(frame == own);
}

void FieldWalk::leaving(QWidget *field, Qt::FocusReason reason)
{
    // A list or a context menu of the field is open: the user is still in it.
    if (reason == Qt::PopupFocusReason)
        return;
    if (QFrame *frame = m_highlights.value(field))
        frame->hide();
    if (reason != Qt::ActiveWindowFocusReason && m_leaveRule)
        m_leaveRule(field);
}

bool FieldWalk::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *field = m_fieldOf.value(watched);
    if (!field)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == field)
            entered(field, static_cast<QFocusEvent *>(event)->reason());
        break;
    case QEvent::FocusOut:
        if (watched == field)
            leaving(field, static_cast<QFocusEvent *>(event)->reason());
        break;
    case QEvent::Wheel:
        // Over a combo field the user is not in, the wheel is the page's, not the field's.
        if (qobject_cast<QComboBox *>(field) && !field->hasFocus()) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        if (m_keyRule && m_keyRule(field, key))
            return true;
        if (isEnterKey(key)) {
            m_ring.at((m_ring.indexOf(field) + 1) % m_ring.size())->setFocus(Qt::TabFocusReason);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
