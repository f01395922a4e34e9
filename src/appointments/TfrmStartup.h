#pragma once

#include "appointments/appointmentsheetform.h"

// Shows the appointment sheet of what the card shows in the preview window.
class TfrmStartup : public AppointmentSheetForm
{
    Q_OBJECT
public:
    explicit TfrmStartup(QWidget *parent = nullptr);
};
