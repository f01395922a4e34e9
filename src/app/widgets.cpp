#include "app/widgets.h"

#include <QCalendarWidget>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace Artwork {

QPixmap band(QSize size, const QString &text, QColor top, QColor bottom, QColor ink, int pointSize)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    QPainterPath path;
    path.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    p.fillPath(path, gradient);
    p.setPen(top.darker(130));
    p.drawPath(path);
    p.setFont(Look::pictureFont(pointSize));
    p.setPen(ink);
    p.drawText(QRect(QPoint(0, 0), size).adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, text);
    return pixmap;
}

QPixmap logo(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = qMin(size.height(), size.width() / 3) * 0.42;
    const QPointF centre(r * 1.3, size.height() / 2.0);
    Look::paintSunflower(p, centre, r);
    QFont font = Look::pictureFont(qMax(8, int(r * 0.9)));
    font.setPixelSize(qMax(10, int(r * 1.1)));
    p.setFont(font);
    p.setPen(Look::kStatusBlue);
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
    const QRectF body(1.5, size.height() * 0.2 + 0.5, size.width() - 3, size.height() * 0.6);
    p.setPen(QPen(ink, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(body);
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
    const qreal tip = direction == Qt::LeftArrow ? w * 0.2 : w * 0.8;
    const qreal back = direction == Qt::LeftArrow ? w * 0.75 : w * 0.25;
    const QPointF points[] = {QPointF(tip, h / 2), QPointF(back, h * 0.15), QPointF(back, h * 0.85)};
    p.drawPolygon(points, 3);
    return pixmap;
}

namespace {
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
    for (int hour = 0; hour < 12; ++hour) {
        p.save();
        p.translate(centre);
        p.rotate(hour * 30);
        p.drawLine(QPointF(0, -r * 0.85), QPointF(0, -r * 0.72));
        p.restore();
    }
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
    p.drawRect(QRectF(box.left(), box.top(), box.width(), box.height() * 0.28));
    p.setPen(QPen(Look::kStatusBlue, 1));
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
    const qreal side = size.height() - 14;
    drawClock(p, QRectF(10, 7, side, side));
    drawCalendarPage(p, QRectF(size.width() - 10 - side, 7, side, side));
    return pixmap;
}

QPixmap spreadsheet(QSize size)
{
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF sheet(2.5, 2.5, size.width() - 5, size.height() - 5);
    p.setPen(QPen(Look::kSheetGreen, 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(sheet, 3, 3);
    const qreal header = sheet.height() * 0.25;
    p.setPen(Qt::NoPen);
    p.setBrush(Look::kSheetGreen);
    p.drawRect(QRectF(sheet.left(), sheet.top(), sheet.width(), header));
    p.setPen(QPen(Look::kSheetGreen, 1));
    for (int k = 1; k < 3; ++k)
        p.drawLine(QPointF(sheet.left() + sheet.width() * k / 3, sheet.top() + header),
                   QPointF(sheet.left() + sheet.width() * k / 3, sheet.bottom()));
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
    p.drawRect(QRectF(w * 0.2, h * 0.08, w * 0.6, h * 0.84));
    const QPointF leaf[] = {QPointF(w * 0.2, h * 0.08), QPointF(w * 0.58, h * 0.18),
                            QPointF(w * 0.58, h * 0.98), QPointF(w * 0.2, h * 0.92)};
    p.setBrush(Look::kDoorBrown);
    p.drawPolygon(leaf, 4);
    p.setBrush(Look::kGold);
    p.setPen(Qt::NoPen);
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
    for (int k = 1; k < 3; ++k)
        p.drawLine(QPointF(w * 0.3, h * (0.5 + 0.13 * k)), QPointF(w * 0.56, h * (0.5 + 0.13 * k)));
    return pixmap;
}

} // namespace Artwork

Picture::Picture(QWidget *parent, const QString &name, const QPixmap &pixmap, bool clickable)
    : QLabel(parent)
{
    setObjectName(name);
    if (!pixmap.isNull()) {
        setPixmap(pixmap);
        resize(pixmap.size());
    }
    setClickable(clickable);
}

void Picture::setClickable(bool clickable)
{
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void Picture::mousePressEvent(QMouseEvent *event)
{
    if (m_clickable && event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void Picture::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_clickable && m_pressed && event->button() == Qt::LeftButton) {
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint()))
            emit clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

Picture *imageButton(QWidget *parent, const QString &name, const QString &text, QSize size, QColor colour)
{
    return new Picture(parent, name, Artwork::band(size, text, colour.lighter(140), colour, Qt::white, 10),
                       true);
}

void styleCalendar(QCalendarWidget *calendar)
{
    calendar->setStyleSheet(Look::calendar());
    const struct
    {
        const char *name;
        Qt::ArrowType direction;
    } arrows[] = {{"qt_calendar_prevmonth", Qt::LeftArrow}, {"qt_calendar_nextmonth", Qt::RightArrow}};
    for (const auto &a : arrows) {
        if (auto *button = calendar->findChild<QToolButton *>(QLatin1String(a.name))) {
            button->setIcon(QIcon(Artwork::arrow(QSize(16, 16), a.direction, Qt::white)));
            button->setIconSize(QSize(16, 16));
        }
    }
}
