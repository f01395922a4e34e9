#pragma once

#include "lists/look.h"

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
// A title band whose words sit between a clock and an hourglass, in the band's gradient from `top` to
// `bottom`.
QPixmap clockAndHourglassBand(QSize size, const QString &text, QColor top, QColor bottom);
// A magnifying glass on a white square, beside a find field.
QPixmap magnifier(QSize size);
// The date button: a calendar page on a button face.
QPixmap calendarButton(QSize size);
// The export command: a worksheet, a green header row over a grid of cells.
QPixmap spreadsheet(QSize size);
// The help command: a question mark in a blue disc.
QPixmap questionMark(QSize size);
// The exit command: an open door.
QPixmap door(QSize size);
// A small hand pointing right, at the command beside it.
QPixmap pointingHand(QSize size);
// The launcher's pictures. Each entry of the program has its sign: an address card for the contacts, a
// calendar page and a clock for the agenda, a sheet of amounts for the summaries.
enum class EntrySign { Contacts, Agenda, Summaries };
// A large entry: the sign above the title, on a card in the entry's colour.
QPixmap launcherEntry(QSize size, const QString &title, QColor colour, EntrySign sign);
// A small entry: the sign on a white tile, the word under it in the entry's colour.
QPixmap launcherTile(QSize size, const QString &word, QColor colour, EntrySign sign);
// An entry's sign alone on a light tile, as the search windows show beside their fields.
QPixmap signTile(QSize size, EntrySign sign, QColor colour);
// Two hands shaking over the word, on a light tile: the way into the appointment archive.
QPixmap handshake(QSize size, const QString &word);
// A button face with a small picture (`icon`, drawn at the height of the face) before its words.
QPixmap iconButton(QSize size, const QPixmap &icon, const QString &words, QColor colour);
// A white disc with a letter or sign in `ink`, as the information and credits buttons show.
QPixmap letterDisc(QSize size, const QString &letter, QColor ink);
// A globe with its meridians and parallels, beside a web address.
QPixmap globe(QSize size);
// A panel of information: a heading on a coloured strip over lines of text on white.
QPixmap infoPanel(QSize size, const QString &heading, const QStringList &lines, QColor accent);
// The picture of the credits window: the product's name and flower on a summer sky, with the credits.
QPixmap credits(QSize size, const QStringList &lines);

} // namespace Artwork

// A picture; with setClickable(true) it shows the hand cursor and emits clicked() like a button.
// Its hint is what the window's status strip shows while the mouse is over it.
//
// A clickable picture is a button for the keyboard too: Tab reaches it (a mouse click does not move the
// focus, so clicking a picture button never takes the user out of the field being edited), Enter and
// Space activate it, and a frame shows while it has the focus. Its accessible name is its words (the
// words on a picture button's face, a link's text) or, for a picture without words, a short description.
class Picture : public QLabel
{
    Q_OBJECT
public:
    explicit Picture(QWidget *parent, const QString &name, const QPixmap &pixmap = {}, bool clickable = false,
                     const QString &words = {});
    void setClickable(bool clickable);
    bool isClickable() const { return m_clickable; }
    // Presses a clickable picture as a click would (what a screen reader's press action does).
    void press();

signals:
    void clicked();
    // The mouse button went down on the picture, and up again (wherever the mouse then was).
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_clickable = false;
    bool m_pressed = false;
};

// A clickable picture showing a labelled button face. A face without words (a sign such as "+" or "@")
// takes a description for those who cannot see it.
Picture *imageButton(QWidget *parent, const QString &name, const QString &text, QSize size,
                     QColor colour = Look::kSteelBlue, const QString &description = {});

// A link: clickable words, underlined, in the link colour.
Picture *linkText(QWidget *parent, const QString &name, const QString &text);
// Sets the colour of a link's words.
void setLinkColour(Picture *link, QColor colour);
// A link's words turn orange while the mouse button is held on them or on the picture beside them, and
// back to the link colour on release.
void colourWhilePressed(Picture *link, Picture *picture = nullptr);

// Gives a month calendar the program's look: the month and year in white on a steel-blue bar, between
// white arrows.
void styleCalendar(QCalendarWidget *calendar);
