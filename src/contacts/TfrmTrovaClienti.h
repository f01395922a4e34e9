#pragma once

#include "app/forms.h"

class TfrmTrovaClienti : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmTrovaClienti(QWidget *parent = nullptr);
};
