/*
 * Builds the widgets a card window is made of: captions, the status strip, white panels carrying
 * the command pictures and the navigation arrows, and it opens a new e-mail message. Every widget
 * is created with a parent, so Qt's parent ownership deletes it with the card. The buttons are
 * handed back through the pointer-to-pointer fields of CardCommand and NavigationStrip, which the
 * caller points at its own members. Every piece is registered with the HintBar, so `hints` must
 * not be null.
 */
#include "toolkit/cardparts.h"

#include "base/text.h"
#include "toolkit/hints.h"
#include "toolkit/services.h"
#include "toolkit/widgets.h"

#include <QLabel>

QLabel *caption(QWidget *parent, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, parent);
    label->setFont(Look::captionFont());
    label->move(x, y);
    // Sized after the font is set, so the label fits its text in the captions' font.
    label->adjustSize();
    return label;
}

QLabel *statusStrip(QWidget *panel, QRect geometry, const QString &text, QColor fill)
{
    auto *strip = new QLabel(text, panel);
    strip->setObjectName(QStringLiteral("panInfo"));
    strip->setGeometry(geometry);
    strip->setFont(Look::statusFont());
    strip->setStyleSheet(Look::statusStrip(fill));
    return strip;
}

namespace {
// WA_StyledBackground makes a plain QWidget paint its style-sheet background. addBackground
// registers the panel with the hint bar.
QWidget *whitePanel(QWidget *parent, const QString &name, QRect geometry, HintBar *hints)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(Look::panel(name, Qt::white, Look::kLightSteelBlue));
    hints->addBackground(panel);
    return panel;
}
} // namespace

QWidget *commandColumn(QWidget *panel, HintBar *hints, QRect geometry, std::span<const CardCommand> commands,
                       QPoint first, int step)
{
    QWidget *column = whitePanel(panel, QStringLiteral("panControlli"), geometry, hints);
    // Each picture sits `step` pixels under the previous one: with `first` at (10, 20) and `step`
    // 40, the second lands at (10, 60) and the third at (10, 100).
    QPoint at = first;
    for (const CardCommand &c : commands) {
        *c.control = imageButton(column, QLatin1String(c.name), c.label, QSize(148, 32), c.colour);
        (*c.control)->move(at);
        hints->add(*c.control, c.hint);
        at.ry() += step;
    }
    return column;
}

void navigationStrip(QWidget *panel, HintBar *hints, QRect geometry, const NavigationLayout &layout,
                     const NavigationStrip &strip, const std::function<void(Navigation::Button)> &navigate)
{
    QWidget *bar = whitePanel(panel, QStringLiteral("panNavigazione"), geometry, hints);
    const QSize arrow(layout.arrow, layout.arrow);
    // Centres the arrows from top to bottom: a strip 40 high with arrows of 24 gives y = 8. The
    // card number below uses the same y and height.
    const int y = (geometry.height() - arrow.height()) / 2;
    const struct
    {
        PictureButton **control;
        const char *name;
        const char *face;
        int x;
        Navigation::Button button;
        const char *description;
        QString hint;
    } arrows[] = {
        {strip.first, "cmdPrimo", "|<", layout.first, Navigation::Button::First, "Prima scheda",
         QStringLiteral("Visualizza la prima scheda in archivio.")},
        {strip.previous, "cmdIndietro", "<", layout.previous, Navigation::Button::Previous,
         "Scheda precedente", QStringLiteral("Visualizza la scheda precedente in archivio.")},
        {strip.next, "cmdAvanti", ">", layout.next, Navigation::Button::Next, "Scheda successiva",
         QStringLiteral("Visualizza la scheda successiva in archivio.")},
        {strip.last, "cmdUltimo", ">|", layout.last, Navigation::Button::Last, "Ultima scheda",
         QStringLiteral("Visualizza l'ultima scheda in archivio.")},
    };
    for (const auto &a : arrows) {
        *a.control = imageButton(bar, QLatin1String(a.name), QLatin1String(a.face), arrow, Look::kSteelBlue,
                                 QLatin1String(a.description));
        (*a.control)->move(a.x, y);
        hints->add(*a.control, a.hint);
        // `navigate` is captured as a copy, so the connection does not depend on the caller's
        // reference. With `bar` as the context, the connection ends when the strip is deleted.
        QObject::connect(*a.control, &PictureButton::clicked, bar,
                         [navigate, button = a.button] { navigate(button); });
    }
    auto *position = new QLabel(bar);
    position->setObjectName(QStringLiteral("lblPosizione"));
    position->setFont(Look::fieldFont());
    position->setAlignment(Qt::AlignCenter);
    position->setGeometry(layout.positionLeft, y, layout.positionWidth, arrow.height());
    hints->addBackground(position);
    *strip.position = position;
}

void openMailTo(const QString &address)
{
    // '%' is escaped first so the escapes added after it are not escaped again. For example, "
    // a?b#c " becomes "a%3Fb%23c".
    QString recipient = Text::trimmed(address);
    recipient.replace(u'%', QLatin1String("%25"))
        .replace(u'?', QLatin1String("%3F"))
        .replace(u'#', QLatin1String("%23"));
    TMisc::Open(QStringLiteral("\"mailto:") + recipient + u'"');
}
