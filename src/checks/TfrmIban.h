#pragma once

#include "checks/checkwindow.h"

// Tells whether a 27-character IBAN (the length of an Italian one) passes the MOD 97-10 test.
class TfrmIban : public CheckWindow
{
    Q_OBJECT
public:
    explicit TfrmIban(QWidget *parent = nullptr);
};
