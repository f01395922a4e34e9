/*
 * Creates the plain push buttons and labels that windows place by hand. Each one gets its object
 * name, font and geometry, and has a parent widget that owns it.
 */
#include "toolkit/controls.h"

#include "lists/look.h"

#include <QLabel>
#include <QPushButton>

QPushButton *pushButton(QWidget *parent, const QString &name, const QString &text, QRect geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(Look::captionFont());
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(true); // Enter presses it when it has the focus
    button->setGeometry(geometry);
    return button;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, QRect geometry, const QFont &font,
              QColor colour)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    // The colour goes through a style sheet built by Look::textColour, not through the palette.
    l->setStyleSheet(Look::textColour(colour));
    l->setGeometry(geometry);
    return l;
}
