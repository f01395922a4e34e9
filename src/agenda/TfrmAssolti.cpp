#include "agenda/TfrmAssolti.h"

TfrmAssolti::TfrmAssolti(QWidget *parent)
    : StatusListForm(parent, QStringLiteral("TfrmAssolti"), QStringLiteral(" Riepilogo impegni assolti"),
                     AppointmentLines::Status::Done, QStringLiteral("IMPEGNI ASSOLTI"),
                     QStringLiteral("Riepilogo impegni assolti"))
{}
