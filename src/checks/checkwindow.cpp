/*
 * Builds the shared check window from a CheckRule: a field and a Controlla button in a strip, and
 * a Chiudi button below. Keys on the field pass through an event filter, where Enter moves focus
 * to Controlla and, for digit rules, other keys may be dropped. GrowthLimit refuses user edits
 * past the typing limit. Controlla shows the rule's verdict and closes the window unless the text
 * was refused.
 */
#include "checks/checkwindow.h"

#include "lists/look.h"
#include "toolkit/fieldtidy.h"
#include "toolkit/keys.h"
#include "toolkit/widgets.h"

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
        // Records the length of every text that reaches the field, the program's included, so that
        // validate() lets an already over-long text shrink.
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
        // Example with limit 11: a text of 14 set by the program gives m_accepted 14; typing a
        // 15th character is refused, while deleting down to 13 is accepted.
        return input.size() > m_limit && input.size() > m_accepted ? Invalid : Acceptable;
    }

private:
    QLineEdit *m_field;
    int m_limit;
    qsizetype m_accepted = 0;
};

QPushButton *button(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFont(Look::captionFont());
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

CheckField::CheckField(QWidget *parent, const QString &name, int typingLimit)
    : QLineEdit(parent)
    , m_limit(typingLimit)
{
    setObjectName(name);
    setFont(Look::checkFieldFont());
    setValidator(new GrowthLimit(this, typingLimit));
}

CheckWindow::CheckWindow(QWidget *parent, const CheckRule &rule)
    : ModalForm(parent, rule.className, rule.caption, rule.client, Fixed)
    , m_rule(rule)
{
    m_field = new CheckField(this, rule.fieldName, rule.typingLimit);
    // build() needs m_field to exist, since it moves the field into the strip; the buttons it
    // creates are connected only after it returns.
    build();

    m_field->installEventFilter(this);
    if (rule.tidiesTyping)
        connect(m_field, &QLineEdit::textEdited, this, &CheckWindow::fieldTyping);
    connect(m_btnControlla, &QPushButton::clicked, this, &CheckWindow::btnControllaClick);
    connect(m_btnChiudi, &QPushButton::clicked, this, &CheckWindow::btnChiudiClick);
}

void CheckWindow::build()
{
    setStyleSheet(Look::workBackground(m_rule.className));
    setAttribute(Qt::WA_StyledBackground);

    const QSize panelSize = m_rule.panel;
    QWidget *panel = centredPanel(this, QStringLiteral("panContainer"), panelSize);
    // The strip and field use the panel width less 32, leaving 16 on each side, e.g. a panel of
    // 490 gives 458.
    const int inner = panelSize.width() - 32;

    auto *container = new QFrame(panel);
    container->setObjectName(QStringLiteral("shpContainer"));
    container->setStyleSheet(Look::panel(QStringLiteral("shpContainer"), Look::kCheckPanel, Look::kSilver));
    container->setGeometry(0, 0, panelSize.width(), panelSize.height() - 40);

    auto *logo = new Picture(container, QStringLiteral("imgLogo"),
                             Artwork::band(m_rule.logo, m_rule.banner, Look::kSteelBlue.lighter(150),
                                           Look::kSteelBlue, Qt::white, 14));
    logo->move(16, 8);

    auto *title = new QLabel(m_rule.title, container);
    title->setObjectName(QStringLiteral("lblTitolo"));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(4, 8 + m_rule.logo.height() + 4, panelSize.width() - 8, 22);
    // One line under the banner: a longer title gets a smaller size rather than being cut.
    QFont titleFont = Look::checkTitleFont();
    // Shrinks one point at a time until the title fits the label's width, stopping at 8 points
    // even if it still overflows.
    while (titleFont.pointSize() > 8 &&
           QFontMetrics(titleFont).horizontalAdvance(m_rule.title) > title->width())
        titleFont.setPointSize(titleFont.pointSize() - 1);
    title->setFont(titleFont);

    auto *strip = new QFrame(container);
    strip->setObjectName(QStringLiteral("shpCodFisc"));
    strip->setStyleSheet(
        Look::verticalGradient(QStringLiteral("#shpCodFisc"), Look::kSteelBlue, Qt::white, Look::kWheat));
    const int stripTop = title->geometry().bottom() + 6;
    strip->setGeometry(16, stripTop, inner, container->height() - stripTop - 10);

    // The field takes all the strip the button leaves, so that a whole IBAN shows at once.
    const int buttonWidth = 84;
    const int gap = 6;
    m_field->setParent(strip);
    // Field width leaves room for the button and three gaps, e.g. inner 458 gives 458 - 84 - 18 =
    // 356; field and button are each centred vertically.
    m_field->setGeometry(gap, (strip->height() - 40) / 2, inner - buttonWidth - 3 * gap, 40);
    m_btnControlla = button(strip, QStringLiteral("btnControlla"), QStringLiteral("Controlla"));
    m_btnControlla->setGeometry(inner - buttonWidth - gap, (strip->height() - 34) / 2, buttonWidth, 34);

    m_btnChiudi = button(panel, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    m_btnChiudi->setGeometry((panelSize.width() - 110) / 2, container->height() + 6, 110, 30);

    setTabOrder(m_field, m_btnControlla);
    setTabOrder(m_btnControlla, m_btnChiudi);
}

void CheckWindow::setFieldText(const QString &text)
{
    // Goes through setText, which GrowthLimit accepts, so text set here may exceed the typing
    // limit.
    m_field->setText(text);
}

void CheckWindow::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    // Focus returns to the field each time the window is shown, after the base class has handled
    // the show.
    m_field->setFocus();
}

bool CheckWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress)
        return fieldKeyDown(static_cast<QKeyEvent *>(event));
    return ModalForm::eventFilter(watched, event);
}

void CheckWindow::fieldTyping()
{
    tidyField(m_field, Tidy::TrimUpperAZ);
}

bool CheckWindow::fieldKeyDown(QKeyEvent *event)
{
    if (isEnterKey(event)) {
        m_btnControlla->setFocus();
        return true;
    }
    // Other keys pass unless the rule allows digits only and digitKeyPasses rejects the key, in
    // which case the filter swallows it.
    return m_rule.digitsOnly && !digitKeyPasses(event);
}

void CheckWindow::btnControllaClick()
{
    const CheckVerdict verdict = m_rule.verdict(m_field->text());
    // Only a Valid verdict gets an information box; any other outcome is shown as a warning.
    Services::message(this, verdict.outcome == CheckVerdict::Valid ? MsgKind::Information : MsgKind::Warning,
                      verdict.text);
    // A refused text keeps the window open with focus back in the field; any other verdict closes
    // it once the box is shown.
    if (verdict.outcome == CheckVerdict::Refused) {
        m_field->setFocus();
        return;
    }
    close();
}

void CheckWindow::btnChiudiClick()
{
    close();
}
