#include "checks/checkwindow.h"

#include "app/forms.h"
#include "app/text.h"
#include "app/widgets.h"

#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QValidator>

namespace {

// Refuses a user edit that makes the text longer than the limit. Unlike QLineEdit's maximum length it
// leaves text set by the program alone, and it still lets the user shorten an over-long text.
class GrowthLimit : public QValidator
{
public:
    GrowthLimit(QLineEdit *field, int limit)
        : QValidator(field)
        , m_field(field)
        , m_limit(limit)
    {
        connect(field, &QLineEdit::textChanged, this,
                [this](const QString &text) { m_accepted = text.size(); });
    }

    State validate(QString &input, int &) const override
    {
        // setText() empties the undo history before validating, while every user edit has just added to
        // it. The program's text must be accepted here: after a refused setText() QLineEdit would stop
        // undoing the user's refused edits.
        if (!m_field->isUndoAvailable())
            return Acceptable;
        return input.size() > m_limit && input.size() > m_accepted ? Invalid : Acceptable;
    }

private:
    QLineEdit *m_field;
    int m_limit;
    qsizetype m_accepted = 0;
};

const QColor kSteelBlue(0x46, 0x82, 0xB4);

QPushButton *button(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFont(QFont(QStringLiteral("Verdana"), 10));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

CheckField::CheckField(QWidget *parent, const QString &name, int typingLimit)
    : QLineEdit(parent)
    , m_limit(typingLimit)
{
    setObjectName(name);
    setFont(QFont(QStringLiteral("Courier New"), 20, QFont::Bold));
    setValidator(new GrowthLimit(this, typingLimit));
}

CheckWindowParts buildCheckWindow(ModalForm *window, const CheckWindowLook &look, CheckField *field)
{
    window->setStyleSheet(
        QStringLiteral("%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4682B4, "
                       "stop:1 #FFFFFF); }")
            .arg(QString::fromLatin1(window->metaObject()->className())));
    window->setAttribute(Qt::WA_StyledBackground);

    QWidget *panel = centredPanel(window, QStringLiteral("panContainer"), look.panel);
    const int inner = look.panel.width() - 32;

    auto *container = new QFrame(panel);
    container->setObjectName(QStringLiteral("shpContainer"));
    container->setStyleSheet(
        QStringLiteral("#shpContainer { background: #F3F1F1; border: 1px solid #C8C8C8; }"));
    container->setGeometry(0, 0, look.panel.width(), look.panel.height() - 40);

    auto *logo = new Picture(
        container, QStringLiteral("imgLogo"),
        Artwork::band(look.logo, look.banner, kSteelBlue.lighter(150), kSteelBlue, Qt::white, 14));
    logo->move(16, 8);

    auto *title = new QLabel(look.title, container);
    title->setObjectName(QStringLiteral("lblTitolo"));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(4, 8 + look.logo.height() + 4, look.panel.width() - 8, 22);
    // One line under the banner: a longer title gets a smaller size rather than being cut.
    QFont titleFont(QStringLiteral("Arial"), 12);
    while (titleFont.pointSize() > 8 &&
           QFontMetrics(titleFont).horizontalAdvance(look.title) > title->width())
        titleFont.setPointSize(titleFont.pointSize() - 1);
    title->setFont(titleFont);

    auto *strip = new QFrame(container);
    strip->setObjectName(QStringLiteral("shpCodFisc"));
    strip->setStyleSheet(QStringLiteral("#shpCodFisc { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                        "stop:0 #4682B4, stop:1 #FFFFFF); border: 1px solid #F5DEB3; }"));
    const int stripTop = title->geometry().bottom() + 6;
    strip->setGeometry(16, stripTop, inner, container->height() - stripTop - 10);

    // The field takes all the strip the button leaves, so that a whole IBAN shows at once.
    const int buttonWidth = 84;
    const int gap = 6;
    field->setParent(strip);
    field->setGeometry(gap, (strip->height() - 40) / 2, inner - buttonWidth - 3 * gap, 40);
    CheckWindowParts parts;
    parts.btnControlla = button(strip, QStringLiteral("btnControlla"), QStringLiteral("Controlla"));
    parts.btnControlla->setGeometry(inner - buttonWidth - gap, (strip->height() - 34) / 2, buttonWidth, 34);

    parts.btnChiudi = button(panel, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    parts.btnChiudi->setGeometry((look.panel.width() - 110) / 2, container->height() + 6, 110, 30);

    QWidget::setTabOrder(field, parts.btnControlla);
    QWidget::setTabOrder(parts.btnControlla, parts.btnChiudi);
    return parts;
}

void tidyTypedText(QLineEdit *field)
{
    const QString text = field->text();
    const QString tidy = Text::upperAZ(Text::trimmed(text));
    if (tidy == text)
        return;
    qsizetype leading = 0;
    while (leading < text.size() && text.at(leading).unicode() <= 32)
        ++leading;
    const qsizetype caret = qBound<qsizetype>(0, field->cursorPosition() - leading, tidy.size());
    field->setText(tidy);
    field->setCursorPosition(int(caret));
}
