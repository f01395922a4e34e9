#pragma once

#include "appointments/appointmentsheetform.h"

// Prints the appointment sheet of what the card shows, on the printer the user picks.
class TfrmStampaScadenza : public AppointmentSheetForm
{
    Q_OBJECT
public:
    explicit TfrmStampaScadenza(QWidget *parent = nullptr);
};
