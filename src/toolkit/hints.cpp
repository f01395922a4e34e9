#include "toolkit/hints.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

HintBar::HintBar(QLabel *strip)
    : QObject(strip)
    , m_strip(strip)
{}

void HintBar::add(QWidget *control, const QString &hint)
{
    m_hints.insert(control, hint);
    control->setToolTip(QString());
    // What the strip tells a mouse user, a screen reader tells the keyboard user.
    if (control->accessibleDescription().isEmpty())
        control->setAccessibleDescription(hint);
    control->installEventFilter(this);
}

void HintBar::addBackground(QWidget *background)
{
    background->setMouseTracking(true);
    background->installEventFilter(this);
}

void HintBar::addClearing(QWidget *control)
{
    m_clearing.insert(control);
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

bool HintBar::eventFilter(QObject *watched, QEvent *event)
{
    if (m_clearing.contains(watched)) {
        if (event->type() == QEvent::MouseMove)
            m_strip->clear();
        return false;
    }
    switch (event->type()) {
    case QEvent::Enter: {
        const auto hint = m_hints.constFind(watched);
        if (hint != m_hints.constEnd())
            m_strip->setText(*hint);
        break;
    }
    case QEvent::MouseMove: {
        if (const auto own = m_hints.constFind(watched); own != m_hints.constEnd()) {
            m_strip->setText(*own);
            break;
        }
        // Moves over a control without mouse tracking reach the nearest background around it: show the
        // hint of the control under the mouse, if it has one, else empty the strip.
        auto *background = static_cast<QWidget *>(watched);
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        for (QWidget *w = background->childAt(at); w && w != background; w = w->parentWidget()) {
            const auto hint = m_hints.constFind(w);
            if (hint != m_hints.constEnd()) {
                m_strip->setText(*hint);
                return true;
            }
        }
        m_strip->clear();
        return true; // handled here: the backgrounds around it must not undo it
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
