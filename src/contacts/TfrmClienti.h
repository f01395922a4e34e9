#pragma once

#include "app/workform.h"

class Picture;

// The contact card.
class TfrmClienti : public WorkForm
{
    Q_OBJECT
public:
    explicit TfrmClienti(QWidget *parent = nullptr);

    Picture *cmdEsci;
};
