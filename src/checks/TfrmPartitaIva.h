#pragma once

#include "checks/checkwindow.h"

// Tells whether an Italian VAT number is well formed and, when it is, which VAT office issued it.
class TfrmPartitaIva : public CheckWindow
{
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget *parent = nullptr);
};
