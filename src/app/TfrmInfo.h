#pragma once

#include "app/forms.h"

class TfrmInfo : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *parent = nullptr);
};
