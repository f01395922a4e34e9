#pragma once

#include "app/forms.h"

class TfrmExpMensili : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmExpMensili(QWidget *parent = nullptr);
};
