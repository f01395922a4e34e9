#pragma once

#include "app/forms.h"

class TfrmStampaScadenza : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmStampaScadenza(QWidget *parent = nullptr);
};
