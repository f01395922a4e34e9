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
