#pragma once

#include "app/forms.h"

class TfrmExpImminenti : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmExpImminenti(QWidget *parent = nullptr);
};
