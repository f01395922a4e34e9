#pragma once

#include "app/forms.h"

class TfrmAllegaCartella : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(QWidget *parent = nullptr);
};
