/*
 * Turns the program's fixed colours and fonts into Qt style sheet strings, QFont values, a
 * QPalette and painted shapes. Each style sheet helper fills a QStringLiteral template with
 * QColor::name() values through QString::arg, and the window backgrounds all go through
 * verticalGradient. The painting functions wrap their work in QPainter save/restore, so they leave
 * the caller's painter state as they found it. No function keeps state, so they can be called in
 * any order and as often as needed.
 */
#include "lists/look.h"

#include <QPainter>
#include <QStandardPaths>

namespace Look {

QString verticalGradient(const QString &selector, QColor top, QColor bottom, QColor outline)
{
    // For selector "QFrame" from white to black the rule reads "QFrame { background:
    // qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #000000); }". QColor::name()
    // gives the #rrggbb form, so any alpha is dropped.
    QString sheet =
        QStringLiteral("%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3);")
            .arg(selector, top.name(), bottom.name());
    // A default-constructed QColor is invalid, so callers that pass no outline get no border
    // declaration at all.
    if (outline.isValid())
        sheet += QStringLiteral(" border: 1px solid %1;").arg(outline.name());
    // The closing brace is added last so that the optional border stays inside the rule.
    return sheet + QStringLiteral(" }");
}

// Each background below is a verticalGradient with fixed top and bottom colours and no outline;
// className is used as the selector exactly as given.
QString workBackground(const QString &className)
{
    return verticalGradient(className, kSteelBlue, Qt::white);
}

QString listBackground(const QString &className)
{
    return verticalGradient(className, Qt::black, Qt::white);
}

QString summaryBackground(const QString &className)
{
    return verticalGradient(className, kSummaryBlue, Qt::white);
}

QString passwordBackground(const QString &className)
{
    return verticalGradient(className, Qt::white, kLightSteelBlue);
}

QString launcherBackground(const QString &className)
{
    return verticalGradient(className, Qt::white, kLauncherBlue);
}

QString helpBackground(const QString &className)
{
    return verticalGradient(className, kHelpBlue, Qt::white);
}

QString contactsBackground(const QString &className)
{
    return verticalGradient(className, kContactSky, Qt::white);
}

QString attachmentsBackground(const QString &className)
{
    return verticalGradient(className, kAttachGrey, Qt::white);
}

QString panel(const QString &objectName, QColor fill, QColor outline)
{
    // The leading # makes this an ID selector, which matches the widget by its objectName.
    return QStringLiteral("#%1 { background: %2; border: 1px solid %3; }")
        .arg(objectName, fill.name(), outline.name());
}

QString windowBackground(const QString &selector, QColor fill)
{
    return QStringLiteral("%1 { background: %2; }").arg(selector, fill.name());
}

QString background(QColor fill)
{
    // Having no selector, this is a bare declaration for a single widget's style sheet.
    return QStringLiteral("background: %1;").arg(fill.name());
}

QString textColour(QColor colour)
{
    return QStringLiteral("color: %1;").arg(colour.name());
}

QString statusStrip(QColor fill)
{
    return QStringLiteral("background: %1; color: white; padding-left: 10px;").arg(fill.name());
}

QString focusFrame()
{
    return QStringLiteral("background: %1; border-radius: 3px;").arg(kGold.name());
}

QString fieldHighlight()
{
    // %1 appears twice and one arg fills both, so the gold is both the fill and the top stop of
    // the border's gradient.
    return QStringLiteral("background: %1; border: 2px solid qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                          "stop:0 %1, stop:1 white); border-radius: 3px;")
        .arg(kGold.name());
}

QString listBox()
{
    return QStringLiteral("QListView { color: black; background: white; }");
}

QString calendar()
{
    // The navigation bar paints the month and year in the palette's highlighted-text colour (white), so a
    // background inherited from a parent must never reach it: it gets its own bar colour here.
    const QString steel = kSteelBlue.name();
    // %1 is steel blue, used for the bar, the menu selection and the spin box and day selections.
    // %2 is steel blue darker(130), its lightness divided by 1.3, for hovered and pressed buttons.
    // The menu indicator gets no image and zero width, so the month button shows no arrow.
    return QStringLiteral(
               "QCalendarWidget QWidget#qt_calendar_navigationbar { background: %1; }"
               "QCalendarWidget QToolButton { color: white; background: transparent; border: none; "
               "font-weight: bold; padding: 2px 6px; margin: 2px; }"
               "QCalendarWidget QToolButton:hover, QCalendarWidget QToolButton:pressed { background: %2; "
               "border-radius: 3px; }"
               "QCalendarWidget QToolButton::menu-indicator { image: none; width: 0px; }"
               "QCalendarWidget QMenu { background: white; color: black; }"
               "QCalendarWidget QMenu::item:selected { background: %1; color: white; }"
               "QCalendarWidget QSpinBox { background: white; color: black; selection-background-color: %1; "
               "selection-color: white; }"
               "QCalendarWidget QAbstractItemView { selection-background-color: %1; "
               "selection-color: white; }")
        .arg(steel, kSteelBlue.darker(130).name());
}

void paintFocusFrame(QPainter &p, const QRectF &rect)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kStatusBlue, 2));
    // A 2-pixel pen is centred on its path, so insetting by 1 keeps the dark outline within rect.
    // The gold outline, inset by 3, lies just inside it with a smaller corner radius. For example,
    // a 100×40 rect gets the dark outline at 98×38 and the gold one at 94×34.
    p.drawRoundedRect(rect.adjusted(1, 1, -1, -1), 5, 5);
    p.setPen(QPen(kGold, 2));
    p.drawRoundedRect(rect.adjusted(3, 3, -3, -3), 3, 3);
    p.restore();
}

