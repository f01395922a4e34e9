/*
 * Handles changing the access password, which needs the current password first. The three fields
 * are emptied each time the form is shown. OK stays disabled until all three fields hold non-blank
 * text, and Enter moves between the fields instead of confirming. On OK the stored password is
 * read and compared with the old field. The new and confirm fields must then match and pass
 * Password::checkNew before the new value is written. Each failure shows a message box and clears
 * only the fields the user has to type again; success shows a message and closes the form.
 */
#include "access/TfrmCambiaPassword.h"

#include "base/environment.h"
#include "base/text.h"
#include "lists/look.h"
#include "rules/password.h"
#include "toolkit/passwordfield.h"
#include "toolkit/widgets.h"

#include <QLabel>
#include <QPushButton>

namespace {
// All user-facing texts are Italian and are shown through Services::message as plain boxes.
const QString kOldWrong = QStringLiteral("Attenzione: vecchia password errata.");
const QString kNotConfirmed = QStringLiteral(
    "Attenzione: la nuova password non è stata confermata correttamente. E' necessario reinserire entrambi i "
    "valori.");
const QString kDone = QStringLiteral("Modifica della password completata con successo.");
const QString kWriteError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di modifica della password. Si consiglia di "
    "reinstallare il software.");
const QString kTooLong = QStringLiteral(
    "Attenzione: la nuova password non può superare i 255 caratteri. E' necessario reinserire entrambi i "
    "valori.");
const QString kOutsideLatin1 =
    QStringLiteral("Attenzione: la nuova password contiene caratteri non ammessi (sono ammessi lettere, "
                   "anche accentate, cifre "
                   "e simboli dell'alfabeto latino). E' necessario reinserire entrambi i valori.");

// Every caption starts at x 56 and is 300 wide, the same as the fields below it, so captions and
// fields line up.
QLabel *caption(QWidget *parent, const QString &text, int y)
{
    auto *label = new QLabel(text, parent);
    label->setFont(Look::captionFont());
    label->setGeometry(56, y, 300, 20);
    return label;
}
} // namespace

// The parent is ignored. The form is fixed at 411x418.
TfrmCambiaPassword::TfrmCambiaPassword(QWidget *)
    : PermanentForm(QStringLiteral("TfrmCambiaPassword"), QStringLiteral(" Cambia password"), Fixed,
                    QSize(411, 418))
{
    setStyleSheet(Look::passwordBackground(QStringLiteral("TfrmCambiaPassword")));
    setAttribute(Qt::WA_StyledBackground);
    auto *logo = new Picture(this, QStringLiteral("imgLogo"), Artwork::logo(QSize(300, 110)));
    logo->move(56, 12);

    // Each caption sits 22 pixels above its field, and each caption-and-field pair repeats every
    // 66 pixels: 130/152, 196/218, 262/284.
    caption(this, QStringLiteral("Vecchia password:"), 130);
    txtPasswordOld = new PasswordField(this, QStringLiteral("txtPasswordOld"),
                                       QStringLiteral("effPasswordOld"), QRect(56, 152, 300, 32));
    caption(this, QStringLiteral("Nuova password:"), 196);
    txtPasswordNew = new PasswordField(this, QStringLiteral("txtPasswordNew"),
                                       QStringLiteral("effPasswordNew"), QRect(56, 218, 300, 32));
    caption(this, QStringLiteral("Conferma nuova password:"), 262);
    txtConferma = new PasswordField(this, QStringLiteral("txtConferma"), QStringLiteral("effConferma"),
                                    QRect(56, 284, 300, 32));

    cmdEsci = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(56, 350, 140, 32);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(216, 350, 140, 32);
    // OK starts disabled; fieldsChange is what enables it.
    cmdOK->setEnabled(false);
    // With autoDefault, whichever button has focus becomes the default and is pressed by Enter.
    // Enter in a field is taken by the ring below instead.
    cmdEsci->setAutoDefault(true);
    cmdOK->setAutoDefault(true);

    setTabOrder(txtPasswordOld, txtPasswordNew);
    setTabOrder(txtPasswordNew, txtConferma);
    setTabOrder(txtConferma, cmdEsci);
    setTabOrder(cmdEsci, cmdOK);

    // Both signals re-run the same check, so the button state follows every edit and every key
    // release.
    for (PasswordField *field : {txtPasswordOld, txtPasswordNew, txtConferma}) {
        connect(field, &QLineEdit::textChanged, this, &TfrmCambiaPassword::fieldsChange);
        connect(field, &PasswordField::keyReleased, this, &TfrmCambiaPassword::fieldsChange);
    }
    // Enter walks the three fields in a ring; it never performs OK.
    connect(txtPasswordOld, &QLineEdit::returnPressed, txtPasswordNew, qOverload<>(&QWidget::setFocus));
    connect(txtPasswordNew, &QLineEdit::returnPressed, txtConferma, qOverload<>(&QWidget::setFocus));
    connect(txtConferma, &QLineEdit::returnPressed, txtPasswordOld, qOverload<>(&QWidget::setFocus));
    connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
}

