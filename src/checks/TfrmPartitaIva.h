#pragma once

#include "app/forms.h"

class TfrmPartitaIva : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget *parent = nullptr);
};
