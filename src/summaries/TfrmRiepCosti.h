#pragma once

#include "app/forms.h"

class TfrmRiepCosti : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmRiepCosti(QWidget *parent = nullptr);
};