void TfrmCambiaPassword::showEvent(QShowEvent *event)
{
    PermanentForm::showEvent(event);
    // The form is permanent and is shown again later. Without clearing, text typed on an earlier
    // visit would still be there.
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::fieldsChange()
{
    // Trimming means a field holding only spaces counts as empty. For example, "   " in any one
    // field keeps OK disabled.
    cmdOK->setEnabled(!Text::trimmed(txtPasswordOld->text()).isEmpty() &&
                      !Text::trimmed(txtPasswordNew->text()).isEmpty() &&
                      !Text::trimmed(txtConferma->text()).isEmpty());
}

void TfrmCambiaPassword::cmdOKClick()
{
    // The password is re-read from disk on every OK, so the check always uses the file's current
    // contents.
    const QString file = ProgramFolder::file(Files::kPassword);
    const StorageResult<QString> stored = Password::read(file);
    // A BadValue error shows the reinstall advice; any other error shows the text for a missing
    // file. No comparison is made in either case.
    if (!stored) {
        Services::message(this, MsgKind::Plain,
                          stored.error() == StorageError::BadValue ? kWriteError
                                                                   : Password::missingFileText());
        return;
    }
    // The old field goes through Password::normalized before the equality test, just as the login
    // form does. On a mismatch only the old field is cleared.
    if (Password::normalized(txtPasswordOld->text()) != stored.value()) {
        Services::message(this, MsgKind::Plain, kOldWrong);
        txtPasswordOld->clear();
        txtPasswordOld->setFocus();
        return;
    }
    // The new value is trimmed once, and this same trimmed value is checked and written.
    const QString typedNew = Text::trimmed(txtPasswordNew->text());
    QString refusal;
    // Confirmation is compared after trimming both sides, so "abc " and " abc" count as the same.
    // The checks run in order and the first one that fails sets the refusal.
    if (typedNew != Text::trimmed(txtConferma->text()))
        refusal = kNotConfirmed;
    else if (Password::checkNew(typedNew) == Password::NewPasswordProblem::TooLong)
        refusal = kTooLong;
    else if (Password::checkNew(typedNew) == Password::NewPasswordProblem::OutsideLatin1)
        refusal = kOutsideLatin1;
    // On a refusal the old password stays typed and only the two new fields are cleared, with
    // focus returned to the first of them.
    if (!refusal.isEmpty()) {
        Services::message(this, MsgKind::Plain, refusal);
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus();
        return;
    }
    // A failed write leaves every field as it was, so the user can try again without retyping.
    if (!Password::write(file, typedNew)) {
        Services::message(this, MsgKind::Plain, kWriteError);
        return;
    }
    Services::message(this, MsgKind::Plain, kDone);
    // The form closes only after the success box has been dismissed.
    close();
}
