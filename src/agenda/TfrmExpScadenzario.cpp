#include "agenda/TfrmExpScadenzario.h"

#include "exchange/exchange.h"
#include "lists/appointmentexport.h"

namespace {
const ExportWindow kWindow{
    .className = QStringLiteral("TfrmExpScadenzario"),
    .caption = QStringLiteral(" Esportazione archivio appuntamenti"),
    .titleWords = QStringLiteral("ESPORTAZIONE IN EXCEL"),
    .clockAndCalendar = false,
    .columns = AppointmentExport::kArchiveColumns,
    .collect = [](const QDate &, PackedRows *rows) { return AppointmentExport::collectArchive(rows); },
    .failureKind = MsgKind::Error,
    .fileName = QStringLiteral("Riepilogo_Appuntamenti.xls"),
    .sheetName = QStringLiteral("Riepilogo Appuntamenti"),
    .help = "esportazione-archivio.txt",
    .exchange = ExportWindow::Commands::CalendarWithImport,
    .calendarSelection = int(Exchange::Selection::All),
    .amountField = AppointmentRecord::Importo,
    .dateField = AppointmentRecord::Data,
};
} // namespace

TfrmExpScadenzario::TfrmExpScadenzario(QWidget *parent)
    : ExportForm(parent, kWindow)
{}
