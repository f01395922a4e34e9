#pragma once

#include "app/forms.h"

class TfrmRicontatta : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmRicontatta(QWidget *parent = nullptr);
};
