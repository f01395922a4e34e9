#pragma once

#include "app/forms.h"

class TfrmCalendario : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmCalendario(QWidget *parent = nullptr);
};
