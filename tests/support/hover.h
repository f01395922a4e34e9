#pragma once

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

// What the desktop sends when the mouse comes over a control: an Enter event to it, then a move to the
// nearest widget around it that tracks the mouse.
inline void hover(QWidget *control, QPoint at = QPoint(2, 2))
{
    QEnterEvent enter(at, control->mapTo(control->window(), at), control->mapToGlobal(at));
    QApplication::sendEvent(control, &enter);
    QWidget *tracker = control;
    while (tracker && !tracker->hasMouseTracking())
        tracker = tracker->parentWidget();
    if (tracker) {
        const QPoint pos = control->mapTo(tracker, at);
        QMouseEvent move(QEvent::MouseMove, pos, tracker->mapTo(tracker->window(), pos),
                         tracker->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tracker, &move);
    }
}
