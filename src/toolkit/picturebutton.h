#pragma once

#include "lists/look.h"

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QString>

// A button drawn as a picture (a button face, a sign, an entry of the launcher) or as the words of a
// link. It is a button in every way: the hand cursor, clicked() on a click, pressed() and released()
// while the mouse button is held, Tab reaches it (a mouse click does not move the focus, so clicking it
// never takes the user out of the field being edited), Enter, Return and Space press it, a frame shows
// while it has the focus, and screen readers know it as a button with its words as its name (a picture
// without words takes a short description) and can press it.
class PictureButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PictureButton(QWidget *parent, const QString &name, const QPixmap &pixmap = {},
                           const QString &words = {});

    void setPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const { return m_pixmap; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_pixmap;
};

// A picture button showing a labelled button face. A face without words (a sign such as "+" or "@") takes
// a description for those who cannot see it.
PictureButton *imageButton(QWidget *parent, const QString &name, const QString &text, QSize size,
                           QColor colour = Look::kSteelBlue, const QString &description = {});

// A link: words, underlined, in the link colour.
PictureButton *linkText(QWidget *parent, const QString &name, const QString &text);
// Sets the colour of a link's words.
void setLinkColour(PictureButton *link, QColor colour);
// A link's words turn orange while the mouse button is held on them or on the picture beside them, and
// back to the link colour on release.
void colourWhilePressed(PictureButton *link, PictureButton *picture = nullptr);
