#pragma once

#include "toolkit/forms.h"

class PasswordField;
class QPushButton;

// The password request at start: the right password opens the launcher.
class TfrmPassword : public PermanentForm
{
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget *parent = nullptr);

    // Back from the change of password: empty field and tag, focus in the field.
    void reset();

signals:
    // The right password was given.
    void accessGranted();
    // The user asked to change the password.
    void changePasswordRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The controls, reached from outside only by their names.
    PasswordField *txtPassword;
    QPushButton *cmdOK;
    QPushButton *cmdEsci;
    QPushButton *btnCambiaPassword;

    void txtPasswordChange();
    void txtPasswordEnter();
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();
};
