#pragma once

#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <memory>
#include <vector>

// Text lines stored one after another in blocks of fixed size: a list of a big archive holds one line
// per record, and a string of its own for each would cost an allocation to make it and a free to drop
// it. Blocks are small enough to come from the heap and be reused, not mapped fresh page by page.
// Copies share the blocks; a block shared with a copy is never written again.
class PackedLines
{
public:
    qsizetype size() const { return qsizetype(m_lines.size()); }
    bool isEmpty() const { return m_lines.empty(); }
    // Valid while this object (or a copy) lives.
    QStringView at(qsizetype i) const { return m_lines[std::size_t(i)]; }
    const std::vector<QStringView> &views() const { return m_lines; }

    void append(QStringView line)
    {
        char16_t *at = room(line.size());
        std::copy_n(line.utf16(), line.size(), at);
        commit(line.size());
    }

    // Room for a line of at most `maxChars` characters, to be written in place and then kept by
    // commit() with its length: a line made straight into the block is not copied again.
    char16_t *room(qsizetype maxChars)
    {
        if (m_blocks.empty() || m_blocks.back().use_count() > 1 || m_free < maxChars) {
            m_blockSize = m_free = std::max(kBlockChars, maxChars);
            m_blocks.emplace_back(new char16_t[std::size_t(m_free)]); // left uninitialised: written next
        }
        return m_blocks.back().get() + (m_blockSize - m_free);
    }
    void commit(qsizetype chars)
    {
        m_lines.emplace_back(m_blocks.back().get() + (m_blockSize - m_free), chars);
        m_free -= chars;
    }

    // Moves the other's lines after these without copying their text.
    void append(PackedLines &&other)
    {
        m_blocks.insert(m_blocks.end(), std::make_move_iterator(other.m_blocks.begin()),
                        std::make_move_iterator(other.m_blocks.end()));
        if (const std::size_t needed = m_lines.size() + other.m_lines.size(); needed > m_lines.capacity())
            m_lines.reserve(std::max(needed, 2 * m_lines.capacity()));
        m_lines.insert(m_lines.end(), other.m_lines.begin(), other.m_lines.end());
        m_free = other.m_free;
        m_blockSize = other.m_blockSize;
        other = PackedLines();
    }

    void reserve(qsizetype lines) { m_lines.reserve(std::size_t(lines)); }

    // The same text in another order: line i of the result is line order[i] of these. Shares the blocks.
    PackedLines reordered(const std::vector<qsizetype> &order) const
    {
        PackedLines result;
        result.m_blocks = m_blocks;
        result.m_lines.reserve(order.size());
        for (const qsizetype i : order)
            result.m_lines.push_back(m_lines[std::size_t(i)]);
        return result; // no room left in a last block: appending starts a new one
    }

private:
    static constexpr qsizetype kBlockChars = 32 * 1024;

    std::vector<std::shared_ptr<char16_t[]>> m_blocks;
    std::vector<QStringView> m_lines;
    qsizetype m_free = 0;      // characters left in the last block
    qsizetype m_blockSize = 0; // characters in the last block
};
