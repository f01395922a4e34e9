#pragma once

#include "checks/checkwindow.h"

// Tells whether a payment card number passes the Luhn check and, when it does, names its issuer.
class TfrmCarta : public CheckWindow
{
    Q_OBJECT
public:
    explicit TfrmCarta(QWidget *parent = nullptr);
};
