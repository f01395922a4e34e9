#pragma once

#include "app/forms.h"

class TfrmScaduti : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmScaduti(QWidget *parent = nullptr);
};
