#pragma once

#include "app/forms.h"

class TfrmAssolti : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmAssolti(QWidget *parent = nullptr);
};
