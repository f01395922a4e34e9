#pragma once

#include "app/forms.h"

class TfrmTrovaScadenze : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmTrovaScadenze(QWidget *parent = nullptr);
};
