#include "contacts/TfrmExpClienti.h"

#include "lists/contactexport.h"

namespace {
const ExportWindow kWindow{
    .className = QStringLiteral("TfrmExpClienti"),
    .caption = QStringLiteral(" Esporta archivio contatti in Microsoft Excel"),
    .titleWords = QStringLiteral("ESPORTAZIONE IN EXCEL"),
    .clockAndCalendar = false,
    .columns = ContactExport::kColumns,
    .collect = [](const QDate &, PackedRows *rows) { return ContactExport::collect(rows); },
    // As the contacts' other lists tell it.
    .failureKind = MsgKind::Plain,
    .fileName = QStringLiteral("Contatti.xls"),
    .sheetName = QStringLiteral("Riepilogo Contatti"),
    .help = "esportazione-contatti.txt",
    .exchange = ExportWindow::Commands::AddressBook,
};
} // namespace

TfrmExpClienti::TfrmExpClienti(QWidget *parent)
    : ExportForm(parent, kWindow)
{}
