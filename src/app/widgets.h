#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QString>

// Pictures of the windows. Every picture that carries words is drawn by the program.
namespace Artwork {

// A rounded band with a vertical gradient and centred words.
QPixmap band(QSize size, const QString &text, QColor top, QColor bottom, QColor ink, int pointSize = 12);
// The product logo: a stylised sunflower and the name.
QPixmap logo(QSize size);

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
    bool isClickable() const { return m_clickable; }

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
                     QColor colour = QColor(0x46, 0x82, 0xB4));
