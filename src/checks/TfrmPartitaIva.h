#pragma once

#include "app/forms.h"

class CheckField;
class QPushButton;

// Tells whether an Italian VAT number is well formed and, when it is, which VAT office issued it.
class TfrmPartitaIva : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget *parent = nullptr);

    CheckField *txtPartitaIva;
    QPushButton *btnControlla;
    QPushButton *btnChiudi;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool txtPartitaIvaKeyDown(QKeyEvent *event);
    void btnControllaClick();
    void btnChiudiClick();
};
