#pragma once

#include "base/cp1252.h"

#include <QByteArrayView>
#include <QStringView>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

// The rows of an export grid: each row a number and a fixed count of cell texts, kept as the Windows-1252
// bytes the archives store, one row after another in blocks. A grid of a big archive holds a hundred
// thousand rows of a dozen cells: a string per cell would cost an allocation each and twice the memory,
// and the spreadsheet document is written in the same code page, so the bytes go out as they are.
// Copies share the blocks; a block shared with a copy is never written again.
class PackedRows
{
public:
    explicit PackedRows(int columns = 0)
        : m_columns(columns)
    {}

    int columnCount() const { return m_columns; }
    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    // The row's number as the grid shows it (a record number, or a position among those selected).
    qint64 number(qsizetype row) const { return m_rows[std::size_t(row)].number; }
    // Valid while this object (or a copy) lives.
    QByteArrayView cell(qsizetype row, int column) const
    {
        const char *data = m_rows[std::size_t(row)].data;
        const quint32 begin = column == 0 ? 0 : endOf(data, column - 1);
        return QByteArrayView(data + textOffset() + begin, endOf(data, column) - begin);
    }
    QString cellText(qsizetype row, int column) const { return Cp1252::decode(cell(row, column)); }

    // A row is built cell by cell: beginRow() with room for at most `maxBytes` bytes of text, add() the
    // pieces of a cell and endCell() it, as many cells as there are columns, then endRow().
    void beginRow(qint64 number, qsizetype maxBytes)
    {
        const qsizetype needed = textOffset() + maxBytes;
        if (m_blocks.empty() || m_blocks.back().use_count() > 1 || m_free < needed) {
            m_blockSize = m_free = std::max(kBlockBytes, needed);
            m_blocks.emplace_back(new char[std::size_t(m_free)]); // left uninitialised: written next
        }
        m_row = m_blocks.back().get() + (m_blockSize - m_free);
        m_at = m_row + textOffset();
        m_limit = m_at + maxBytes;
        m_cell = 0;
        m_number = number;
    }
    void add(QByteArrayView piece)
    {
        Q_ASSERT(m_at + piece.size() <= m_limit);
        std::memcpy(m_at, piece.data(), std::size_t(piece.size()));
        m_at += piece.size();
    }
    void add(char c)
    {
        Q_ASSERT(m_at < m_limit);
        *m_at++ = c;
    }
    // Text in Windows-1252 (a character the code page lacks becomes '?').
    void add(QStringView text) { m_at += Cp1252::encode(text, m_at, m_limit - m_at); }
    void endCell()
    {
        Q_ASSERT(m_cell < m_columns);
        const auto end = quint32(m_at - (m_row + textOffset()));
        std::memcpy(m_row + sizeof(quint32) * std::size_t(m_cell), &end, sizeof end);
        ++m_cell;
    }
    void endRow()
    {
        Q_ASSERT(m_cell == m_columns);
        m_rows.push_back({m_row, m_number});
        // The next row starts aligned, so its cell ends are read with aligned loads.
        const qsizetype used =
            (m_at - m_row + qsizetype(alignof(quint32)) - 1) & ~qsizetype(alignof(quint32) - 1);
        m_free = std::max<qsizetype>(0, m_free - used);
    }

    // A whole row of texts, one per column.
    void appendRow(qint64 number, std::span<const QString> cells)
    {
        qsizetype length = 0;
        for (const QString &text : cells)
            length += text.size();
        beginRow(number, length);
        for (const QString &text : cells) {
            add(QStringView(text));
            endCell();
        }
        endRow();
    }

    void reserve(qsizetype rows) { m_rows.reserve(std::size_t(rows)); }

    // Moves the other's rows after these without copying their text, adding `numbersAfter` to their numbers
    // (rows numbered apart, a part of the archive each, come together numbered as one).
    void append(PackedRows &&other, qint64 numbersAfter = 0)
    {
        Q_ASSERT(other.m_columns == m_columns || other.isEmpty());
        m_blocks.insert(m_blocks.end(), std::make_move_iterator(other.m_blocks.begin()),
                        std::make_move_iterator(other.m_blocks.end()));
        if (const std::size_t needed = m_rows.size() + other.m_rows.size(); needed > m_rows.capacity())
            m_rows.reserve(std::max(needed, 2 * m_rows.capacity()));
        for (const Row &row : other.m_rows)
            m_rows.push_back({row.data, row.number + numbersAfter});
        m_free = other.m_free;
        m_blockSize = other.m_blockSize;
        other = PackedRows(m_columns);
    }

    // The same rows in another order: row i of the result is row order[i] of these. Shares the blocks.
    PackedRows reordered(const std::vector<qsizetype> &order) const
    {
        PackedRows result(m_columns);
        result.m_blocks = m_blocks;
        result.m_rows.reserve(order.size());
        for (const qsizetype i : order)
            result.m_rows.push_back(m_rows[std::size_t(i)]);
        return result; // no room left in a last block: appending starts a new one
    }

private:
    static constexpr qsizetype kBlockBytes = 256 * 1024;

    // A row is the end of each cell's text (from the start of the row's text), then the texts.
    qsizetype textOffset() const { return qsizetype(sizeof(quint32)) * m_columns; }
    static quint32 endOf(const char *row, int column)
    {
        quint32 end;
        std::memcpy(&end, row + sizeof(quint32) * std::size_t(column), sizeof end);
        return end;
    }

    struct Row
    {
        const char *data;
        qint64 number;
    };

    int m_columns;
    std::vector<std::shared_ptr<char[]>> m_blocks;
    std::vector<Row> m_rows;
    qsizetype m_free = 0;      // bytes left in the last block
    qsizetype m_blockSize = 0; // bytes in the last block
    // The row being built.
    char *m_row = nullptr;
    char *m_at = nullptr;
    char *m_limit = nullptr;
    int m_cell = 0;
    qint64 m_number = 0;
};
