#include "agenda/TfrmScaduti.h"

TfrmScaduti::TfrmScaduti(QWidget *parent)
    : StatusListForm(parent, QStringLiteral("TfrmScaduti"),
                     QStringLiteral(" Riepilogo impegni scaduti e non assolti"),
                     AppointmentLines::Status::Overdue, QStringLiteral("IMPEGNI SCADUTI E NON ASSOLTI"),
                     QStringLiteral("Riepilogo impegni scaduti e non assolti"))
{}
