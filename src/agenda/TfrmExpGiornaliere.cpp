#include "agenda/TfrmExpGiornaliere.h"

#include "exchange/exchange.h"
#include "lists/appointmentexport.h"

namespace {
const ExportWindow kWindow{
    .className = QStringLiteral("TfrmExpGiornaliere"),
    .caption = QStringLiteral(" Appuntamenti del giorno"),
    .titleWords = QStringLiteral("Appuntamenti del giorno"),
    .clockAndCalendar = true,
    .columns = AppointmentExport::kColumns,
    .collect = AppointmentExport::collectDay,
    .failureKind = MsgKind::Error,
    .fileName = QStringLiteral("Appuntamenti_Giornalieri.xls"),
    .sheetName = QStringLiteral("Appuntamenti del giorno"),
    .help = "esportazione-appuntamenti.txt",
    .exchange = ExportWindow::Commands::Calendar,
    .calendarSelection = int(Exchange::Selection::Day),
    .amountField = AppointmentRecord::Importo,
    .dateField = AppointmentRecord::Data,
};
} // namespace

TfrmExpGiornaliere::TfrmExpGiornaliere(QWidget *parent)
    : ExportForm(parent, kWindow)
{}
