#include "toolkit/picturebutton.h"

#include "toolkit/artwork.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PictureButton::PictureButton(QWidget *parent, const QString &name, const QPixmap &pixmap,
                             const QString &words)
    : QAbstractButton(parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    // Tab only: a click leaves the focus where the user was typing.
    setFocusPolicy(Qt::TabFocus);
    if (!words.isEmpty())
        setAccessibleName(words);
    setPixmap(pixmap);
}

void PictureButton::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    if (!pixmap.isNull())
        resize(pixmap.size());
    updateGeometry();
    update();
}

QSize PictureButton::sizeHint() const
{
    if (!m_pixmap.isNull())
        return m_pixmap.size();
    return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(2, 2);
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_pixmap.isNull()) {
        // As a label shows a picture: at the left, in the middle of the height.
        p.drawPixmap(QPoint(0, (height() - m_pixmap.height()) / 2), m_pixmap);
    } else {
        p.setFont(font());
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(rect().adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
    if (hasFocus())
        Look::paintFocusFrame(p, rect());
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(event->modifiers() & ~Qt::KeypadModifier)) {
        event->accept();
        // A held key presses once, not once per repeat.
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that ends off the button clicks nothing, and is over all the same: released() says so
    // (a button lets it go silently when no move came between).
    const bool wasDown = isDown();
    const bool inside = hitButton(event->position().toPoint());
    QAbstractButton::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && wasDown && !inside)
        emit released();
}

PictureButton *imageButton(QWidget *parent, const QString &name, const QString &text, QSize size,
                           QColor colour, const QString &description)
{
    return new PictureButton(parent, name,
                             Artwork::band(size, text, colour.lighter(140), colour, Qt::white, 10),
                             description.isEmpty() ? text : description);
}

PictureButton *linkText(QWidget *parent, const QString &name, const QString &text)
{
    auto *link = new PictureButton(parent, name, QPixmap(), text);
    link->setText(text);
    link->setFont(Look::linkFont());
    setLinkColour(link, Look::kLinkBlue);
    link->adjustSize();
    return link;
}

void setLinkColour(PictureButton *link, QColor colour)
{
    QPalette palette = link->palette();
    palette.setColor(QPalette::ButtonText, colour);
    link->setPalette(palette);
}

void colourWhilePressed(PictureButton *link, PictureButton *picture)
{
    for (PictureButton *pressable : {link, picture}) {
        if (!pressable)
            continue;
        QObject::connect(pressable, &QAbstractButton::pressed, link,
                         [link] { setLinkColour(link, Look::kLinkOrange); });
        QObject::connect(pressable, &QAbstractButton::released, link,
                         [link] { setLinkColour(link, Look::kLinkBlue); });
    }
}
