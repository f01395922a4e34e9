#include "contacts/TfrmExpClienti.h"

#include "contacts/contactexport.h"

#include <QStringList>

namespace {
QString helpText()
{
    const QStringList paragraphs = {
        QStringLiteral(
            "Il pulsante di esportazione scrive i dati anagrafici di tutti i contatti in un file di "
            "foglio di calcolo in formato XLS, che può essere aperto da qualsiasi programma in grado "
            "di leggere questo formato."),
        QStringLiteral(
            "Dopo l'apertura della finestra con la griglia, un clic sull'icona del foglio di calcolo "
            "crea il file all'istante; il file può essere aperto subito rispondendo sì alla domanda "
            "successiva."),
        QStringLiteral("Il file può poi essere salvato su disco con un nome qualsiasi."),
    };
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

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
    .helpTitle = QStringLiteral("Esportazione archivio contatti in Microsoft Excel."),
    .helpText = helpText,
};
} // namespace

TfrmExpClienti::TfrmExpClienti(QWidget *parent)
    : ExportForm(parent, kWindow)
{}
