#pragma once

#include "app/forms.h"

class TfrmIban : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmIban(QWidget *parent = nullptr);
};
