#pragma once

#include "app/forms.h"

class TfrmExpClienti : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmExpClienti(QWidget *parent = nullptr);
};
