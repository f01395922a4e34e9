#pragma once

#include "app/look.h"

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QString>

class QCalendarWidget;

// Pictures of the windows. Every picture that carries words is drawn by the program.
namespace Artwork {

// A rounded band with a vertical gradient and centred words.
QPixmap band(QSize size, const QString &text, QColor top, QColor bottom, QColor ink, int pointSize = 12);
// The product logo: a stylised sunflower and the name.
QPixmap logo(QSize size);
// A closed envelope, drawn in `ink` on white.
QPixmap envelope(QSize size, QColor ink);
// A triangle pointing left or right, as on the month arrows of the calendars.
QPixmap arrow(QSize size, Qt::ArrowType direction, QColor colour);
// A title band whose words sit between a clock and a calendar page.
QPixmap clockAndCalendarBand(QSize size, const QString &text);
// The export command: a worksheet, a green header row over a grid of cells.
QPixmap spreadsheet(QSize size);
// The help command: a question mark in a blue disc.
QPixmap questionMark(QSize size);
// The exit command: an open door.
QPixmap door(QSize size);
// A small hand pointing right, at the command beside it.
QPixmap pointingHand(QSize size);

} // namespace Artwork

// A picture; with setClickable(true) it shows the hand cursor and emits clicked() like a button.
// Its hint is what the window's status strip shows while the mouse is over it.
class Picture : public QLabel
{
    Q_OBJECT
public:
    explicit Picture(QWidget *parent, const QString &name, const QPixmap &pixmap = {},
                     bool clickable = false);
    void setClickable(bool clickable);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_clickable = false;
    bool m_pressed = false;
};

// A clickable picture showing a labelled button face.
Picture *imageButton(QWidget *parent, const QString &name, const QString &text, QSize size,
                     QColor colour = Look::kSteelBlue);

// Gives a month calendar the program's look: the month and year in white on a steel-blue bar, between
// white arrows.
void styleCalendar(QCalendarWidget *calendar);
