#include "agenda/TfrmExpImminenti.h"

#include "base/environment.h"
#include "exchange/exchange.h"
#include "lists/appointmentexport.h"

namespace {
const ExportWindow kWindow{
    .className = QStringLiteral("TfrmExpImminenti"),
    .caption = QStringLiteral(" Appuntamenti imminenti"),
    .titleWords = QStringLiteral("Appuntamenti imminenti"),
    .clockAndCalendar = true,
    .columns = AppointmentExport::kColumns,
    .collect = [](const QDate &,
                  PackedRows *rows) { return AppointmentExport::collectImminent(Clock::today(), rows); },
    .failureKind = MsgKind::Error,
    .fileName = QStringLiteral("Appuntamenti_Imminenti.xls"),
    .sheetName = QStringLiteral("Appuntamenti imminenti"),
    .help = "esportazione-appuntamenti.txt",
    .exchange = ExportWindow::Commands::Calendar,
    .calendarSelection = int(Exchange::Selection::Imminent),
    .amountField = AppointmentRecord::Importo,
    .dateField = AppointmentRecord::Data,
};
} // namespace

TfrmExpImminenti::TfrmExpImminenti(QWidget *parent)
    : ExportForm(parent, kWindow)
{}
