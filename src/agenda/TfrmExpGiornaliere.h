#pragma once

#include "app/forms.h"

class TfrmExpGiornaliere : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmExpGiornaliere(QWidget *parent = nullptr);
};
