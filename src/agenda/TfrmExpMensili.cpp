#include "agenda/TfrmExpMensili.h"

#include "exchange/exchange.h"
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
    .help = "esportazione-appuntamenti.txt",
    .exchange = ExportWindow::Commands::Calendar,
    .calendarSelection = int(Exchange::Selection::Month),
    .amountField = AppointmentRecord::Importo,
    .dateField = AppointmentRecord::Data,
};
} // namespace

TfrmExpMensili::TfrmExpMensili(QWidget *parent)
    : ExportForm(parent, kWindow)
{}
