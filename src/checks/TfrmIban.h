#pragma once

#include "app/forms.h"

class CheckField;
class QPushButton;

// Tells whether a 27-character IBAN (the length of an Italian one) passes the MOD 97-10 test.
class TfrmIban : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmIban(QWidget *parent = nullptr);

    CheckField *txtIban;
    QPushButton *btnControlla;
    QPushButton *btnChiudi;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void txtIbanTyping();
    bool txtIbanKeyDown(QKeyEvent *event);
    void btnControllaClick();
    void btnChiudiClick();
};
