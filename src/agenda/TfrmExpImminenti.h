#pragma once

#include "toolkit/exportform.h"

// The appointments imminent today, in order of date and time, ready to export.
class TfrmExpImminenti : public ExportForm
{
    Q_OBJECT
public:
    explicit TfrmExpImminenti(QWidget *parent = nullptr);
};
