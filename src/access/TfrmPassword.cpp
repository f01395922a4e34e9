/*
 * Builds the login form shown at start. OK is enabled only while the field holds non-blank text,
 * and Enter submits under the same condition. Submitting reads the stored password from the
 * program folder and compares it with the normalized input. A match emits accessGranted; a
 * mismatch or a read error shows a message box. The change-password button only emits
 * changePasswordRequested. Whoever handles that signal calls reset() on return, and Esci ends the
 * program.
 */
#include "access/TfrmPassword.h"

#include "base/environment.h"
#include "base/text.h"
#include "lists/look.h"
#include "rules/password.h"
#include "toolkit/passwordfield.h"
#include "toolkit/widgets.h"

#include <QLabel>
#include <QPushButton>

namespace PasswordTexts {
const QString kWrong = QStringLiteral("Attenzione: password errata.");
const QString kReadError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di lettura della password. Si consiglia di "
    "reinstallare il software.");
} // namespace PasswordTexts

// The parent is ignored. The form is fixed at 388x405.
TfrmPassword::TfrmPassword(QWidget *)
    : PermanentForm(QStringLiteral("TfrmPassword"), QStringLiteral(" Orvella - Autenticazione"), Fixed,
                    QSize(388, 405))
{
    setStyleSheet(Look::passwordBackground(QStringLiteral("TfrmPassword")));
    setAttribute(Qt::WA_StyledBackground);
    auto *logo = new Picture(this, QStringLiteral("imgLogo"), Artwork::logo(QSize(300, 150)));
    // x 44 with a width of 300 leaves 44 pixels on each side of the 388-wide form. The field and
    // the button rows use the same margins.
    logo->move(44, 20);

    auto *label = new QLabel(QStringLiteral("Immetti la password e premi OK."), this);
    label->setObjectName(QStringLiteral("lblRigo05"));
    label->setFont(Look::passwordCaptionFont());
    label->setGeometry(24, 190, 340, 24);
    // The label spans 24 to 364 with its text centred, so it lines up under the centred logo.
    label->setAlignment(Qt::AlignCenter);

    txtPassword = new PasswordField(this, QStringLiteral("txtPassword"), QStringLiteral("effPassword"),
                                    QRect(44, 230, 300, 34));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(44, 290, 140, 32);
    // OK starts disabled until txtPasswordChange finds non-blank text.
    cmdOK->setEnabled(false);
    cmdEsci = new QPushButton(QStringLiteral("Esci"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(204, 290, 140, 32);
    btnCambiaPassword = new QPushButton(QStringLiteral("Cambia password"), this);
    btnCambiaPassword->setObjectName(QStringLiteral("btnCambiaPassword"));
    btnCambiaPassword->setGeometry(44, 345, 300, 32);
    for (QPushButton *b : {cmdOK, cmdEsci, btnCambiaPassword})
        b->setAutoDefault(true);

    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdEsci);
    setTabOrder(cmdEsci, btnCambiaPassword);

    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    connect(txtPassword, &PasswordField::keyReleased, this, &TfrmPassword::txtPasswordChange);
    // Enter goes through txtPasswordEnter rather than straight to cmdOKClick, so a blank field
    // does nothing.
    connect(txtPassword, &QLineEdit::returnPressed, this, &TfrmPassword::txtPasswordEnter);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

void TfrmPassword::showEvent(QShowEvent *event)
{
    PermanentForm::showEvent(event);
    // Unlike reset, showing the form does not clear the field.
    txtPassword->setFocus();
}

void TfrmPassword::reset()
{
    txtPassword->clear();
    lblMemory()->clear();
    txtPassword->setFocus();
}

void TfrmPassword::txtPasswordChange()
{
    cmdOK->setEnabled(!Text::trimmed(txtPassword->text()).isEmpty());
}

void TfrmPassword::txtPasswordEnter()
{
    // This is the same blank test that enables OK, so Enter and OK accept exactly the same inputs.
    if (!Text::trimmed(txtPassword->text()).isEmpty())
        cmdOKClick();
}

void TfrmPassword::cmdOKClick()
{
    // A missing or damaged file refuses everyone, with a box that says so: it is never made afresh here.
    const StorageResult<QString> stored = Password::read(ProgramFolder::file(Files::kPassword));
    // A BadValue error gets the reinstall advice; any other failure gets the missing-file text.
    // Either way no one is let in.
    if (!stored) {
        Services::message(this, MsgKind::Plain,
                          stored.error() == StorageError::BadValue ? PasswordTexts::kReadError
                                                                   : Password::missingFileText());
        return;
    }
    // On a match the field is left as typed. Clearing it is the job of reset, called by whoever
    // handles the signal.
    if (Password::normalized(txtPassword->text()) == stored.value()) {
        emit accessGranted();
        return;
    }
    Services::message(this, MsgKind::Plain, PasswordTexts::kWrong);
    // Clearing the field also disables OK again through textChanged.
    txtPassword->clear();
    txtPassword->setFocus();
}

void TfrmPassword::cmdEsciClick()
{
    Services::endProgram();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    emit changePasswordRequested();
}
