#pragma once

#include "app/workform.h"

class QPushButton;

// The request of an interval summary.
class TfrmMenuRiepCosti : public WorkForm
{
    Q_OBJECT
public:
    explicit TfrmMenuRiepCosti(QWidget *parent = nullptr);

    QPushButton *btnEsci;
};