void paintSunflower(QPainter &p, QPointF centre, qreal r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kPetal);
    // Twelve petals 30° apart go round the full circle, each drawn in a frame translated to the
    // centre and rotated. The inner save/restore undoes each rotation, so the rotations do not add
    // up.
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.translate(centre);
        p.rotate(i * 30);
        // The petal ellipse is centred 0.7r above the centre with a vertical half-axis of 0.42r,
        // so its tip reaches 0.7r + 0.42r = 1.12r and its inner end starts at 0.28r.
        p.drawEllipse(QPointF(0, -r * 0.7), r * 0.22, r * 0.42);
        p.restore();
    }
    p.setBrush(kSeed);
    // Drawn last with radius 0.45r, the seed disc covers the petals' inner ends, which start at
    // 0.28r.
    p.drawEllipse(centre, r * 0.45, r * 0.45);
    p.restore();
}

QString exportGrid()
{
    // %1 tints alternate rows, %2 draws the grid lines and the header section borders, %3 fills
    // the selection and %4 fills the header sections.
    return QStringLiteral("QTableView { color: black; background: white; alternate-background-color: %1; "
                          "gridline-color: %2; selection-background-color: %3; selection-color: white; }"
                          "QHeaderView { font-size: 8pt; } "
                          "QHeaderView::section { background: %4; color: black; font-weight: bold; "
                          "border: none; border-right: 1px solid %2; border-bottom: 1px solid %2; "
                          "padding: 2px 3px; }")
        .arg(kAlternateRow.name(), kGridLine.name(), kSteelBlue.name(), kPaleBlue.name());
}

namespace {
// QString::fromLatin1 is used because the family names passed here are plain ASCII literals.
QFont font(const char *family, int pointSize, bool bold = false)
{
    // A font that is not bold leaves its weight unset, as QFont(family, size) does.
    return QFont(QString::fromLatin1(family), pointSize, bold ? int(QFont::Bold) : -1);
}
} // namespace

// The seven-colour constructor sets window text, window, light, dark, mid, text and base, in that
// order, for every colour group. The calls that follow override single roles in all groups. The
// Disabled calls come last, so that no all-group call overwrites them; Disabled roles not named
// there keep the all-group values.
QPalette palette()
{
    // The shades of light grey panels, as Qt's Fusion style draws its frames and bevels.
    const QColor window(0xEF, 0xEF, 0xEF);
    const QColor disabledText(0xBE, 0xBE, 0xBE);
    QPalette palette(Qt::black, window, Qt::white, QColor(0x9F, 0x9F, 0x9F), QColor(0xB8, 0xB8, 0xB8),
                     Qt::black, Qt::white);
    palette.setColor(QPalette::Midlight, QColor(0xCA, 0xCA, 0xCA));
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Shadow, QColor(0x76, 0x76, 0x76));
    palette.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x00, 0x00, 0xFF));
    palette.setColor(QPalette::LinkVisited, QColor(0xFF, 0x00, 0xFF));
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xDC));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::BrightText, Qt::white);
    QColor placeholder(Qt::black);
    placeholder.setAlpha(128);
    // Placeholder text is black at half opacity, alpha 128 of 255.
    palette.setColor(QPalette::PlaceholderText, placeholder);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Dark, QColor(0xBE, 0xBE, 0xBE));
    palette.setColor(QPalette::Disabled, QPalette::Shadow, QColor(0xB1, 0xB1, 0xB1));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
    return palette;
}

QFont applicationFont()
{
    // Built with QFont directly rather than the helper; the weight is left at its default, as the
    // helper does for fonts that are not bold.
    return QFont(QStringLiteral("Sans Serif"), 9);
}

QFont fieldFont()
{
    return font("Verdana", 12, true);
}

QFont captionFont()
{
    return font("Verdana", 10);
}

QFont largeCaptionFont()
{
    return font("Verdana", 12);
}

QFont boldCaptionFont()
{
    return font("Verdana", 10, true);
}

QFont noteFont()
{
    return font("Verdana", 9);
}

QFont passwordCaptionFont()
{
    return font("Verdana", 11);
}

QFont passwordFont()
{
    return font("Verdana", 14, true);
}

QFont statusFont()
{
    return font("Tahoma", 12);
}

QFont listFont(int pointSize)
{
    // The caller chooses the size, since the list boxes differ in size, while the family stays
    // monospaced.
    return font("Courier New", pointSize);
}

QFont checkFieldFont()
{
    return font("Courier New", 20, true);
}

QFont checkTitleFont()
{
    return font("Arial", 12);
}

QFont helpTitleFont()
{
    return font("Arial", 16, true);
}

QFont yearFont()
{
    return font("Verdana", 18, true);
}

QFont waitFont()
{
    return font("Verdana", 12);
}

QFont linkFont()
{
    QFont link = font("Tahoma", 14);
    link.setUnderline(true);
    return link;
}

QFont pictureFont(int pointSize)
{
    // Bold Verdana at the caller's size, so that words stay readable when drawn on the pictures.
    return font("Verdana", pointSize, true);
}

QIcon programIcon()
{
    // Looked up here rather than through the icon theme: which theme a desktop names, and whether Qt
    // reads it, varies; the folders `make install` writes into do not.
    QIcon icon;
    // Each size is looked up on its own, and every file found is added under its size.
    // QStandardPaths::locate returns the first match in the data folders, or an empty string, so a
    // missing size is skipped without failing the others.
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        // %1 appears twice in the path, so one arg fills both, giving the 48x48 folder for size
        // 48.
        const QString name = QStringLiteral("icons/hicolor/%1x%1/apps/orvella.png").arg(size);
        const QString file = QStandardPaths::locate(QStandardPaths::GenericDataLocation, name);
        if (!file.isEmpty())
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}

} // namespace Look
