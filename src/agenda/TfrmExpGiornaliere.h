#pragma once

#include "toolkit/exportform.h"

// The appointments of the day chosen on the agenda's calendar, done or not, in order of time.
class TfrmExpGiornaliere : public ExportForm
{
    Q_OBJECT
public:
    explicit TfrmExpGiornaliere(QWidget *parent = nullptr);
};
