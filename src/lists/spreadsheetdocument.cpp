#include "lists/spreadsheetdocument.h"

#include "base/cp1252.h"

#include <QByteArray>
#include <QDate>
#include <QIODevice>
#include <QtAlgorithms>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace SpreadsheetDocument {

namespace {

constexpr QByteArrayView kHeadStart =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
    "<head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<!--[if gte mso 9]><xml>"
    "<x:ExcelWorkbook>"
    "<x:ExcelWorksheets>"
    "<x:ExcelWorksheet>"
    "<x:Name>";
constexpr QByteArrayView kHeadEnd = "</x:Name>"
                                    "<x:WorksheetOptions>"
                                    "<x:Selected/>"
                                    "<x:Panes>"
                                    "<x:Pane>"
                                    "<x:Number>1</x:Number>"
                                    "<x:ActiveRow>3</x:ActiveRow>"
                                    "</x:Pane>"
                                    "</x:Panes>"
                                    "<x:ProtectContents>False</x:ProtectContents>"
                                    "<x:ProtectObjects>False</x:ProtectObjects>"
                                    "<x:ProtectScenarios>False</x:ProtectScenarios>"
                                    "</x:WorksheetOptions>"
                                    "</x:ExcelWorksheet>"
                                    "</x:ExcelWorksheets>"
                                    "</x:ExcelWorkbook>"
                                    "</xml><![endif]-->"
                                    "</head>"
                                    "<body>"
                                    "<table x:str>";
constexpr QByteArrayView kHeaderCellStart = "<td style=\"text-align: left; font-weight: bold;\" width=";
// 1040 is the language of the cell (Italian); "@" the text format.
constexpr QByteArrayView kCellStart = "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">";
constexpr QByteArrayView kCellEnd = "</td>";
// Numbers and dates: the value as the spreadsheet counts it (a date is the number of days since 30/12/1899),
// in both programs' attributes, with an Italian format; the text between the tags is the stored one. For
// LibreOffice the value is read in English (1033, "." for the decimals) and shown in the Italian format
// (1040), whatever the language of its interface.
constexpr QByteArrayView kAmountStart =
    "<td style=\"text-align: left; mso-number-format:'\\#\\,\\#\\#0\\.00';\" "
    "sdnum=\"1033;1040;#.##0,00\" x:num=\"";
constexpr QByteArrayView kDateStart = "<td style=\"text-align: left; mso-number-format:'dd\\/mm\\/yyyy';\" "
                                      "sdnum=\"1033;1040;GG/MM/AAAA\" x:num=\"";
constexpr QByteArrayView kValueMiddle = "\" sdval=\"";
constexpr QByteArrayView kValueEnd = "\">";
constexpr qsizetype kMaxValue = 64;

// The value of an amount cell, with '.' for the decimals ("1234.5" of "1234,50"); empty when the text is not
// an amount: digits, at most one ',' and digits after it.
QByteArray amountValue(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 40)
        return {};
    QByteArray value;
    bool comma = false;
    int digits = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            value += c;
            ++digits;
        } else if (c == ',' && !comma) {
            comma = true;
            value += '.';
        } else {
            return {};
        }
    }
    if (digits == 0)
        return {};
    if (value.startsWith('.'))
        value.prepend('0');
    if (value.endsWith('.'))
        value.chop(1);
    return value;
}

// The serial number of a "dd/mm/yyyy" date cell; empty when the text is not a date of the calendar.
QByteArray dateValue(QByteArrayView text)
{
    if (text.size() != 10 || text[2] != '/' || text[5] != '/')
        return {};
    const auto number = [&](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const QDate date(number(6, 4), number(3, 2), number(0, 2));
    if (!date.isValid() || date.year() < 1900)
        return {};
    return QByteArray::number(QDate(1899, 12, 30).daysTo(date));
}
constexpr QByteArrayView kRowStart = "<tr>";
constexpr QByteArrayView kRowEnd = "</tr>";
constexpr QByteArrayView kEnd = "</table></body></html>";

// The longest entity a byte becomes, and the longest number written.
constexpr qsizetype kMaxEscaped = 5;
constexpr qsizetype kMaxNumber = 11;

constexpr std::array<bool, 256> makeSpecials()
{
    std::array<bool, 256> special{};
    special[uchar('&')] = special[uchar('<')] = special[uchar('>')] = true;
    return special;
}
constexpr std::array<bool, 256> kSpecial = makeSpecials();

// Bytes that trimming drops: codes up to 32 (blanks and controls), as for every text of the program.
QByteArrayView trimmed(QByteArrayView text)
{
    const char *begin = text.data();
    const char *end = begin + text.size();
    while (begin < end && uchar(*begin) <= 32)
        ++begin;
    while (end > begin && uchar(end[-1]) <= 32)
        --end;
    return QByteArrayView(begin, end - begin);
}

class Output
{
public:
    Output(QIODevice &device, qsizetype rows, const Progress &progress)
        : m_device(device)
        , m_progress(progress)
        , m_total(rows)
    {
        m_buffer.resize(kBlock);
        m_at = m_buffer.data();
    }

    // Room for `bytes` more; false once writing has failed or was stopped.
    bool reserve(qsizetype bytes)
    {
        if (m_at + bytes <= m_buffer.data() + m_buffer.size())
            return true;
        if (!flush())
            return false;
        if (bytes > m_buffer.size()) { // a text longer than a block
            m_buffer.resize(bytes);
            m_at = m_buffer.data();
        }
        return true;
    }
    void put(QByteArrayView bytes)
    {
        std::memcpy(m_at, bytes.data(), std::size_t(bytes.size()));
        m_at += bytes.size();
    }
    // The text with "&", "<" and ">" as entities. Cells hold tens of bytes and these characters are rare:
    // runs without them are copied sixteen bytes at a time where SSE2 is there.
    void putEscaped(QByteArrayView text)
    {
        const char *p = text.data();
        const char *const end = p + text.size();
#if defined(__SSE2__)
        const __m128i amp = _mm_set1_epi8('&');
        const __m128i lt = _mm_set1_epi8('<');
        const __m128i gt = _mm_set1_epi8('>');
        while (end - p >= 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            const __m128i hits =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, amp), _mm_cmpeq_epi8(block, lt)),
                             _mm_cmpeq_epi8(block, gt));
            // All sixteen go out; the output moves on only past those before the first hit. The room
            // reserved for the text covers the rest, as it is at least as long.
            _mm_storeu_si128(reinterpret_cast<__m128i *>(m_at), block);
            const uint mask = uint(_mm_movemask_epi8(hits));
            if (!mask) {
                m_at += 16;
                p += 16;
                continue;
            }
            const int plain = qCountTrailingZeroBits(mask);
            m_at += plain;
            p += plain;
            putEntity(*p++);
        }
