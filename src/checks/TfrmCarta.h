#pragma once

#include "app/forms.h"

class CheckField;
class QPushButton;

// Tells whether a payment card number passes the Luhn check and, when it does, names its issuer.
class TfrmCarta : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmCarta(QWidget *parent = nullptr);

    CheckField *txtNumero;
    QPushButton *btnControlla;
    QPushButton *btnChiudi;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool txtNumeroKeyDown(QKeyEvent *event);
    void txtNumeroTyping();
    void btnControllaClick();
    void btnChiudiClick();
};
