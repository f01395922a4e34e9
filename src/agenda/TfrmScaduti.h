#pragma once

#include "agenda/statuslistform.h"

// The overdue list of the appointments.
class TfrmScaduti : public StatusListForm
{
    Q_OBJECT
public:
    explicit TfrmScaduti(QWidget *parent = nullptr);
};
