#pragma once

#include "app/forms.h"

class TfrmCodFisc : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget *parent = nullptr);
};
