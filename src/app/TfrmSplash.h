#pragma once

#include "app/forms.h"

class TfrmSplash : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);
};
