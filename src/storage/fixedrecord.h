#pragma once

#include "storage/cp1252.h"
#include "storage/shorttext.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <initializer_list>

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

inline bool isYes(QStringView text)
{
    return text == Yes;
}
inline QString text(bool yes)
{
    return (yes ? Yes : No).toString();
}
} // namespace YesNo

// A record of an archive: its field texts, trimmed, in the order and sizes of Layout.
// Layout provides `enum Field`, `Size` and `Fields` (one FieldDef per enumerator, same order);
// deriving from it makes AppointmentRecord::Data and the like work.
//
// The texts live one after the other in a single string, so decoding a record costs one
// allocation instead of one per field: scans of big archives decode every record. view() reads
// a field without allocating; value() copies it out.
template <typename Layout> class FixedRecord : public Layout
{
public:
    using Field = typename Layout::Field;
    static constexpr int Size = Layout::Size;
    static constexpr int FieldCount = int(Layout::Fields.size());
    static_assert(isContiguousLayout(Layout::Fields, Layout::Size));
    static_assert(FieldCount <= 64, "decodeFields() keeps a bit per field");

    FixedRecord() { m_starts.fill(0); }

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
        return QStringView(m_text).sliced(m_starts[field], m_starts[field + 1] - m_starts[field]);
    }

    QString value(Field field) const { return view(field).toString(); }

    // Stores the text trimmed; cutting at the capacity happens when the record is encoded.
    void setValue(Field field, QStringView text)
    {
        Q_ASSERT(field >= 0 && field < FieldCount);
        // QString::replace() copies a source inside itself first, so setValue(A, view(B)) is safe.
        const QStringView kept = ShortText::trimmed(text);
        const qsizetype begin = m_starts[field];
        const qsizetype oldLength = m_starts[field + 1] - begin;
        m_text.replace(begin, oldLength, kept.data(), kept.size());
        for (int i = field + 1; i <= FieldCount; ++i)
            m_starts[i] += kept.size() - oldLength;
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
        quint64 wanted = 0;
        for (Field field : fields)
            wanted |= quint64(1) << field;
        return decodeSome(raw, wanted);
    }

    // One field of a raw record.
    static QString decodeField(QByteArrayView raw, Field field)
    {
        if (raw.size() < Size)
            return QString();
        const FieldDef &def = Layout::Fields[field];
        return ShortText::read(raw.data() + def.offset, def.capacity);
    }

    friend bool operator==(const FixedRecord &a, const FixedRecord &b)
    {
        return a.m_starts == b.m_starts && a.m_text == b.m_text;
    }
    friend bool operator!=(const FixedRecord &a, const FixedRecord &b) { return !(a == b); }

private:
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
            record.m_starts[i] = at;
            // Fields are decoded in order, so running over into the next field's place is harmless.
            if (end - starts[i] >= lengths[i] + Cp1252::BlockSize)
                Cp1252::decodeBlocksInto(starts[i], lengths[i], out + at);
            else
                Cp1252::decodeInto(QByteArrayView(starts[i], lengths[i]), out + at);
            at += lengths[i];
        }
        record.m_text.resize(total);
        record.m_starts[FieldCount] = at;
        return record;
    }

    explicit FixedRecord(Qt::Initialization) {}

    QString m_text;
    // Field i is m_text[m_starts[i], m_starts[i + 1]).
    std::array<qsizetype, Layout::Fields.size() + 1> m_starts;
};
