#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QPointF>
#include <QString>

class QPainter;

// The program's look in one place: its colours, the background gradients and panels of the windows (as
// style sheets), and its fonts by role. Windows take their look from here and define none of their own.
namespace Look {

// Colours.
inline constexpr QColor kSteelBlue(0x46, 0x82, 0xB4);  // work and check windows, buttons, banners
inline constexpr QColor kStatusBlue(0x1F, 0x4E, 0x79); // status strips; ink on light pictures
// Status strips of the contact card and exports: a greyish slate blue that sits with the program's blues.
inline constexpr QColor kSlateBlue(0x4E, 0x64, 0x94);
inline constexpr QColor kLightSteelBlue(0xB0, 0xC4, 0xDE); // panel outlines, password windows
inline constexpr QColor kExitRed(0xB2, 0x22, 0x22);        // the exit pictures
inline constexpr QColor kTeal(0x2E, 0x8B, 0x8B);           // the contacts on the launcher
inline constexpr QColor kAmber(0xD2, 0x8C, 0x1E);          // the summaries on the launcher
inline constexpr QColor kCrimson(0xDC, 0x14, 0x3C);        // titles and notes that must catch the eye
inline constexpr QColor kDarkCyan(0x00, 0x8B, 0x8B);       // progress and count lines
inline constexpr QColor kLinkBlue(0x00, 0x00, 0x8B);       // links
inline constexpr QColor kLinkOrange(0xFF, 0xA5, 0x00);     // a link while the mouse button is held on it
inline constexpr QColor kGold(0xFF, 0xD7, 0x00);           // the frame around the field being edited
inline constexpr QColor kWheat(0xF5, 0xDE, 0xB3);          // outline of a check window's field strip
inline constexpr QColor kSlateGrey(0x70, 0x80, 0x90);      // list titles, printed list bands
inline constexpr QColor kDarkSlateGrey(0x2F, 0x4F, 0x4F);  // list titles
inline constexpr QColor kNoteBlue(0x87, 0xA9, 0xCB);       // the notes heading
inline constexpr QColor kDarkOrange(0xFF, 0x8C, 0x00);     // title and foot of the printed contact sheet
inline constexpr QColor kPrintTeal(0x00, 0x80, 0x80);      // the captions of the printed contact sheet
inline constexpr QColor kMaroon(0x80, 0x00, 0x00);         // what a summary shows: contact, interval, total
inline constexpr QColor kSummaryBlue(0x42, 0x7A, 0xA8);    // the interval summary list

// Panel tints and background shades.
inline constexpr QColor kPaleBlue(0xDC, 0xE6, 0xF0);   // the notes panel, light pictures
inline constexpr QColor kFieldsTint(0xEE, 0xF3, 0xF8); // a card's field panel
inline constexpr QColor kDoneTint(0xFF, 0xF5, 0xDC);   // the "done" panel of a card
inline constexpr QColor kDoneOutline(0xE0, 0xC8, 0x90);
inline constexpr QColor kListPanel(0xF4, 0xF4, 0xF4); // list and search panels
inline constexpr QColor kSilver(0xC8, 0xC8, 0xC8);
inline constexpr QColor kGrey(0x80, 0x80, 0x80);
inline constexpr QColor kCheckPanel(0xF3, 0xF1, 0xF1);   // a check window's rectangle
inline constexpr QColor kLauncherBlue(0xC6, 0xD9, 0xEC); // foot of the launcher
inline constexpr QColor kSubtitleBlue(0xE6, 0xEE, 0xF6); // foot of the launcher's subtitle
inline constexpr QColor kHelpBlue(0xDC, 0xEB, 0xF8);     // top of the help window
inline constexpr QColor kContactSky(0x8B, 0xB2, 0xD3);   // top of the contact card's background
inline constexpr QColor kBlueGrey(0xC3, 0xD0, 0xDE);     // the contact card's container
inline constexpr QColor kBandBlue(0xE7, 0xEF, 0xF7);     // the section bands of the contact card
inline constexpr QColor kAttachGrey(0xEB, 0xE9, 0xE9);   // top of the attachments window's background
inline constexpr QColor kSlotBlue(0xA8, 0xCA, 0xE5);     // top of the attachments window's slot bands
inline constexpr QColor kExportGrey(0xEE, 0xED, 0xED);   // the export windows
inline constexpr QColor kGridLine(0xD4, 0xD4, 0xD4);     // the lines of the export grids
inline constexpr QColor kAlternateRow(0xF2, 0xF6, 0xFA); // every other row of the export grids

// Colours of the drawn pictures.
inline constexpr QColor kPetal(0xF2, 0xB8, 0x1C); // the logo's sunflower
inline constexpr QColor kSeed(0x6B, 0x3E, 0x1E);
inline constexpr QColor kNoneGreen(0x2E, 0x8B, 0x57); // the agenda: nothing imminent
inline constexpr QColor kSomeRed(0xC0, 0x39, 0x2B);   // the agenda: something imminent
inline constexpr QColor kSkin(0xF1, 0xC2, 0x7D);
inline constexpr QColor kPhone(0x22, 0x22, 0x22);
inline constexpr QColor kPhoneScreen(0x87, 0xCE, 0xFA);
inline constexpr QColor kMouth(0x44, 0x44, 0x44);
inline constexpr QColor kSheetGreen(0x1D, 0x6F, 0x42); // the export command's worksheet
inline constexpr QColor kDoorBrown(0x8B, 0x5A, 0x2B);  // the exit command's door

// Style sheets. A vertical gradient from top to bottom behind what `selector` picks, with a one-pixel
// outline when `outline` is valid.
QString verticalGradient(const QString &selector, QColor top, QColor bottom, QColor outline = QColor());
// Work and check windows: steel blue to white.
QString workBackground(const QString &className);
// List and search windows: black to white.
QString listBackground(const QString &className);
// The interval summary list: a blue a little deeper than steel blue, to white.
QString summaryBackground(const QString &className);
// The password windows: white to light steel blue.
QString passwordBackground(const QString &className);
// The launcher: white to a light blue.
QString launcherBackground(const QString &className);
// The help window: a light blue to white.
QString helpBackground(const QString &className);
// The contact card: light steel blue to white.
QString contactsBackground(const QString &className);
// The attachments window: light grey to white.
QString attachmentsBackground(const QString &className);
// A panel of one colour with a one-pixel outline; `objectName` names the panel only, not its children.
QString panel(const QString &objectName, QColor fill, QColor outline);
// A window of one colour: `selector` picks the window only.
QString windowBackground(const QString &selector, QColor fill);
// A plain background of one colour, which the widget's children take too.
QString background(QColor fill);
// Text in one colour.
QString textColour(QColor colour);
// The status strip under a card: white words on `fill`, the dark status blue unless told.
QString statusStrip(QColor fill = kStatusBlue);
// The frame shown around the field being edited.
QString focusFrame();
// The same for a card's fields: a yellow rectangle whose outline fades from yellow to white.
QString fieldHighlight();
// The list boxes: black on white.
QString listBox();
// Month calendars: the month and year in white on a steel-blue bar, the chosen day in steel blue.
QString calendar();
// The export grids: black on white, every other row tinted, thin grey lines; bold headers a little smaller
// than the cells, so that each fits its column.
QString exportGrid();

// The frame around a picture button that has the keyboard focus, drawn inside `rect`: a dark outline with
// a gold one inside it, so it shows on light and dark pictures alike.
void paintFocusFrame(QPainter &painter, const QRectF &rect);

// The sunflower of the product logo around `centre`; its petals reach about 1.12 × `radius` from it. The
// windows' logo and the printed sheets draw the same flower.
void paintSunflower(QPainter &painter, QPointF centre, qreal radius);

// The palette of the whole program, by roles: a light grey window, white fields with black text, light
// grey buttons, a blue selection, blue links, light yellow tips. It is fixed, so that no desktop theme
// (a dark one, say) turns the fields black or the captions of the light panels white on white.
QPalette palette();
// The font of whatever sets none of its own, fixed for the same reason.
QFont applicationFont(); // Sans Serif 9

// Fonts by role.
QFont fieldFont();                // Verdana 12 bold: fields of cards and searches
QFont captionFont();              // Verdana 10: captions and push buttons
QFont largeCaptionFont();         // Verdana 12: captions of the attachments window
QFont boldCaptionFont();          // Verdana 10 bold
QFont noteFont();                 // Verdana 9: instruction lines
QFont passwordCaptionFont();      // Verdana 11
QFont passwordFont();             // Verdana 14 bold
QFont statusFont();               // Tahoma 12: status strips
QFont listFont(int pointSize);    // Courier New: the list boxes, whose columns must line up
QFont checkFieldFont();           // Courier New 20 bold: the field of a check window
QFont checkTitleFont();           // Arial 12: the title of a check window
QFont helpTitleFont();            // Arial 16 bold
QFont yearFont();                 // Verdana 18 bold: the year of an interval
QFont waitFont();                 // Verdana 12: the waiting words of a long request
QFont linkFont();                 // Tahoma 14 underlined
QFont pictureFont(int pointSize); // Verdana bold: words drawn on pictures

// The program's icon as installed with its menu entry (the PNG sizes of the hicolor theme under the data
// folders: the user's own, then the system's), for the windows' title bars and the task bar; an empty
// icon when the program has not been installed.
QIcon programIcon();

} // namespace Look
