#pragma once

#include "lists/look.h"
#include "rules/navigation.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <span>

class HintBar;
class Picture;
class PictureButton;
class QLabel;
class QWidget;

// The pieces every card window is built of: captions over its fields, the status strip, the column of
// command pictures and the navigation strip.

// A caption in the captions' font, its top left corner at (x, y).
QLabel *caption(QWidget *parent, const QString &text, int x, int y);

// The status strip `panInfo` showing `text`.
QLabel *statusStrip(QWidget *panel, QRect geometry, const QString &text, QColor fill = Look::kStatusBlue);

// One command picture of a card's column.
struct CardCommand
{
    PictureButton **control;
    const char *name;
    QString label;
    QString hint;
    QColor colour = Look::kSteelBlue;
};

// The white column `panControlli` with the command pictures (148 x 32), the first with its top left corner
// at `first`, the others under it one every `step` pixels; each shows its hint in the status strip.
QWidget *commandColumn(QWidget *panel, HintBar *hints, QRect geometry, std::span<const CardCommand> commands,
                       QPoint first, int step);

// The white strip `panNavigazione` at the bottom right of a card: the first and previous arrows, the card
// number `lblPosizione`, the next and last arrows. Each piece is handed to the card's member named here.
struct NavigationStrip
{
    PictureButton **first;
    PictureButton **previous;
    QLabel **position;
    PictureButton **next;
    PictureButton **last;
};
// Where a card puts the pieces of its navigation strip: the side of the square arrows, the left edges of
// the four arrows, and the left edge and width of the card number; all centred from top to bottom.
struct NavigationLayout
{
    int arrow;
    int first, previous, next, last;
    int positionLeft, positionWidth;
};
// A click on an arrow calls `navigate` with its button.
void navigationStrip(QWidget *panel, HintBar *hints, QRect geometry, const NavigationLayout &layout,
                     const NavigationStrip &strip, const std::function<void(Navigation::Button)> &navigate);

// Starts a new message to `address` in the e-mail program: an empty address gives a message without
// recipient. The address is handed over as it is, not checked, and always as the recipient only: a '?'
// or '#' in it is escaped, so a stored address cannot add a subject, a body, further recipients or an
// attached file of the user's to the message.
void openMailTo(const QString &address);
