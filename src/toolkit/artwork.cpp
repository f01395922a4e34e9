/*
 * Draws every picture the program shows onto QPixmaps with an antialiased QPainter, sizing each
 * part as a fraction of the requested width and height so one function serves any size. band is
 * the common face, a rounded gradient rectangle with centred words, and most buttons and title
 * bands are a band with more painted over it. The helpers in the anonymous namespaces draw one
 * object into a given box on the caller's painter, so clocks, calendar pages, hourglasses, cards
 * and sheets can be combined and scaled freely. drawSign picks among those helpers by EntrySign
 * for the launcher and search pictures.
 */
#include "toolkit/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace Artwork {

QPixmap band(QSize size, const QString &text, QColor top, QColor bottom, QColor ink, int pointSize)
{
    QPixmap pixmap(size);
    // A fresh QPixmap holds undefined pixels, so it is cleared first to keep the corners outside
    // the rounded shape see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    QPainterPath path;
    // The rectangle is inset by half a pixel so the one-pixel outline falls on pixel centres; at
    // 100×30 it runs from (0.5, 0.5) with a size of 99×29.
    path.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    p.fillPath(path, gradient);
    // The border is the top colour darkened, so it always matches the gradient.
    p.setPen(top.darker(130));
    p.drawPath(path);
    p.setFont(Look::pictureFont(pointSize));
    p.setPen(ink);
    // The words get a 4-pixel margin at the sides and 2 pixels at top and bottom, and wrap when
    // needed: at 100×30 they fit in 92×26 starting at (4, 2).
    p.drawText(QRect(QPoint(0, 0), size).adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, text);
    return pixmap;
}

