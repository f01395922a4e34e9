#pragma once

#include "agenda/statuslistform.h"

// The to-do list of the appointments.
class TfrmConfermati : public StatusListForm
{
    Q_OBJECT
public:
    explicit TfrmConfermati(QWidget *parent = nullptr);
};
