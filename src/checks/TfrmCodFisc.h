#pragma once

#include "app/forms.h"

class CheckField;
class QPushButton;

// Tells whether an Italian personal fiscal code is well formed, from its check letter.
class TfrmCodFisc : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget *parent = nullptr);

    CheckField *txtCodFisc;
    QPushButton *btnControlla;
    QPushButton *btnChiudi;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void txtCodFiscTyping();
    bool txtCodFiscKeyDown(QKeyEvent *event);
    void btnControllaClick();
    void btnChiudiClick();
};