QPixmap logo(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The flower's radius is bounded by the height and by a third of the width; for 240×70 it is
    // min(70, 80) × 0.42 = 29.4, and the centre sits at (38.22, 35).
    const qreal r = qMin(size.height(), size.width() / 3) * 0.42;
    const QPointF centre(r * 1.3, size.height() / 2.0);
    Look::paintSunflower(p, centre, r);
    QFont font = Look::pictureFont(qMax(8, int(r * 0.9)));
    // A pixel size set on a QFont replaces its point size, so the name is drawn 32 pixels high for
    // r = 29.4, and the point size of 26 chosen just above has no effect on the height.
    font.setPixelSize(qMax(10, int(r * 1.1)));
    p.setFont(font);
    p.setPen(Look::kStatusBlue);
    // The name begins 1.2 radii to the right of the flower's centre; for the 240×70 logo that is x
    // = 73.5, leaving a width of 166.5.
    p.drawText(QRectF(centre.x() + r * 1.2, 0, size.width() - centre.x() - r * 1.2, size.height()),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvella"));
    return pixmap;
}

QPixmap envelope(QSize size, QColor ink)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The body covers the middle 60% of the height, from 20% to 80%, inset by 1.5 pixels to fit
    // the pen. At 40×30 it starts at y = 6.5 and is 18 pixels high.
    const QRectF body(1.5, size.height() * 0.2 + 0.5, size.width() - 3, size.height() * 0.6);
    p.setPen(QPen(ink, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(body);
    // The flap is a V joining the body's top corners through a point 55% of the way down the body;
    // at 40×30 that point is at y = 16.4.
    const QPointF flap[] = {body.topLeft(), QPointF(body.center().x(), body.top() + body.height() * 0.55),
                            body.topRight()};
    p.drawPolyline(flap, 3);
    return pixmap;
}

QPixmap arrow(QSize size, Qt::ArrowType direction, QColor colour)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const qreal w = size.width(), h = size.height();
    // Only Qt::LeftArrow points left; every other ArrowType gets the right-pointing shape. At a
    // width of 20 the left arrow has its tip at x = 4 and its back at x = 15.
    const qreal tip = direction == Qt::LeftArrow ? w * 0.2 : w * 0.8;
    const qreal back = direction == Qt::LeftArrow ? w * 0.75 : w * 0.25;
    const QPointF points[] = {QPointF(tip, h / 2), QPointF(back, h * 0.15), QPointF(back, h * 0.85)};
    p.drawPolygon(points, 3);
    return pixmap;
}

namespace {
// Gives a transparent starting pixmap to the pictures that have no band behind them.
QPixmap canvas(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void drawClock(QPainter &p, const QRectF &box)
{
    p.setPen(QPen(Look::kStatusBlue, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(box);
    const QPointF centre = box.center();
    const qreal r = box.width() / 2;
    // There are twelve ticks, each turned a further 30°. save and restore undo the translation and
    // rotation after each tick, so the turns do not add up.
    for (int hour = 0; hour < 12; ++hour) {
        p.save();
        p.translate(centre);
        p.rotate(hour * 30);
        p.drawLine(QPointF(0, -r * 0.85), QPointF(0, -r * 0.72));
        p.restore();
    }
    // Two hands with round ends: one points straight up at 0.55 of the radius, the other towards
    // the lower right. The pen stays changed after the function returns, so callers set their own
    // before drawing more.
    p.setPen(QPen(Look::kStatusBlue, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(0, -r * 0.55));
    p.drawLine(centre, centre + QPointF(r * 0.4, r * 0.1));
}

void drawCalendarPage(QPainter &p, const QRectF &box)
{
    p.setPen(QPen(Look::kStatusBlue, 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 3, 3);
    p.setBrush(Look::kSomeRed);
    // The red header covers the top 28% of the page.
    p.drawRect(QRectF(box.left(), box.top(), box.width(), box.height() * 0.28));
    p.setPen(QPen(Look::kStatusBlue, 1));
    // The dots are spaced as a grid four cells wide over the remaining 72%, with each cell a
    // quarter of that height, but only three rows are drawn, each pushed 0.8 of a cell down. On a
    // 40×40 page the first dot is at (5, about 17).
    const qreal cellW = box.width() / 4, cellH = box.height() * 0.72 / 4;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            const QPointF at(box.left() + (col + 0.5) * cellW,
                             box.top() + box.height() * 0.28 + (row + 0.8) * cellH);
            p.drawEllipse(at, 1.2, 1.2);
        }
    }
}
} // namespace

QPixmap clockAndCalendarBand(QSize size, const QString &text)
{
    QPixmap pixmap = band(size, text, Look::kSteelBlue.lighter(140), Look::kSteelBlue, Qt::white, 18);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The height minus 14 leaves a 7-pixel margin above and below both pictures. For 600×60 each
    // picture is 46 pixels square: the clock sits at x = 10 and the calendar at x = 544.
    const qreal side = size.height() - 14;
    // The words from band stay centred across the whole width, so the pictures only fill the ends.
    drawClock(p, QRectF(10, 7, side, side));
    drawCalendarPage(p, QRectF(size.width() - 10 - side, 7, side, side));
    return pixmap;
}

namespace {
void drawHourglass(QPainter &p, const QRectF &box)
{
    const qreal w = box.width(), h = box.height();
    // The glass is inset 22% at each side, and its flat ends are 12% from top and bottom, the same
    // as the height of the wooden ends painted last.
    const qreal left = box.left() + w * 0.22, right = box.right() - w * 0.22;
    const qreal cx = box.center().x(), cy = box.center().y();
    const qreal top = box.top() + h * 0.12, bottom = box.bottom() - h * 0.12;
    // The glass, two bulbs meeting at a narrow neck.
    QPainterPath glass;
    glass.moveTo(left, top);
    glass.lineTo(right, top);
    // Each half bends in to a neck only 0.04 of the width from the centre line, at the vertical
    // centre; the four curves mirror one another.
    glass.cubicTo(right, cy - h * 0.12, cx + w * 0.04, cy - h * 0.05, cx + w * 0.04, cy);
    glass.cubicTo(cx + w * 0.04, cy + h * 0.05, right, cy + h * 0.12, right, bottom);
    glass.lineTo(left, bottom);
    glass.cubicTo(left, cy + h * 0.12, cx - w * 0.04, cy + h * 0.05, cx - w * 0.04, cy);
    glass.cubicTo(cx - w * 0.04, cy - h * 0.05, left, cy - h * 0.12, left, top);
    p.setPen(QPen(Look::kStatusBlue, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(glass);
    // The sand: what is left above, the heap below and the thread between.
    p.setPen(Qt::NoPen);
    p.setBrush(Look::kPetal);
    // The upper sand points down towards the neck and stops at 0.02 of the height above it.
    const QPointF upper[] = {QPointF(left + w * 0.1, cy - h * 0.16), QPointF(right - w * 0.1, cy - h * 0.16),
                             QPointF(cx, cy - h * 0.02)};
    p.drawPolygon(upper, 3);
    const QPointF heap[] = {QPointF(left + w * 0.04, bottom - 1), QPointF(right - w * 0.04, bottom - 1),
                            QPointF(cx, bottom - h * 0.2)};
    p.drawPolygon(heap, 3);
    p.setPen(QPen(Look::kPetal, 1.2));
    // The falling thread runs from the neck to the peak of the heap, at 0.2 of the height above
    // the bottom.
    p.drawLine(QPointF(cx, cy), QPointF(cx, bottom - h * 0.2));
    // The wooden ends.
    p.setPen(QPen(Look::kSeed, 1));
    p.setBrush(Look::kDoorBrown);
    // The ends are drawn after the glass so they cover its flat top and bottom edges.
    p.drawRoundedRect(QRectF(box.left() + w * 0.1, box.top(), w * 0.8, h * 0.12), 2, 2);
    p.drawRoundedRect(QRectF(box.left() + w * 0.1, box.bottom() - h * 0.12, w * 0.8, h * 0.12), 2, 2);
}
} // namespace

QPixmap clockAndHourglassBand(QSize size, const QString &text, QColor top, QColor bottom)
{
    QPixmap pixmap = band(size, text, top, bottom, Qt::white, 18);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The margins here are 6 pixels rather than 7, so for a 60-pixel band both pictures are 48
    // pixels square.
    const qreal side = size.height() - 12;
    drawClock(p, QRectF(12, 6, side, side));
    drawHourglass(p, QRectF(size.width() - 12 - side, 6, side, side));
    return pixmap;
}

QPixmap magnifier(QSize size)
{
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    p.setPen(QPen(Look::kLightSteelBlue, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    // The handle first, so that the rim covers its end.
    const QPointF lens(w * 0.42, h * 0.42);
    const qreal r = w * 0.24;
    // The handle is at least 3 pixels thick. At a width of 32 it runs from (19.6, 19.6) to (25.6,
    // 25.6) and is 4.16 pixels wide, and the lens radius is 7.68.
    p.setPen(QPen(Look::kDoorBrown, qMax(3.0, w * 0.13), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(lens + QPointF(r * 0.8, r * 0.8), QPointF(w * 0.8, h * 0.8));
    // The centre of the gradient is moved up and left of the lens, so the white highlight falls in
    // that corner.
    QRadialGradient glass(lens - QPointF(r * 0.35, r * 0.35), r * 1.2);
    glass.setColorAt(0, Qt::white);
    glass.setColorAt(1, Look::kPhoneScreen);
    p.setPen(QPen(Look::kStatusBlue, qMax(2.0, w * 0.07)));
    p.setBrush(glass);
    p.drawEllipse(lens, r, r);
    return pixmap;
}

QPixmap calendarButton(QSize size)
{
    // The band is given no words and keeps the default point size; only the calendar page goes on
    // it.
    QPixmap pixmap = band(size, QString(), Look::kSteelBlue.lighter(140), Look::kSteelBlue, Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The page takes 66% of the shorter side and is centred; on a 40×30 button it is 19.8 pixels
    // square at (10.1, 5.1).
    const qreal side = qMin(size.width(), size.height()) * 0.66;
    drawCalendarPage(p, QRectF((size.width() - side) / 2, (size.height() - side) / 2, side, side));
    return pixmap;
}

QPixmap spreadsheet(QSize size)
{
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2.5-pixel inset keeps the 2-pixel pen inside the pixmap; at 32×32 the sheet is 27×27.
    const QRectF sheet(2.5, 2.5, size.width() - 5, size.height() - 5);
    p.setPen(QPen(Look::kSheetGreen, 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(sheet, 3, 3);
    const qreal header = sheet.height() * 0.25;
    p.setPen(Qt::NoPen);
    p.setBrush(Look::kSheetGreen);
    p.drawRect(QRectF(sheet.left(), sheet.top(), sheet.width(), header));
    p.setPen(QPen(Look::kSheetGreen, 1));
    // Two vertical lines at thirds of the width give three columns below the header, starting at x
    // = 11.5 and x = 20.5 on a 32×32 sheet.
    for (int k = 1; k < 3; ++k)
        p.drawLine(QPointF(sheet.left() + sheet.width() * k / 3, sheet.top() + header),
                   QPointF(sheet.left() + sheet.width() * k / 3, sheet.bottom()));
    // Three horizontal lines at quarters of the space below the header give four rows.
    for (int k = 1; k < 4; ++k) {
        const qreal y = sheet.top() + header + (sheet.height() - header) * k / 4;
        p.drawLine(QPointF(sheet.left(), y), QPointF(sheet.right(), y));
    }
    return pixmap;
}

QPixmap questionMark(QSize size)
{
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Look::kStatusBlue, 2));
    p.setBrush(Look::kSteelBlue);
    p.drawEllipse(QRectF(2, 2, size.width() - 4, size.height() - 4));
    QFont font = Look::pictureFont(10);
    // The question mark is drawn 60% as tall as the picture; setting the pixel size replaces the
    // point size of 10.
    font.setPixelSize(int(size.height() * 0.6));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QStringLiteral("?"));
    return pixmap;
}

QPixmap door(QSize size)
{
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // The frame, then the door swung open towards the viewer.
    p.setPen(QPen(Look::kStatusBlue, 2));
    p.setBrush(Look::kPaleBlue);
    // The frame is 60% of the width and runs from 8% to 92% of the height.
    p.drawRect(QRectF(w * 0.2, h * 0.08, w * 0.6, h * 0.84));
    // The leaf's free edge reaches 58% of the width and drops to 98% of the height, below the
    // frame, which gives the swing towards the viewer.
    const QPointF leaf[] = {QPointF(w * 0.2, h * 0.08), QPointF(w * 0.58, h * 0.18),
                            QPointF(w * 0.58, h * 0.98), QPointF(w * 0.2, h * 0.92)};
    p.setBrush(Look::kDoorBrown);
    p.drawPolygon(leaf, 4);
    p.setBrush(Look::kGold);
    p.setPen(Qt::NoPen);
    // The knob is a gold dot with no outline, since the pen was turned off just above.
    p.drawEllipse(QPointF(w * 0.5, h * 0.56), w * 0.04, w * 0.04);
    return pixmap;
}

QPixmap pointingHand(QSize size)
{
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    p.setPen(QPen(Look::kStatusBlue, 1.5));
    p.setBrush(Look::kSkin);
    // The cuff, the fist, and the finger pointing right.
    p.drawRect(QRectF(1, h * 0.3, w * 0.15, h * 0.55));
    p.drawRoundedRect(QRectF(w * 0.16, h * 0.3, w * 0.42, h * 0.6), 5, 5);
    p.drawRoundedRect(QRectF(w * 0.45, h * 0.3, w * 0.52, h * 0.2), h * 0.1, h * 0.1);
    // Two crease lines across the fist, at 63% and 76% of the height, mark the curled fingers.
    for (int k = 1; k < 3; ++k)
        p.drawLine(QPointF(w * 0.3, h * (0.5 + 0.13 * k)), QPointF(w * 0.56, h * (0.5 + 0.13 * k)));
    return pixmap;
}

namespace {
void drawPerson(QPainter &p, const QRectF &box, QColor colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const qreal w = box.width(), h = box.height();
    // The head is an ellipse centred at 30% of the box's height.
    p.drawEllipse(QPointF(box.center().x(), box.top() + h * 0.3), w * 0.22, h * 0.24);
    QPainterPath shoulders;
    shoulders.moveTo(box.left(), box.bottom());
    // The shoulders are a curve that rises from the bottom corners to 55% of the height;
    // closeSubpath closes the shape along the bottom edge.
    shoulders.cubicTo(box.left(), box.top() + h * 0.55, box.right(), box.top() + h * 0.55, box.right(),
                      box.bottom());
    shoulders.closeSubpath();
    p.drawPath(shoulders);
}

void drawAddressCard(QPainter &p, const QRectF &box, QColor colour)
{
    p.setPen(QPen(colour.darker(130), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 6, 6);
    const qreal h = box.height();
    // The person is sized from the card's height only, so a card wider than it is tall leaves room
    // on the right for the lines.
    drawPerson(p, QRectF(box.left() + h * 0.14, box.top() + h * 0.18, h * 0.5, h * 0.64), colour);
    p.setPen(QPen(colour.lighter(120), qMax(2.0, h * 0.06), Qt::SolidLine, Qt::RoundCap));
    // The three lines start 0.8 of the height from the left edge and the last one stops shorter.
    // At a height of 40 they sit 12.8, 20.8 and 28.8 pixels below the top.
    const qreal left = box.left() + h * 0.8;
    for (int k = 0; k < 3; ++k) {
        const qreal y = box.top() + h * (0.32 + 0.2 * k);
        p.drawLine(QPointF(left, y), QPointF(box.right() - h * (k == 2 ? 0.5 : 0.16), y));
    }
}

void drawAmountsSheet(QPainter &p, const QRectF &box, QColor colour)
{
    p.setPen(QPen(colour.darker(130), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 5, 5);
    const qreal w = box.width(), h = box.height();
    p.setPen(QPen(colour.lighter(110), qMax(2.0, h * 0.045), Qt::SolidLine, Qt::RoundCap));
    // Four rows, at 18%, 32%, 46% and 60% of the height, each with a label dash from 14% to 56% of
    // the width and an amount dash from 66% to 86%.
    for (int k = 0; k < 4; ++k) {
        const qreal y = box.top() + h * (0.18 + 0.14 * k);
        p.drawLine(QPointF(box.left() + w * 0.14, y), QPointF(box.left() + w * 0.56, y));
        p.drawLine(QPointF(box.left() + w * 0.66, y), QPointF(box.right() - w * 0.14, y));
    }
    // The total under a rule, and a coin for the amounts.
    p.setPen(QPen(colour.darker(130), qMax(1.5, h * 0.03)));
    // The total's rule lies at 75% of the height, under the last row.
    p.drawLine(QPointF(box.left() + w * 0.14, box.top() + h * 0.75),
               QPointF(box.right() - w * 0.14, box.top() + h * 0.75));
    const qreal r = h * 0.2;
    // The coin's radius is 20% of the sheet's height and its centre sits 0.4 radii inside the
    // bottom-right corner, so the coin sticks out past the sheet. At a height of 50 the radius is
    // 10 and the coin reaches 6 pixels beyond the edge.
    const QPointF coin(box.right() - r * 0.4, box.bottom() - r * 0.4);
    p.setPen(QPen(Look::kSeed, 1.5));
    p.setBrush(Look::kGold);
    p.drawEllipse(coin, r, r);
    QFont font = Look::pictureFont(10);
    font.setPixelSize(qMax(8, int(r * 1.3)));
    p.setFont(font);
    p.setPen(Look::kSeed);
    p.drawText(QRectF(coin.x() - r, coin.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QStringLiteral("€"));
}

// The sign of an entry, centred in `box`.
void drawSign(QPainter &p, const QRectF &box, QColor colour, EntrySign sign)
{
    // The helpers change the pen and brush, and antialiasing is switched on here; restore gives
    // the caller its painter back as it was.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Every sign is sized from the shorter side of the box.
    const qreal side = qMin(box.width(), box.height());
    const QPointF c = box.center();
    switch (sign) {
    case EntrySign::Contacts: {
        // The card is made wider than the box: for a box of 80×46 it is 59.8×37.72, centred.
        const qreal w = side * 1.3, h = side * 0.82;
        drawAddressCard(p, QRectF(c.x() - w / 2, c.y() - h / 2, w, h), colour);
        break;
    }
    case EntrySign::Agenda: {
        const qreal page = side * 0.86;
        // The page is moved left so that its right edge sits at 0.38 of a page past the centre.
        drawCalendarPage(p, QRectF(c.x() - page * 0.62, c.y() - page / 2, page, page));
        const qreal clock = side * 0.56;
        // The clock is centred on the page's right edge near its foot, and is drawn after the page
        // so it covers the corner.
        drawClock(p, QRectF(c.x() + page * 0.38 - clock / 2, c.y() + page / 2 - clock * 0.8, clock, clock));
        break;
    }
    case EntrySign::Summaries: {
        const qreal w = side * 0.78, h = side * 0.94;
        drawAmountsSheet(p, QRectF(c.x() - w / 2, c.y() - h / 2, w, h), colour);
        break;
    }
    }
    p.restore();
}
} // namespace

QPixmap launcherEntry(QSize size, const QString &title, QColor colour, EntrySign sign)
{
    // The band is given no words because the title is drawn separately, larger and lower down,
    // after the sign.
    QPixmap pixmap = band(size, QString(), colour.lighter(150), colour, Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // A soft light behind the sign.
    QRadialGradient glow(QPointF(w / 2, h * 0.33), h * 0.4);
    glow.setColorAt(0, QColor(255, 255, 255, 110));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(w / 2, h * 0.33), h * 0.4, h * 0.4);
    // The sign takes the middle 40% of the width, from 9% to 55% of the height, in a slightly
    // darker colour so it stands out on the card.
    drawSign(p, QRectF(w * 0.3, h * 0.09, w * 0.4, h * 0.46), colour.darker(110), sign);
    p.setFont(Look::pictureFont(17));
    p.setPen(Qt::white);
    // The title fills the space from 58% of the height down, with 6-pixel margins, and wraps.
    p.drawText(QRectF(6, h * 0.58, w - 12, h * 0.4), Qt::AlignCenter | Qt::TextWordWrap, title);
    return pixmap;
}

QPixmap launcherTile(QSize size, const QString &word, QColor colour, EntrySign sign)
{
    // The ink colour only matters when the band has words, and here it has none; the word is drawn
    // below the sign with its own pen.
    QPixmap pixmap = band(size, QString(), Qt::white, colour.lighter(175), colour);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    drawSign(p, QRectF(w * 0.3, h * 0.1, w * 0.4, h * 0.52), colour, sign);
    p.setFont(Look::pictureFont(10));
    p.setPen(colour.darker(140));
    p.drawText(QRectF(4, h * 0.66, w - 8, h * 0.3), Qt::AlignCenter, word);
    return pixmap;
}

QPixmap signTile(QSize size, EntrySign sign, QColor colour)
{
    // The painter is not set to antialias because drawSign turns antialiasing on by itself.
    QPixmap pixmap = band(size, QString(), Qt::white, Look::kPaleBlue, colour);
    QPainter p(&pixmap);
    const qreal w = size.width(), h = size.height();
    drawSign(p, QRectF(w * 0.22, h * 0.22, w * 0.56, h * 0.56), colour, sign);
    return pixmap;
}

QPixmap handshake(QSize size, const QString &word)
{
    QPixmap pixmap = band(size, QString(), Qt::white, Look::kLightSteelBlue, Look::kStatusBlue);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    const qreal s = h * 0.64;
    const QRectF box(w * 0.06, h * 0.02, w * 0.88, s);
    // at maps fractions of the box to points. The box covers the top 64% of the height and 88% of
    // the width, and the rest is left for the word.
    auto at = [&box](qreal x, qreal y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    // Two sleeves coming from either side ...
    p.setPen(QPen(Look::kStatusBlue, 1.5));
    p.setBrush(Look::kSteelBlue);
    const QPointF left[] = {at(0.0, 0.95), at(0.0, 0.62), at(0.3, 0.36), at(0.34, 0.68)};
    p.drawPolygon(left, 4);
    p.setBrush(Look::kAmber);
    // The right sleeve mirrors the left one, with each x replaced by 1 − x.
    const QPointF right[] = {at(1.0, 0.95), at(1.0, 0.62), at(0.7, 0.36), at(0.66, 0.68)};
    p.drawPolygon(right, 4);
    // ... and the hands clasped between them: the grip, the fingers over it and a thumb on top.
    p.setPen(QPen(Look::kSkin.darker(150), 1.5));
    p.setBrush(Look::kSkin);
    p.drawRoundedRect(QRectF(at(0.26, 0.32), at(0.74, 0.74)), s * 0.12, s * 0.12);
    p.drawRoundedRect(QRectF(at(0.32, 0.2), at(0.58, 0.38)), s * 0.08, s * 0.08);
    // Three short slanted lines across the grip mark the fingers.
    for (qreal x : {0.44, 0.52, 0.6})
        p.drawLine(at(x, 0.44), at(x - 0.03, 0.66));
    p.setFont(Look::pictureFont(11));
    p.setPen(Look::kStatusBlue);
    p.drawText(QRectF(4, h * 0.7, w - 8, h * 0.28), Qt::AlignCenter, word);
    return pixmap;
}

QPixmap iconButton(QSize size, const QPixmap &icon, const QString &words, QColor colour)
{
    QPixmap pixmap = band(size, QString(), colour.lighter(140), colour, Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The icon is scaled into a square as tall as the face minus 8 pixels, hence the smooth
    // transform. On a 120×32 face it is 24 pixels square at (6, 4), and the words are centred from
    // x = 34 over a width of 80.
    const int side = size.height() - 8;
    p.drawPixmap(QRect(6, 4, side, side), icon);
    p.setFont(Look::pictureFont(10));
    p.setPen(Qt::white);
    p.drawText(QRect(side + 10, 0, size.width() - side - 16, size.height()), Qt::AlignCenter, words);
    return pixmap;
}

QPixmap letterDisc(QSize size, const QString &letter, QColor ink)
{
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3));
    QFont font = Look::pictureFont(10);
    // The letter is drawn 62% as tall as the disc.
    font.setPixelSize(int(size.height() * 0.62));
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, letter);
    return pixmap;
}

QPixmap globe(QSize size)
{
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ball(1.5, 1.5, size.width() - 3, size.height() - 3);
    // The gradient's centre is moved up and left so the light falls on that side of the globe.
    QRadialGradient sea(ball.center() - QPointF(ball.width() * 0.2, ball.height() * 0.2), ball.width() * 0.7);
    sea.setColorAt(0, Look::kPhoneScreen);
    sea.setColorAt(1, Look::kSteelBlue);
    p.setPen(QPen(Look::kStatusBlue, 1.5));
    p.setBrush(sea);
    p.drawEllipse(ball);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    const QPointF c = ball.center();
    const qreal rx = ball.width() / 2, ry = ball.height() / 2;
    // Meridians as ever narrower ellipses, parallels as chords.
    for (qreal k : {0.35, 0.7})
        p.drawEllipse(c, rx * k, ry);
    p.drawLine(QPointF(c.x(), ball.top()), QPointF(c.x(), ball.bottom()));
    for (qreal k : {-0.5, 0.0, 0.5}) {
        const qreal y = c.y() + ry * k;
        // Each chord's half-length is rx·√(1 − k²), so its ends meet the rim of the ellipse; at k
        // = ±0.5 it is 0.866 of the horizontal radius.
        const qreal half = rx * std::sqrt(1 - k * k);
        p.drawLine(QPointF(c.x() - half, y), QPointF(c.x() + half, y));
    }
    return pixmap;
}

QPixmap infoPanel(QSize size, const QString &heading, const QStringList &lines, QColor accent)
{
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(0.5, 0.5, size.width() - 1, size.height() - 1);
    QPainterPath outline;
    outline.addRoundedRect(frame, 8, 8);
    // Only the inside of the rounded outline is filled, so the corners stay transparent.
    p.fillPath(outline, Qt::white);
    // The heading strip: the top of the rounded panel, in the accent's gradient.
    const qreal strip = 30;
    QPainterPath top;
    top.addRect(QRectF(0, 0, size.width(), strip));
    QLinearGradient gradient(0, 0, 0, strip);
    gradient.setColorAt(0, accent.lighter(130));
    gradient.setColorAt(1, accent);
    // Intersecting the outline with the top 30 pixels keeps the rounded top corners on the
    // coloured strip.
    p.fillPath(outline.intersected(top), gradient);
    p.setPen(QPen(accent.darker(120), 1));
    // The outline is stroked after both fills so it covers the edge of the strip.
    p.drawPath(outline);
    p.setFont(Look::pictureFont(11));
    p.setPen(Qt::white);
    p.drawText(QRectF(12, 0, size.width() - 24, strip), Qt::AlignLeft | Qt::AlignVCenter, heading);
    QFont body = Look::captionFont();
    p.setFont(body);
    p.setPen(Look::kStatusBlue);
    // The lines are joined with newlines and wrap in the area from 8 pixels under the strip, with
    // 14-pixel margins at the sides and bottom.
    p.drawText(QRectF(14, strip + 8, size.width() - 28, size.height() - strip - 14),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lines.join(u'\n'));
    return pixmap;
}

QPixmap credits(QSize size, const QStringList &lines)
{
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 10, 10);
    // Clipping to the rounded frame gives the sky and the hill their rounded corners.
    p.setClipPath(frame);
    // A summer sky over a green hill.
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, Look::kSteelBlue);
    sky.setColorAt(0.65, Look::kHelpBlue);
    sky.setColorAt(1, Qt::white);
    p.fillRect(QRectF(0, 0, w, h), sky);
    QPainterPath hill;
    hill.moveTo(0, h * 0.78);
    // The hill's top edge runs from 78% of the height on the left to 72% on the right, with a
    // curve between.
    hill.cubicTo(w * 0.25, h * 0.66, w * 0.55, h * 0.86, w, h * 0.72);
    hill.lineTo(w, h);
    hill.lineTo(0, h);
    hill.closeSubpath();
    QLinearGradient grass(0, h * 0.66, 0, h);
    grass.setColorAt(0, Look::kNoneGreen.lighter(130));
    grass.setColorAt(1, Look::kNoneGreen.darker(120));
    p.fillPath(hill, grass);
    // The sunflower on its stem, rising from the hill.
    const QPointF flower(w * 0.2, h * 0.36);
    const qreal r = h * 0.17;
    // The stem is a 7-pixel stroke from the flower's centre down to 85% of the height, leaning 6
    // pixels to the right.
    p.setPen(QPen(Look::kNoneGreen.darker(140), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(flower, QPointF(flower.x() + 6, h * 0.85));
    p.setPen(Qt::NoPen);
    p.setBrush(Look::kNoneGreen.darker(110));
    p.drawEllipse(QPointF(flower.x() + 24, h * 0.66), 20, 9);
    // The flower is painted after the stem so that its head covers the stem's top end.
    Look::paintSunflower(p, flower, r);
    // The name and what the program is.
    QFont name = Look::pictureFont(36);
    p.setFont(name);
    p.setPen(Qt::white);
    // The name takes the right 56% of the width, from 6% to 26% of the height, and the line under
    // it starts at that area's bottom.
    const QRectF words(w * 0.4, h * 0.06, w * 0.56, h * 0.2);
    p.drawText(words, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvella"));
    p.setFont(Look::pictureFont(12));
    p.drawText(QRectF(words.left(), words.bottom(), w - words.left() - 16, h * 0.12),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Agenda appuntamenti e anagrafica contatti"));
    // The credits on a light sheet.
    const QRectF sheet(w * 0.4, h * 0.4, w * 0.56, h * 0.5);
    p.setPen(QPen(Look::kLightSteelBlue, 1));
    // The sheet is white at an alpha of 225, so a little of the sky shows through.
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRoundedRect(sheet, 8, 8);
    p.setFont(Look::pictureFont(11));
    p.setPen(Look::kStatusBlue);
    const QRectF inside = sheet.adjusted(14, 10, -14, -10);
    p.drawText(QRectF(inside.topLeft(), QSizeF(inside.width(), 24)), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Crediti"));
    p.setFont(Look::captionFont());
    // The lines start 28 pixels below the top of the padded area, clear of the 24-pixel heading
    // above them.
    p.drawText(inside.adjusted(0, 28, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               lines.join(u'\n'));
    return pixmap;
}

} // namespace Artwork
