#pragma once

#include "base/storageresult.h"
#include "lists/packedrows.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <span>

class QIODevice;

// The file every export writes: an HTML page holding one table, marked up so that a spreadsheet program
// opens it as a worksheet. One run of Windows-1252 text without a line break: the worksheet's settings,
// a header row (bold, each column's width), then one row per grid row, every cell taken as text.
namespace SpreadsheetDocument {

struct Column
{
    // What the cells hold: a text, kept as written; an amount ("1234,50"), which the spreadsheet reads as
    // a number; a date ("05/03/2024"), which it reads as a date. A cell of an amount or date column whose
    // text is not one stays a text.
    enum class Kind { Text, Amount, Date };
    QStringView header;
    int width; // pixels
    Kind kind = Kind::Text;
};

// Told after each block written: rows written so far out of all; returning false stops the writing.
using Progress = std::function<bool(qsizetype done, qsizetype total)>;

// Writes the document of `rows` (their first columns.size() cells, trimmed) to `device`, a block of about
// a megabyte at a time. Cells and headers are written with "&", "<" and ">" as entities, so a text holding
// markup reads back as it was. Every data cell carries both the Excel mark of a text cell (on the
// table) and LibreOffice's text format (sdnum), which LibreOffice needs: without it "00184" reads back as
// 184 and "=SOMMA(A1:A2)" as a formula. The cells of amount and date columns carry their value for both
// instead (x:num and mso-number-format for Excel, sdval and sdnum for LibreOffice), so that the amounts can
// be added and the dates put in order; their text stays as it was. Fails with IoError and the system's error
// when a write fails, and with IoError and ECANCELED when `progress` stopped it; what was written stays
// written.
StorageStatus write(QIODevice &device, QStringView sheetName, std::span<const Column> columns,
                    const PackedRows &rows, const Progress &progress = {});

} // namespace SpreadsheetDocument
