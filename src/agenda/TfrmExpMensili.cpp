#include "agenda/TfrmExpMensili.h"

#include "agenda/exporthelp.h"
#include "lists/appointmentexport.h"

namespace {
const ExportWindow kWindow{
    .className = QStringLiteral("TfrmExpMensili"),
    .caption = QStringLiteral(" Appuntamenti del mese"),
    .titleWords = QStringLiteral("Appuntamenti del mese"),
    .clockAndCalendar = true,
    .columns = AppointmentExport::kColumns,
    .collect = AppointmentExport::collectMonth,
    .failureKind = MsgKind::Error,
    .fileName = QStringLiteral("Appuntamenti_Mensili.xls"),
    .sheetName = QStringLiteral("Appuntamenti del mese"),
    .helpTitle = ExportHelp::kAppointmentsTitle,
    .helpText = ExportHelp::appointmentsText,
};
} // namespace

TfrmExpMensili::TfrmExpMensili(QWidget *parent)
    : ExportForm(parent, kWindow)
{}
