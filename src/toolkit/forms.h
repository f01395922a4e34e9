#pragma once

#include "toolkit/services.h"

#include <QDialog>
#include <QLabel>
#include <QWidget>

#include <functional>

class QCloseEvent;
class QKeyEvent;
class QPushButton;

// Client design size of the maximised work windows; their content sits in a centred panel.
inline constexpr QSize kWorkDesignSize(1016, 713);

// Window set-up shared by every window: caption, object name, the fixed formats.
void setupWindow(QWidget *window, const QString &className, const QString &caption);

// Who opened a modal window that serves several openers: the tag its opener writes into the window's
// hidden label lblMemory. The window reads the label to decide whether it hands a choice back.
enum class Tag { None, Clienti, Scadenze, Riepilogo, Data };
// The tag's text in lblMemory ("clienti", "scadenze", "riepilogo", "data"; empty for None).
QString tagText(Tag tag);

// A panel of fixed size kept in the centre of its window, whatever the window's size.
QWidget *centredPanel(QWidget *window, const QString &name, QSize size);

// A modal window: fixed border and no title-bar buttons (it closes only through its own buttons), or
// maximised with a close box. The hidden label lblMemory tells it who opened it.
class ModalForm : public QDialog
{
    Q_OBJECT
public:
    enum Shape { Fixed, Maximised };
    ModalForm(QWidget *parent, const QString &className, const QString &caption, QSize client,
              Shape shape = Fixed);
    QLabel *lblMemory() const { return m_memory; }
    QString memory() const { return m_memory->text(); }
    // lblMemory holds the tag's text, blanks around it aside.
    bool taggedAs(Tag tag) const;

protected:
    // A "Chiudi" push button at the bottom right that closes the window.
    QPushButton *addCloseButton(const QString &name = QStringLiteral("btnChiudi"));
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_memory;
    Shape m_shape;
};

// A window that lives for the whole run and is switched to and from. Work windows are maximised and
// return to the launcher when closed; the others have a fixed size and no close box.
class PermanentForm : public QWidget
{
    Q_OBJECT
public:
    enum Shape { Fixed, Work };
    PermanentForm(const QString &className, const QString &caption, Shape shape,
                  QSize client = kWorkDesignSize);
    Shape shape() const { return m_shape; }
    QLabel *lblMemory() const { return m_memory; }

signals:
    // The window was closed (its exit control or the close box); the program's wiring decides where the
    // user goes next.
    void closed();

protected:
    // What closing the window does for the window itself, before closed() is announced.
    virtual void FormClose();
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Shape m_shape;
    QLabel *m_memory;
};

// Shows the target (maximised for work windows, centred otherwise) and then hides the current one, so
// exactly one permanent window is visible.
void switchWindow(QWidget *from, PermanentForm *to);

// Opens a modal window: a fresh instance owned by the opener, tagged, prepared, run, destroyed. A modal
// window never touches its opener: when it was accepted, `apply` reads what the user chose from it (a
// date, a record) and the opener puts that into its own controls.
template <class Form>
int openModal(QWidget *opener, Tag tag = Tag::None, const std::function<void(Form *)> &prepare = {},
              const std::function<void(Form *)> &apply = {})
{
    auto *form = new Form(opener);
    if (tag != Tag::None)
        form->lblMemory()->setText(tagText(tag));
    if (prepare)
        prepare(form);
    const int result = Services::execModal(form);
    if (result == QDialog::Accepted && apply)
        apply(form);
    delete form;
    return result;
}
