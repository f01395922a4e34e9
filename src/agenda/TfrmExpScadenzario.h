#pragma once

#include "app/forms.h"

class TfrmExpScadenzario : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmExpScadenzario(QWidget *parent = nullptr);
};
