#pragma once

#include "lists/packedrows.h"
#include "lists/spreadsheetdocument.h"

#include <QString>
#include <QStringView>

#include <span>

class QWidget;

// The export button of every export window. Asks first (an export of a big archive can take minutes);
// writes the document to `fileName` in the program folder, replacing an earlier export, through a
// temporary file, with a progress dialog the user can cancel when it lasts; then offers to open the file
// in the program associated with it. A failure shows its box; a failed or cancelled export leaves the
// earlier file as it was. The window stays open.
void WriteSpreadsheetDocument(QWidget *window, const QString &fileName, QStringView sheetName,
                              std::span<const SpreadsheetDocument::Column> columns, const PackedRows &rows);

namespace SpreadsheetExport {
QString askText();
QString doneText();
QString failureText();
QString progressText();
} // namespace SpreadsheetExport
