#pragma once

#include "checks/checkwindow.h"

// Tells whether an Italian personal fiscal code is well formed, from its check letter.
class TfrmCodFisc : public CheckWindow
{
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget *parent = nullptr);
};