#endif
        for (; p < end; ++p) {
            if (kSpecial[uchar(*p)])
                putEntity(*p);
            else
                *m_at++ = *p;
        }
    }
    void putEntity(char c)
    {
        switch (c) {
        case '&':
            put("&amp;");
            break;
        case '<':
            put("&lt;");
            break;
        default:
            put("&gt;");
            break;
        }
    }
    void putNumber(int value)
    {
        m_at = std::to_chars(m_at, m_at + kMaxNumber, value).ptr;
    }
    void rowDone()
    {
        ++m_rows;
    }

    bool flush()
    {
        if (!m_status)
            return false;
        const qsizetype size = m_at - m_buffer.data();
        errno = 0;
        if (size > 0 && m_device.write(m_buffer.constData(), size) != size) {
            m_status = {StorageError::IoError, failedErrno()};
            return false;
        }
        m_at = m_buffer.data();
        if (m_progress && !m_progress(m_rows, m_total)) {
            m_status = {StorageError::IoError, ECANCELED};
            return false;
        }
        return true;
    }
    StorageStatus status() const
    {
        return m_status;
    }

private:
    static constexpr qsizetype kBlock = 1024 * 1024;

    QIODevice &m_device;
    const Progress &m_progress;
    QByteArray m_buffer;
    char *m_at;
    qsizetype m_rows = 0;
    qsizetype m_total;
    StorageStatus m_status;
};

// A text of the program (sheet name, headers) in Windows-1252.
QByteArray encoded(QStringView text)
{
    return Cp1252::encode(text);
}

} // namespace

StorageStatus write(QIODevice &device, QStringView sheetName, std::span<const Column> columns,
                    const PackedRows &rows, const Progress &progress)
{
    Q_ASSERT(rows.isEmpty() || qsizetype(columns.size()) <= rows.columnCount());
    Output out(device, rows.size(), progress);

    const QByteArray sheet = encoded(sheetName);
    if (!out.reserve(kHeadStart.size() + kMaxEscaped * sheet.size() + kHeadEnd.size() + kRowStart.size()))
        return out.status();
    out.put(kHeadStart);
    out.putEscaped(sheet);
    out.put(kHeadEnd);
    out.put(kRowStart);
    for (const Column &column : columns) {
        const QByteArray header = encoded(column.header);
        if (!out.reserve(kHeaderCellStart.size() + kMaxNumber + 1 + kMaxEscaped * header.size() +
                         kCellEnd.size()))
            return out.status();
        out.put(kHeaderCellStart);
        out.putNumber(column.width);
        out.put(">");
        out.putEscaped(header);
        out.put(kCellEnd);
    }
    if (!out.reserve(kRowEnd.size()))
        return out.status();
    out.put(kRowEnd);

    const int cells = int(columns.size());
    constexpr qsizetype kCellMarkup = kCellStart.size() + kCellEnd.size();
    const qsizetype rowMarkup = kRowStart.size() + cells * kCellMarkup + kRowEnd.size();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // The cells of a row lie one after another: room for all of them, every byte an entity at worst.
        const qsizetype text = cells == 0 ? 0 : rows.cell(r, cells - 1).end() - rows.cell(r, 0).begin();
        if (!out.reserve(rowMarkup + kMaxEscaped * text))
            return out.status();
        out.put(kRowStart);
        for (int c = 0; c < cells; ++c) {
            const QByteArrayView text = trimmed(rows.cell(r, c));
            const Column::Kind kind = columns[std::size_t(c)].kind;
            const QByteArray value = kind == Column::Kind::Amount ? amountValue(text)
                                     : kind == Column::Kind::Date ? dateValue(text)
                                                                  : QByteArray();
            if (value.isEmpty()) {
                out.put(kCellStart);
            } else {
                if (!out.reserve(kAmountStart.size() + 2 * value.size() + kValueMiddle.size() +
                                 kValueEnd.size()))
                    return out.status();
                out.put(kind == Column::Kind::Amount ? kAmountStart : kDateStart);
                out.put(value);
                out.put(kValueMiddle);
                out.put(value);
                out.put(kValueEnd);
            }
            out.putEscaped(text);
            out.put(kCellEnd);
        }
        out.put(kRowEnd);
        out.rowDone();
    }
    if (!out.reserve(kEnd.size()))
        return out.status();
    out.put(kEnd);
    out.flush();
    return out.status();
}

} // namespace SpreadsheetDocument
