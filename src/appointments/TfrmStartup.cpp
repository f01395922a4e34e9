#include "appointments/TfrmStartup.h"

TfrmStartup::TfrmStartup(QWidget *parent)
    : AppointmentSheetForm(parent, QStringLiteral("TfrmStartup"), QStringLiteral(" Anteprima di stampa"),
                           QStringLiteral("Mostra anteprima"), Output::Preview)
{}
