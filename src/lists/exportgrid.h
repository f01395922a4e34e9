#pragma once

#include "lists/packedrows.h"
#include "lists/spreadsheetdocument.h"
#include "storage/fixedrecord.h"
#include "storage/shorttext.h"

#include <QAbstractTableModel>
#include <QStringView>

#include <memory>
#include <span>
#include <vector>

// One column of an export: its header and width in the grid, its width (and, where it differs, its
// header) in the spreadsheet document, and the record field whose text fills it, trimmed; a second field
// is joined to the first by one blank. The columns of each export are a constant table of these.
struct ExportColumn
{
    constexpr ExportColumn() = default;
    constexpr ExportColumn(QStringView header, int gridWidth, int documentWidth, int field,
                           int joinedField = -1, QStringView documentHeader = {})
        : header(header)
        , gridWidth(gridWidth)
        , documentWidth(documentWidth)
        , field(field)
        , joinedField(joinedField)
        , documentHeader(documentHeader)
    {}

    QStringView header;
    int gridWidth = 0;
    int documentWidth = 0;
    int field = -1;             // the record's field; ExportGrid::kOwnCell for a cell the export makes
    int joinedField = -1;       // joined after a blank, or -1
    QStringView documentHeader; // null: the grid's header
};

namespace ExportGrid {

// The grid's first column, the row number, which no document carries.
inline constexpr QStringView kNumberHeader = u"N.";
inline constexpr int kNumberWidth = 60;
// A column whose cell the export makes itself (the appointment code).
inline constexpr int kOwnCell = -1;

// The document's columns of a grid's columns; `amountField` and `dateField` are the record's fields whose
// columns the spreadsheet reads as numbers and dates (-1: none).
std::vector<SpreadsheetDocument::Column> documentColumns(std::span<const ExportColumn> columns,
                                                         int amountField = -1, int dateField = -1);

// The most bytes of text a row of these columns can hold, with `ownCell` bytes for a cell of the
// export's own.
template <class Record> qsizetype maxRowBytes(std::span<const ExportColumn> columns, qsizetype ownCell = 0)
{
    qsizetype bytes = 0;
    for (const ExportColumn &c : columns) {
        if (c.field == kOwnCell)
            bytes += ownCell;
        else
            bytes += Record::fieldDef(typename Record::Field(c.field)).capacity;
        if (c.joinedField >= 0)
            bytes += 1 + Record::fieldDef(typename Record::Field(c.joinedField)).capacity;
    }
    return bytes;
}

// Adds the row of a raw record, straight from its stored bytes: no decoding, no string. `ownCell(raw,
// rows)` adds the text of a cell of the export's own.
template <class Record, class OwnCell>
void appendRecord(PackedRows &rows, qint64 number, qsizetype maxBytes, const char *raw,
                  std::span<const ExportColumn> columns, OwnCell &&ownCell)
{
    const auto stored = [raw](int field) {
        const FieldDef &def = Record::fieldDef(typename Record::Field(field));
        return ShortText::storedText(raw + def.offset, def.capacity);
    };
    rows.beginRow(number, maxBytes);
    for (const ExportColumn &c : columns) {
        if (c.field == kOwnCell)
            ownCell(raw, rows);
        else
            rows.add(stored(c.field));
        if (c.joinedField >= 0) {
            rows.add(' ');
            rows.add(stored(c.joinedField));
        }
        rows.endCell();
    }
    rows.endRow();
}

} // namespace ExportGrid

// The rows of an export grid for its view: the row number, then one column per ExportColumn. A string is
// made only for the cells the view asks for. The rows are shared, never changed: the export writes them.
class ExportModel : public QAbstractTableModel
{
public:
    ExportModel(QObject *parent, std::span<const ExportColumn> columns);
    void setRows(std::shared_ptr<const PackedRows> rows);
    const std::shared_ptr<const PackedRows> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    std::span<const ExportColumn> m_columns;
    std::shared_ptr<const PackedRows> m_rows;
};
