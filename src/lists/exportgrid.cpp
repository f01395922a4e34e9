/*
 * Maps export columns to spreadsheet columns and serves an export's packed rows to a Qt view.
 * ExportModel puts a row-number column before the table's columns and reads each cell from the
 * shared rows only when the view asks for it. setRows swaps in new rows and resets the model as a
 * whole.
 */
#include "lists/exportgrid.h"

namespace ExportGrid {

std::vector<SpreadsheetDocument::Column> documentColumns(std::span<const ExportColumn> columns,
                                                         int amountField, int dateField)
{
    using Kind = SpreadsheetDocument::Column::Kind;
    std::vector<SpreadsheetDocument::Column> document;
    document.reserve(columns.size());
    for (const ExportColumn &c : columns) {
        // A cell the export makes itself, or two joined fields, is always text, even when its
        // first field is the amount field or the date field.
        const bool own = c.field == kOwnCell || c.joinedField >= 0;
        const Kind kind = own                      ? Kind::Text
                          : c.field == amountField ? Kind::Amount
                          : c.field == dateField   ? Kind::Date
                                                   : Kind::Text;
        // A null documentHeader falls back to the grid's header.
        document.push_back({c.documentHeader.isNull() ? c.header : c.documentHeader, c.documentWidth, kind});
    }
    return document;
}

} // namespace ExportGrid

ExportModel::ExportModel(QObject *parent, std::span<const ExportColumn> columns)
    : QAbstractTableModel(parent)
    , m_columns(columns)
    , m_rows(std::make_shared<const PackedRows>(int(columns.size())))
{}

void ExportModel::setRows(std::shared_ptr<const PackedRows> rows)
{
    // A full reset rather than row signals, because the whole row set is replaced and views must
    // drop all their indexes.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ExportModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows->size());
}

int ExportModel::columnCount(const QModelIndex &parent) const
{
    // One more than the table, because column 0 holds the row number.
    return parent.isValid() ? 0 : int(m_columns.size()) + 1;
}

QVariant ExportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    if (index.column() == 0)
        return QString::number(m_rows->number(index.row()));
    // View column c shows table column c - 1, so column 1 shows the first ExportColumn.
    return m_rows->cellText(index.row(), index.column() - 1);
}

QVariant ExportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return (section == 0 ? ExportGrid::kNumberHeader : m_columns[std::size_t(section - 1)].header).toString();
}

Qt::ItemFlags ExportModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}
