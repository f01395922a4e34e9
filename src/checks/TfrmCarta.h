#pragma once

#include "app/forms.h"

class TfrmCarta : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmCarta(QWidget *parent = nullptr);
};
