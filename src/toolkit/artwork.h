#pragma once

#include "lists/look.h"

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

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
