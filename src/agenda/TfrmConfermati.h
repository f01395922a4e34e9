#pragma once

#include "app/forms.h"

class TfrmConfermati : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmConfermati(QWidget *parent = nullptr);
};
