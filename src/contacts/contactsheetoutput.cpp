#include "contacts/contactsheetoutput.h"

#include "base/environment.h"
#include "lists/contactsheet.h"
#include "lists/reportrender.h"
#include "toolkit/reportoutput.h"
#include "toolkit/services.h"

#include <QDir>

namespace ContactSheetOutput {

namespace {

const QString kExported =
    QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                   "Si vuole aprire il file?");
const QString kNotExported = QStringLiteral(
    "Attenzione: non è stato possibile creare il file PDF della scheda (Contatto.pdf).\r\n\r\n"
    "Accertarsi che il disco non sia pieno e di possedere i privilegi di scrittura nella cartella "
    "di installazione del programma. Un file Contatto.pdf creato in precedenza non è stato "
    "modificato.");

Report::PreparedReport sheet(const ContactRecord &record, ContactSheet::Output output)
{
    return ContactSheet::prepared(record, output, Clock::now());
}

} // namespace

void preview(QWidget *card, const ContactRecord &record)
{
    Report::preview(card, sheet(record, ContactSheet::Output::Paper), {.zoom = 1.0});
}

void print(QWidget *card, const ContactRecord &record)
{
    (void)Report::print(card, sheet(record, ContactSheet::Output::Paper));
}

void exportPdf(QWidget *card, const ContactRecord &record)
{
    const QString path = ProgramFolder::file(ContactSheet::kPdfFile);
    const StorageStatus written =
        Report::writePdf(sheet(record, ContactSheet::Output::Pdf), path,
                         {.title = ContactSheet::kName, .subject = ContactSheet::kName});
    if (!written) {
        Services::message(card, MsgKind::Error, kNotExported);
        return;
    }
    if (Services::message(card, MsgKind::Confirmation, kExported) != QMessageBox::No)
        TMisc::Open(u'"' + QDir::toNativeSeparators(path) + u'"');
}

} // namespace ContactSheetOutput
