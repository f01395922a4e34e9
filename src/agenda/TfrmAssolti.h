#pragma once

#include "agenda/statuslistform.h"

// The done list of the appointments.
class TfrmAssolti : public StatusListForm
{
    Q_OBJECT
public:
    explicit TfrmAssolti(QWidget *parent = nullptr);
};
