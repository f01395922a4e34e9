#pragma once

#include "toolkit/exportform.h"

// The appointments of the month chosen on the agenda's calendar, done or not, in order of date and time.
class TfrmExpMensili : public ExportForm
{
    Q_OBJECT
public:
    explicit TfrmExpMensili(QWidget *parent = nullptr);
};
