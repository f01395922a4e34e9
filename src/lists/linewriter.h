#pragma once

#include "base/text.h"

#include <QString>
#include <QStringView>

#include <algorithm>

// Builds a list line in a buffer on the stack and makes the QString (or a packed line) once: the lists
// build one line per record of big archives, so no field of a line gets a string of its own.
class LineWriter
{
public:
    void literal(QStringView text) { put(text); }
    // The trimmed text padded with blanks or cut to exactly `width` characters.
    void padCut(QStringView text, qsizetype width)
    {
        text = Text::trimmedView(text).left(width);
        put(text);
        const qsizetype blanks = qMin(width - text.size(), kCapacity - m_size);
        std::fill_n(m_buffer + m_size, blanks, u' ');
        m_size += blanks;
    }
    void trimmed(QStringView text) { put(Text::trimmedView(text)); }
    QStringView view() const { return QStringView(m_buffer, m_size); }
    QString text() const { return QString(reinterpret_cast<const QChar *>(m_buffer), m_size); }

private:
    void put(QStringView text)
    {
        const qsizetype n = qMin(text.size(), kCapacity - m_size);
        std::copy_n(text.utf16(), n, m_buffer + m_size);
        m_size += n;
    }
    static constexpr qsizetype kCapacity = 512; // longer than any line: the fields are at most 250
    char16_t m_buffer[kCapacity];
    qsizetype m_size = 0;
};
