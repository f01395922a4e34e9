/*
 * Runs an export's dialogue and holds its Italian texts. The steps are: confirm, write atomically
 * with a cancellable progress dialog, then report a failure or offer to open the file. A cancel
 * ends the export silently.
 */
#include "toolkit/spreadsheetexport.h"

#include "base/environment.h"
#include "base/savefile.h"
#include "toolkit/busyprogress.h"
#include "toolkit/services.h"

#include <QDir>

namespace SpreadsheetExport {

QString askText()
{
    return QStringLiteral(
        "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero "
        "di schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
}

QString doneText()
{
    return QStringLiteral(
        "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
}

QString failureText()
{
    return QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                          "Accertarsi che il file di Excel non sia già aperto.");
}

QString progressText()
{
    return QStringLiteral("Esportazione dei dati in corso. Attendere...");
}

} // namespace SpreadsheetExport

void WriteSpreadsheetDocument(QWidget *window, const QString &fileName, QStringView sheetName,
                              std::span<const SpreadsheetDocument::Column> columns, const PackedRows &rows)
{
    using namespace SpreadsheetExport;
    // Only an explicit No stops the export; any other answer goes on.
    if (Services::message(window, MsgKind::Confirmation, askText()) == QMessageBox::No)
        return;
    // The file is always in the program folder, so each export replaces the earlier one.
    const QString path = ProgramFolder::file(fileName);
    StorageStatus written;
    bool cancelled = false;
    {
        // Gone, with its dialog and the busy cursor, before any box.
        CancellableProgress progress(window, progressText());
        // The writer reports each step as done out of total, and the answer of progress.advance
        // goes back to it, which lets a cancel reach the writer. saveFileAtomically keeps the
        // earlier file until the new one is complete.
        written = saveFileAtomically(path, [&](QIODevice &file) {
            return SpreadsheetDocument::write(
                file, sheetName, columns, rows,
                [&](qsizetype done, qsizetype total) { return progress.advance(done, total); });
        });
        // Read inside the block, because the progress object and its dialog are destroyed at its
        // end.
        cancelled = progress.cancelled();
    }
    // The user called it off: the earlier export is still there, nothing to say.
    if (cancelled)
        return;
    // A failed write is not reported when the user cancelled, since cancelled is checked first.
    if (!written) {
        Services::message(window, MsgKind::Plain, failureText());
        return;
    }
    // Any answer but No opens the file. The native path is wrapped in double quotes, so spaces in
    // it survive the hand-over to the desktop.
    if (Services::message(window, MsgKind::Confirmation, doneText()) != QMessageBox::No)
        TMisc::Open(u'"' + QDir::toNativeSeparators(path) + u'"');
}
