#include "appointments/TfrmStampaScadenza.h"

TfrmStampaScadenza::TfrmStampaScadenza(QWidget *parent)
    : AppointmentSheetForm(parent, QStringLiteral("TfrmStampaScadenza"), QStringLiteral(" Stampa scheda"),
                           QStringLiteral("Stampa"), Output::Print)
{}
