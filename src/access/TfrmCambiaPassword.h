#pragma once

#include "toolkit/forms.h"

class PasswordField;
class QPushButton;

// Change of the access password, knowing the current one.
class TfrmCambiaPassword : public PermanentForm
{
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The controls, reached from outside only by their names.
    PasswordField *txtPasswordOld;
    PasswordField *txtPasswordNew;
    PasswordField *txtConferma;
    QPushButton *cmdEsci;
    QPushButton *cmdOK;

    void fieldsChange();
    void cmdOKClick();
};
