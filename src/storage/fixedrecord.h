#pragma once

#include "base/cp1252.h"
#include "storage/shorttext.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

// One text field of a record layout.
struct FieldDef
{
    const char *name;
    int offset;
    int capacity;
};

// A layout is valid when its fields follow each other with no gap or overlap and the last one
// ends exactly at the record size.
template <std::size_t N>
constexpr bool isContiguousLayout(const std::array<FieldDef, N> &fields, int recordSize)
{
    int next = 0;
    for (const FieldDef &field : fields) {
        if (field.offset != next || field.capacity < 0 || field.capacity > ShortText::MaxCapacity)
            return false;
        next = field.offset + ShortText::storedSize(field.capacity);
    }
    return next == recordSize;
}

// The yes/no fields hold exactly one of these, compared case-sensitively.
namespace YesNo {
inline constexpr QStringView Yes = u"S\u00ec";
inline constexpr QStringView No = u"No";

inline QString text(bool yes)
{
    return (yes ? Yes : No).toString();
}
} // namespace YesNo

// A record of an archive: its field texts, trimmed, in the order and sizes of Layout.
// Layout provides `enum Field`, `Size` and `Fields` (one FieldDef per enumerator, same order);
// deriving from it makes AppointmentRecord::Data and the like work.
//
// The texts live in a single string, in field order, field i at m_text[m_begin[i], m_end[i]).
// decode() packs them one after the other: one allocation, no room wasted, for records that are
// kept. decodeInto() is for scans: it widens the whole raw record into the record's string, so
// field texts stay at their byte offsets, and reusing one record object across a scan keeps the
// string's capacity: a scan allocates once, not once per record. view() reads a field without
// allocating; value() copies it out.
template <typename Layout> class FixedRecord : public Layout
{
public:
    using Field = typename Layout::Field;
    static constexpr int Size = Layout::Size;
    static constexpr int FieldCount = int(Layout::Fields.size());
    static_assert(isContiguousLayout(Layout::Fields, Layout::Size));
    static_assert(FieldCount <= 64, "decodeFields() keeps a bit per field");

    FixedRecord()
    {
        m_begin.fill(0);
        m_end.fill(0);
    }

    static const FieldDef &fieldDef(Field field) { return Layout::Fields[field]; }
    static QLatin1StringView fieldName(Field field) { return QLatin1StringView(Layout::Fields[field].name); }

    // -1 when no field has this name (names are case-sensitive).
    static int fieldIndex(QStringView name)
    {
        for (int i = 0; i < FieldCount; ++i) {
            if (name == QLatin1StringView(Layout::Fields[i].name))
                return i;
        }
        return -1;
    }

    // Valid until the record is changed or destroyed.
    QStringView view(Field field) const
    {
        Q_ASSERT(field >= 0 && field < FieldCount);
        return QStringView(m_text).sliced(m_begin[field], m_end[field] - m_begin[field]);
    }

    QString value(Field field) const { return view(field).toString(); }

    // Stores the text trimmed; cutting at the capacity happens when the record is encoded.
    void setValue(Field field, QStringView text)
    {
        Q_ASSERT(field >= 0 && field < FieldCount);
        // QString::replace() copies a source inside itself first, so setValue(A, view(B)) is safe.
        const QStringView kept = ShortText::trimmed(text);
        const qsizetype begin = m_begin[field];
        const qsizetype oldLength = m_end[field] - begin;
        m_text.replace(begin, oldLength, kept.data(), kept.size());
        m_end[field] = begin + kept.size();
        for (int i = field + 1; i < FieldCount; ++i) {
            m_begin[i] += kept.size() - oldLength;
            m_end[i] += kept.size() - oldLength;
        }
    }

    // Empty for an unknown name.
    QString value(QStringView name) const
    {
        const int index = fieldIndex(name);
        return index < 0 ? QString() : value(Field(index));
    }

    // False for an unknown name.
    bool setValue(QStringView name, QStringView text)
    {
        const int index = fieldIndex(name);
        if (index < 0)
            return false;
        setValue(Field(index), text);
        return true;
    }

    // Empties every field; keeps the string's capacity for the next decodeInto().
    void clear()
    {
        m_text.resize(0);
        m_begin.fill(0);
        m_end.fill(0);
    }

    // Writes exactly Size bytes.
    void encodeInto(char *out) const
    {
        for (int i = 0; i < FieldCount; ++i) {
            const FieldDef &field = Layout::Fields[i];
            ShortText::write(out + field.offset, field.capacity, view(Field(i)));
        }
    }

    QByteArray encode() const
    {
        QByteArray bytes(Size, Qt::Uninitialized);
        encodeInto(bytes.data());
        return bytes;
    }

    // A raw record shorter than Size decodes as an empty record.
    static FixedRecord decode(QByteArrayView raw) { return decodeSome(raw, ~quint64(0)); }

    // A record with only the listed fields filled in; the others stay empty.
    static FixedRecord decodeFields(QByteArrayView raw, std::initializer_list<Field> fields)
    {
        return decodeSome(raw, fieldMask(fields));
    }

    // Like decode(), into `out`, replacing everything it held. Once `out` has decoded a record it
    // does not allocate again (unless a copy of it shares its string), so scans reuse one record.
    // `out` then holds about Size characters whatever the texts' lengths: keep decode() results.
    static void decodeInto(QByteArrayView raw, FixedRecord &out) { decodeAligned(raw, ~quint64(0), out); }

    // Like decodeFields(), into `out`; see decodeInto().
    static void decodeFieldsInto(QByteArrayView raw, std::initializer_list<Field> fields, FixedRecord &out)
    {
        decodeAligned(raw, fieldMask(fields), out);
    }

    // The same for a set of fields known only at run time, as fieldMask() gives it.
    static void decodeMaskInto(QByteArrayView raw, quint64 fields, FixedRecord &out)
    {
        decodeAligned(raw, fields, out);
    }

    // A bit per listed field, for decodeMaskInto().
    static quint64 fieldMask(std::initializer_list<Field> fields)
    {
        quint64 wanted = 0;
        for (Field field : fields)
            wanted |= quint64(1) << field;
        return wanted;
    }

    // Equal when every field's text is equal, however the texts are laid out.
    friend bool operator==(const FixedRecord &a, const FixedRecord &b)
    {
        for (int i = 0; i < FieldCount; ++i) {
            if (a.view(Field(i)) != b.view(Field(i)))
                return false;
        }
        return true;
    }
    friend bool operator!=(const FixedRecord &a, const FixedRecord &b) { return !(a == b); }

private:
    // Fields up to this capacity are decoded whole, a fixed amount of work whatever their text;
    // longer ones only as far as their text goes.
    static constexpr int WholeFieldCapacity = 4 * Cp1252::BlockSize;
    // Blocks read one byte past their end; a block is moved back so that byte is in the record.
    // Such a block decodes every byte but the record's last, so the last field is decoded apart.
    static constexpr qsizetype LastBlockStart = Size - Cp1252::BlockSize - 1;
    static_assert(LastBlockStart >= 0);

    // Decodes the wanted fields with each character at its byte's offset in the record.
    static void decodeAligned(QByteArrayView raw, quint64 wanted, FixedRecord &out)
    {
        if (raw.size() < Size) {
            out.clear();
            return;
        }
        const char *const bytes = raw.data();
        if (out.m_text.size() != Size)
            out.m_text.resize(Size); // keeps the buffer when it is ours and big enough
        // data() copies the string first if a copy of the record shares it.
        auto *const text = reinterpret_cast<char16_t *>(out.m_text.data());
        // Unrolled over the fields, so each field's sizes are constants.
        [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            (out.template decodeAlignedField<int(I)>(bytes, text, wanted), ...);
        }
        (std::make_index_sequence<FieldCount>());
    }

    template <int I> void decodeAlignedField(const char *bytes, char16_t *text, quint64 wanted)
    {
        constexpr FieldDef field = Layout::Fields[I];
        if (!(wanted & (quint64(1) << I))) {
            m_begin[I] = m_end[I] = field.offset;
            return;
        }
        const QByteArrayView stored = ShortText::storedText(bytes + field.offset, field.capacity);
        const qsizetype begin = stored.data() - bytes;
        const qsizetype end = begin + stored.size();
        m_begin[I] = begin;
        m_end[I] = end;
        if constexpr (I == FieldCount - 1) {
            // Blocks moved back to stay in the record may not reach its last byte.
            Cp1252::decodeInto(QByteArrayView(bytes + begin, end - begin), text + begin);
        } else if constexpr (field.capacity <= WholeFieldCapacity) {
            for (qsizetype at = field.offset + 1; at < field.offset + 1 + field.capacity;
                 at += Cp1252::BlockSize) {
                const qsizetype block = qMin(at, LastBlockStart);
                Cp1252::decodeBlock(bytes + block, text + block);
            }
        } else {
            for (qsizetype at = begin; at < end; at += Cp1252::BlockSize) {
                const qsizetype block = qMin(at, LastBlockStart);
                Cp1252::decodeBlock(bytes + block, text + block);
            }
        }
    }

    static FixedRecord decodeSome(QByteArrayView raw, quint64 wanted)
    {
        if (raw.size() < Size)
            return FixedRecord();
        // First the stored bytes of each field, to size the text once; then decode into it.
        // Plain arrays left uninitialised: zero-filling them showed up in the scan's profile.
        const char *starts[FieldCount];
        qsizetype lengths[FieldCount];
        qsizetype total = 0;
        for (int i = 0; i < FieldCount; ++i) {
            starts[i] = raw.data();
            lengths[i] = 0;
            if (wanted & (quint64(1) << i)) {
                const FieldDef &field = Layout::Fields[i];
                const QByteArrayView text = ShortText::storedText(raw.data() + field.offset, field.capacity);
                starts[i] = text.data();
                lengths[i] = text.size();
                total += text.size();
            }
        }
        if (total == 0)
            return FixedRecord();
        FixedRecord record(Qt::Uninitialized);
        // Room for the last block to run over; resize() keeps the capacity.
        record.m_text = QString(total + Cp1252::BlockSize, Qt::Uninitialized);
        auto *out = reinterpret_cast<char16_t *>(record.m_text.data());
        const char *const end = raw.data() + raw.size();
        qsizetype at = 0;
        for (int i = 0; i < FieldCount; ++i) {
            record.m_begin[i] = at;
            // Fields are decoded in order, so running over into the next field's place is harmless.
            if (end - starts[i] >= lengths[i] + Cp1252::BlockSize)
                Cp1252::decodeBlocksInto(starts[i], lengths[i], out + at);
            else
                Cp1252::decodeInto(QByteArrayView(starts[i], lengths[i]), out + at);
            at += lengths[i];
            record.m_end[i] = at;
        }
        record.m_text.resize(total);
        return record;
    }

    explicit FixedRecord(Qt::Initialization) {}

    QString m_text;
    // In field order and not overlapping: m_end[i] <= m_begin[i + 1].
    std::array<qsizetype, Layout::Fields.size()> m_begin;
    std::array<qsizetype, Layout::Fields.size()> m_end;
};
