#include "app/widgets.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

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
    QFont font(QStringLiteral("Verdana"), pointSize, QFont::Bold);
    p.setFont(font);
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
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF2, 0xB8, 0x1C));
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.translate(centre);
        p.rotate(i * 30);
        p.drawEllipse(QPointF(0, -r * 0.7), r * 0.22, r * 0.42);
        p.restore();
    }
    p.setBrush(QColor(0x6B, 0x3E, 0x1E));
    p.drawEllipse(centre, r * 0.45, r * 0.45);
    QFont font(QStringLiteral("Verdana"), qMax(8, int(r * 0.9)), QFont::Bold);
    font.setPixelSize(qMax(10, int(r * 1.1)));
    p.setFont(font);
    p.setPen(QColor(0x1F, 0x4E, 0x79));
    p.drawText(QRectF(centre.x() + r * 1.2, 0, size.width() - centre.x() - r * 1.2, size.height()),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvella"));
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
