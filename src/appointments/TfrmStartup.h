#pragma once

#include "app/forms.h"

class TfrmStartup : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmStartup(QWidget *parent = nullptr);
};
