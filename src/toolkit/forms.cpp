/*
 * Window scaffolding: naming and caption set-up, a centred fixed panel, and the opener tags stored
 * in a hidden label. ModalForm is a QDialog, either fixed with Escape and window-manager closes
 * refused or maximised, and it is positioned on each show. PermanentForm is a parentless QWidget
 * that runs FormClose and then emits closed(). switchWindow shows its target before hiding the
 * current window.
 */
#include "toolkit/forms.h"

#include "base/text.h"

#include "base/environment.h"
#include "base/timing.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

void setupWindow(QWidget *window, const QString &className, const QString &caption)
{
    // Every window works with the program's own formats, whatever it was opened from.
    Formats::install();
    // The first character of the class name is dropped, so "TfrmXxx" gives the object name
    // "frmXxx".
    window->setObjectName(className.mid(1));
    window->setWindowTitle(caption);
}

QWidget *centredPanel(QWidget *window, const QString &name, QSize size)
{
    auto *panel = new QWidget(window);
    panel->setObjectName(name);
    panel->setFixedSize(size);
    // Stretching rows and columns 0 and 2 around cell (1,1) keeps the fixed panel centred however
    // the window is sized.
    auto *grid = new QGridLayout(window);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(panel, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    return panel;
}

QString tagText(Tag tag)
{
    switch (tag) {
    case Tag::None:
        return {};
    case Tag::Clienti:
        return QStringLiteral("clienti");
    case Tag::Scadenze:
        return QStringLiteral("scadenze");
    case Tag::Riepilogo:
        return QStringLiteral("riepilogo");
    case Tag::Data:
        return QStringLiteral("data");
    }
    return {};
}

bool ModalForm::taggedAs(Tag tag) const
{
    // Tag::None never matches, even against an empty label.
    return tag != Tag::None && Text::trimmed(m_memory->text()) == tagText(tag);
}

namespace {
void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // With an available area centred at (960,540), an 862x560 window moves to (529,260).
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

QLabel *hiddenMemory(QWidget *window)
{
    auto *memory = new QLabel(window);
    memory->setObjectName(QStringLiteral("lblMemory"));
    memory->hide();
    return memory;
}
} // namespace

ModalForm::ModalForm(QWidget *parent, const QString &className, const QString &caption, QSize client,
                     Shape shape)
    : QDialog(parent)
    , m_shape(shape)
{
    setupWindow(this, className, caption);
    if (shape == Fixed) {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setFixedSize(client);
    } else {
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::WindowMinMaxButtonsHint);
        resize(client);
    }
    // The hidden label exists before openModal writes the opener's tag into it.
    m_memory = hiddenMemory(this);
}

QPushButton *ModalForm::addCloseButton(const QString &name)
{
    auto *button = new QPushButton(QStringLiteral("Chiudi"), this);
    button->setObjectName(name);
    button->setAutoDefault(true); // Enter presses it when it has the focus
    button->setGeometry(width() - 142, height() - 46, 126, 32);
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
    return button;
}

void ModalForm::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close the window: it is left only through its own buttons.
    if (event->key() == Qt::Key_Escape && m_shape == Fixed) {
        event->accept();
        return;
    }
    // Enter presses the button that has the focus (the buttons handle it themselves); an Enter that no
    // control took must not press a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ModalForm::closeEvent(QCloseEvent *event)
{
    // Spontaneous closes, such as those from the window manager, are refused for Fixed windows,
    // while close() called by the program still goes through.
    if (m_shape == Fixed && event->spontaneous()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ModalForm::showEvent(QShowEvent *event)
{
    // Placement order: maximise, else centre over the visible parent's top-level frame, else
    // centre on the screen.
    if (m_shape == Maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    else if (parentWidget() && parentWidget()->isVisible())
        move(parentWidget()->window()->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    else
        centreOnScreen(this);
    ScopedTiming::untilEventLoop("show", objectName(), this);
    QDialog::showEvent(event);
}

PermanentForm::PermanentForm(const QString &className, const QString &caption, Shape shape, QSize client)
    : QWidget(nullptr)
    , m_shape(shape)
{
    setupWindow(this, className, caption);
    if (shape == Fixed) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setFixedSize(client);
    } else {
        setWindowFlags(Qt::Window);
        resize(client);
        // A Work window cannot shrink below its design size.
        setMinimumSize(client);
    }
    m_memory = hiddenMemory(this);
}

void PermanentForm::FormClose()
{}

void PermanentForm::closeEvent(QCloseEvent *event)
{
    // Windows without a close box cannot be closed by the window manager.
    if (m_shape == Fixed && event->spontaneous()) {
        event->ignore();
        return;
    }
    // FormClose runs before the close is accepted and closed() is emitted, so listeners see the
    // window already tidied.
    FormClose();
    event->accept();
    emit closed();
}

void PermanentForm::showEvent(QShowEvent *event)
{
    if (m_shape == Fixed)
        centreOnScreen(this);
    ScopedTiming::untilEventLoop("show", objectName(), this);
    QWidget::showEvent(event);
}

void switchWindow(QWidget *from, PermanentForm *to)
{
    // The target is shown before the current window is hidden, and passing the same window as both
    // leaves it visible.
    if (to->shape() == PermanentForm::Work)
        to->showMaximized();
    else
        to->show();
    to->activateWindow();
    if (from && from != to)
        from->hide();
}
