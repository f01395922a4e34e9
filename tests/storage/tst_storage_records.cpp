/*
 * Checks the fixed-size byte layout of appointment and contact records. Each record is a block
 * where a field sits at its own offset as one length byte followed by room for its capacity of
 * text bytes. Golden rows pin each field's name, index, offset, capacity and exact bytes.
 * Round-trip tests push empty, typical and fully filled records through encode and back. Further
 * tests check that the whole-record, partial and reusing decoders agree with the plain field
 * reader, that a reused or copied record keeps nothing stale, and that editing one field leaves
 * the others and any copies unchanged.
 */
#include "storage/appointmentrecord.h"
#include "storage/contactrecord.h"

#include <QSet>
#include <QTest>

namespace {

// Builds the bytes of a string literal without its terminating NUL, so escapes such as \x00 or
// \xFF count as stored bytes and the array has exactly N - 1 bytes.
template <std::size_t N> QByteArray raw(const char (&bytes)[N])
{
    return QByteArray(bytes, N - 1);
}

// A length byte, then the text bytes, as a field stores them.
template <std::size_t N> QByteArray withLength(int length, const char (&bytes)[N])
{
    // Every capacity used here is at most 250, so the length fits in one byte even when char is
    // signed; 250 becomes a negative char but the same byte value.
    return QByteArray(1, char(length)) + QByteArray(bytes, N - 1);
}

// Lets one data table hold rows for both record types, since a column can carry only one type.
enum class Kind { Appointment, Contact };

// Every field filled to its capacity with text of its own, so overlapping or mis-sized fields
// show up as a failed round trip.
template <typename Record> Record recordAtCapacity()
{
    // A default-constructed record starts with every field empty, so each field below is written
    // exactly once.
    Record record;
    for (int i = 0; i < Record::FieldCount; ++i) {
        const auto field = typename Record::Field(i);
        const QString name = Record::fieldName(field);
        QString text;
        // Repeating the field's own name makes each field's text differ from its neighbours',
        // because the names are unique. For a capacity of 10 and the name "Ore", the text grows to
        // "OreOreOreOre" and is then cut to "OreOreOreO".
        while (text.size() < Record::fieldDef(field).capacity)
            text += name;
        text.truncate(Record::fieldDef(field).capacity);
        record.setValue(field, text);
    }
    return record;
}

// Mixes short numeric fields, yes/no fields and accented or euro-bearing text, so a round trip
// also passes characters outside plain ASCII through the code-page conversion.
AppointmentRecord typicalAppointment()
{
    AppointmentRecord r;
    r.setValue(AppointmentRecord::Data, QStringLiteral("14/03/2025"));
    r.setValue(AppointmentRecord::Ore, QStringLiteral("09"));
    r.setValue(AppointmentRecord::Minuti, QStringLiteral("30"));
    r.setValue(AppointmentRecord::Ora, QStringLiteral("09:30"));
    r.setValue(AppointmentRecord::Avviso, YesNo::text(true));
    r.setValue(AppointmentRecord::Tipologia, QStringLiteral(u"Consulenza fiscale"));
    r.setValue(AppointmentRecord::Causale, QStringLiteral(u"Dichiarazione dei redditi – modello 730"));
    r.setValue(AppointmentRecord::Contatto, QStringLiteral(u"Niccolò D’Amato"));
    r.setValue(AppointmentRecord::Cel, QStringLiteral("333 1234567"));
    r.setValue(AppointmentRecord::Importo, QStringLiteral(u"€ 150,00"));
    r.setValue(AppointmentRecord::Ottemperata, YesNo::text(false));
    return r;
}

// Sets the first field, Cliente, and the last, Desc03, so both ends of the contact block are
// exercised; Zona is left empty here so later tests can fill it.
ContactRecord typicalContact()
{
    ContactRecord r;
    r.setValue(ContactRecord::Cliente, QStringLiteral(u"Città Nuova S.r.l."));
    r.setValue(ContactRecord::ProvRes, QStringLiteral("MI"));
    r.setValue(ContactRecord::Sesso, QStringLiteral("F"));
    r.setValue(ContactRecord::CodFisc, QStringLiteral("RSSMRA80A41F205X"));
    r.setValue(ContactRecord::Iban, QStringLiteral("IT60X0542811101000000123456"));
    r.setValue(ContactRecord::Ricontatta, YesNo::text(true));
    r.setValue(ContactRecord::Desc03, QStringLiteral("ultimo campo"));
    return r;
}

// Raw appointment bytes: each field given as length byte and stored bytes; the rest zero.
QByteArray rawAppointment(std::initializer_list<std::pair<AppointmentRecord::Field, QByteArray>> fields)
{
    // Starts from an all-zero block of the full record size, so every field not listed reads as
    // length zero, which is how empty fields encode.
    QByteArray bytes(AppointmentRecord::Size, '\0');
    for (const auto &[field, stored] : fields)
        bytes.replace(AppointmentRecord::fieldDef(field).offset, stored.size(), stored);
    return bytes;
}

// Every byte from 0x80 to 0x9F, so each decodes through the table, several in one block.
QByteArray highBytes()
{
    // Yields 32 bytes, 0x80 to 0x9F, the range that holds the euro sign in this encoding.
    QByteArray bytes;
    for (int b = 0x80; b < 0xA0; ++b)
        bytes += char(b);
    return bytes;
}

// Runs one golden row: checks the name lookup against the enum value, the offset and capacity from
// the field table, the whole encoded block, and both decoders on the result.
template <typename Record>
void checkGolden(const QString &name, int offset, int capacity, int enumValue, const QString &text,
                 const QByteArray &stored, const QString &readBack)
{
    const int index = Record::fieldIndex(name);
    QCOMPARE(index, enumValue);
    const auto field = typename Record::Field(index);
    QCOMPARE(Record::fieldDef(field).offset, offset);
    QCOMPARE(Record::fieldDef(field).capacity, capacity);

    Record record;
    record.setValue(field, text);
    const QByteArray bytes = record.encode();

    // Empty fields encode as zeros, so only this field's bytes may differ from zero.
    QByteArray expected(Record::Size, '\0');
    expected.replace(offset, stored.size(), stored);
    QCOMPARE(bytes, expected);

    // The whole-record decoder and the plain field reader must both give readBack. readBack is not
    // always the input text: it can be trimmed, cut to capacity, or have unmappable characters
    // replaced.
    QCOMPARE(Record::decode(bytes).value(field), readBack);
    QCOMPARE(ShortText::read(bytes.data() + offset, capacity), readBack);
}

} // namespace

// Each slot with a _data twin is run once per row added there; QFETCH reads that row's columns by
// name.
class TestStorageRecords : public QObject
{
    Q_OBJECT

private slots:
    void fieldsEncodeAtTheirOffsets_data();
    void fieldsEncodeAtTheirOffsets();
    void decodeOfEncodeGivesTheRecordBack_data();
    void decodeOfEncodeGivesTheRecordBack();
    void partialDecodeFillsOnlyTheAskedFields();
    void decodeIntoAgreesWithDecode_data();
    void decodeIntoAgreesWithDecode();
    void reusedRecordKeepsNothingOfThePreviousOne_data();
    void reusedRecordKeepsNothingOfThePreviousOne();
    void copyOfReusedRecordIsNotChangedByTheNextDecode();
    void fieldNamesAreUniqueAndFindTheirField();
    void setValueStoresTrimmedText();
    void changingOneFieldKeepsTheOthers_data();
    void changingOneFieldKeepsTheOthers();
};

void TestStorageRecords::fieldsEncodeAtTheirOffsets_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("enumValue");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("readBack");

    const auto A = Kind::Appointment;
    const auto C = Kind::Contact;

    // Data at offset 0 with capacity 10 takes bytes 0 to 10: one length byte plus ten text bytes.
    QTest::newRow("appointment Data, first field")
        << A << "Data" << 0 << 10 << int(AppointmentRecord::Data) << "14/03/2025"
        << withLength(0x0A, "14/03/2025") << "14/03/2025";
    // Ottemperata at offset 1262 with capacity 2 ends at 1262 + 1 + 2 = 1265, the appointment
    // record size checked in the round-trip test.
    QTest::newRow("appointment Ottemperata yes, last field")
        << A << "Ottemperata" << 1262 << 2 << int(AppointmentRecord::Ottemperata) << YesNo::Yes.toString()
        << raw("\x02\x53\xEC") << YesNo::Yes.toString();
    QTest::newRow("appointment Ottemperata no")
        << A << "Ottemperata" << 1262 << 2 << int(AppointmentRecord::Ottemperata) << "No"
        << raw("\x02\x4E\x6F") << "No";
    // An 18-character amount keeps only its first 15 characters, and the length byte records 15,
    // not 18.
    QTest::newRow("appointment Importo cut at 15")
        << A << "Importo" << 995 << 15 << int(AppointmentRecord::Importo) << "123456789012345,00"
        << withLength(0x0F, "123456789012345") << "123456789012345";
    // Blanks and control characters are stripped only at both ends; the double space inside stays,
    // so 18 characters remain and the length byte is 0x12.
    QTest::newRow("appointment Causale trimmed")
        << A << "Causale" << 78 << 250 << int(AppointmentRecord::Causale) << " \tRinnovo  contratto\r\n"
        << withLength(0x12, "Rinnovo  contratto") << "Rinnovo  contratto";
    // "Saldo € 1.200" has 13 characters and also stores 13 bytes, so the euro sign takes a single
    // byte and the length byte is 0x0D.
    QTest::newRow("appointment Note with euro")
        << A << "Note" << 1011 << 250 << int(AppointmentRecord::Note) << QStringLiteral(u"Saldo € 1.200")
        << withLength(0x0D, "Saldo \x80 1.200") << QStringLiteral(u"Saldo € 1.200");
    // Each of the two characters the code page cannot hold becomes one '?', so the stored text is
    // 7 bytes and reads back with the question marks.
    QTest::newRow("appointment Luogo outside the code page")
        << A << "Luogo" << 744 << 250 << int(AppointmentRecord::Luogo) << QStringLiteral(u"Sede 中央")
        << raw("\x07Sede ??") << "Sede ??";

    QTest::newRow("contact Cliente, first field")
        << C << "Cliente" << 0 << 50 << int(ContactRecord::Cliente) << "Rossi  Mario"
        << withLength(0x0C, "Rossi  Mario") << "Rossi  Mario";
    // A capacity-1 field holds exactly one character after its length byte.
    QTest::newRow("contact Sesso") << C << "Sesso" << 136 << 1 << int(ContactRecord::Sesso) << "M"
                                   << raw("\x01M") << "M";
    QTest::newRow("contact CodFisc") << C << "CodFisc" << 726 << 16 << int(ContactRecord::CodFisc)
                                     << "RSSMRA80A01H501U" << raw("\x10RSSMRA80A01H501U")
                                     << "RSSMRA80A01H501U";
    QTest::newRow("contact Ricontatta yes")
        << C << "Ricontatta" << 1863 << 2 << int(ContactRecord::Ricontatta) << YesNo::Yes.toString()
        << raw("\x02\x53\xEC") << YesNo::Yes.toString();

    // 300 digits against a capacity of 250: the length byte is 250 and only the first 250 digits
    // are stored.
    const QString digits300 = QStringLiteral("0123456789").repeated(30);
    QTest::newRow("contact Desc01 of 300 chars keeps 250")
        << C << "Desc01" << 2619 << 250 << int(ContactRecord::Desc01) << digits300
        << QByteArray(1, char(250)) + digits300.left(250).toLatin1() << digits300.left(250);

    // 247 letters, three blanks and "tail" make 254 characters. Trimming the ends removes nothing,
    // so the cut at 250 keeps the three blanks in the stored bytes. On reading they are trailing
    // blanks and are trimmed away, leaving the 247 letters.
    const QString blanksAtCut = QString(247, QLatin1Char('A')) + QStringLiteral("   tail");
    QTest::newRow("contact Note cut on blanks reads back without them")
        << C << "Note" << 1612 << 250 << int(ContactRecord::Note) << blanksAtCut
        << QByteArray(1, char(250)) + QByteArray(247, 'A') + QByteArray(3, ' ')
        << QString(247, QLatin1Char('A'));
    // Desc03 at offset 3121 with capacity 250 ends at 3121 + 1 + 250 = 3372, the contact record
    // size.
    QTest::newRow("contact Desc03, last field")
        << C << "Desc03" << 3121 << 250 << int(ContactRecord::Desc03) << "x" << raw("\x01x") << "x";
}

void TestStorageRecords::fieldsEncodeAtTheirOffsets()
{
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QFETCH(int, offset);
    QFETCH(int, capacity);
    QFETCH(int, enumValue);
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    QFETCH(QString, readBack);

    // Picks the record type at run time, because the row's column values are fetched as plain data
    // while checkGolden needs the type as a template argument.
    if (kind == Kind::Appointment)
        checkGolden<AppointmentRecord>(name, offset, capacity, enumValue, text, stored, readBack);
    else
        checkGolden<ContactRecord>(name, offset, capacity, enumValue, text, stored, readBack);
}

void TestStorageRecords::decodeOfEncodeGivesTheRecordBack_data()
{
    QTest::addColumn<Kind>("kind");
    // 0 selects an empty record, 1 the typical one and 2 the one with every field at capacity.
    QTest::addColumn<int>("which");

    QTest::newRow("empty appointment") << Kind::Appointment << 0;
    QTest::newRow("typical appointment") << Kind::Appointment << 1;
    QTest::newRow("appointment, every field at capacity") << Kind::Appointment << 2;
    QTest::newRow("empty contact") << Kind::Contact << 0;
    QTest::newRow("typical contact") << Kind::Contact << 1;
    QTest::newRow("contact, every field at capacity") << Kind::Contact << 2;
}

void TestStorageRecords::decodeOfEncodeGivesTheRecordBack()
{
    QFETCH(Kind, kind);
    QFETCH(int, which);

    if (kind == Kind::Appointment) {
        const AppointmentRecord r = which == 0   ? AppointmentRecord()
                                    : which == 1 ? typicalAppointment()
                                                 : recordAtCapacity<AppointmentRecord>();
        const QByteArray bytes = r.encode();
        // The encoded size stays the same whatever the fields hold, even for an empty record.
        QCOMPARE(bytes.size(), 1265);
        QVERIFY(AppointmentRecord::decode(bytes) == r);
        // The target record starts filled to capacity, so decodeInto must overwrite or clear every
        // field, including fields that are empty in r.
        AppointmentRecord reused = recordAtCapacity<AppointmentRecord>();
        AppointmentRecord::decodeInto(bytes, reused);
        QVERIFY(reused == r);
    } else {
        const ContactRecord r = which == 0   ? ContactRecord()
                                : which == 1 ? typicalContact()
                                             : recordAtCapacity<ContactRecord>();
        const QByteArray bytes = r.encode();
        QCOMPARE(bytes.size(), 3372);
        QVERIFY(ContactRecord::decode(bytes) == r);
        ContactRecord reused = recordAtCapacity<ContactRecord>();
        ContactRecord::decodeInto(bytes, reused);
        QVERIFY(reused == r);
    }
}

void TestStorageRecords::partialDecodeFillsOnlyTheAskedFields()
{
    const AppointmentRecord full = typicalAppointment();
    const QByteArray bytes = full.encode();
    // Asks for the first field, one in the middle and the last, so a decoder that reads only the
    // requested fields is checked at both ends of the block.
    const AppointmentRecord part = AppointmentRecord::decodeFields(
        bytes, {AppointmentRecord::Data, AppointmentRecord::Avviso, AppointmentRecord::Ottemperata});

    for (int i = 0; i < AppointmentRecord::FieldCount; ++i) {
        const auto field = AppointmentRecord::Field(i);
        const bool asked = field == AppointmentRecord::Data || field == AppointmentRecord::Avviso ||
                           field == AppointmentRecord::Ottemperata;
        // Every field that was not asked for must come back as a null QString, not as the text of
        // the full record.
        QCOMPARE(part.value(field), asked ? full.value(field) : QString());
    }
}

void TestStorageRecords::decodeIntoAgreesWithDecode_data()
{
    QTest::addColumn<QByteArray>("bytes");

    using A = AppointmentRecord;
    // Each row is a raw byte block, so the decoders also meet bytes that encode() never produces.
    QTest::newRow("empty") << A().encode();
    QTest::newRow("typical") << typicalAppointment().encode();
    QTest::newRow("every field at capacity, last block at the record's end")
        << recordAtCapacity<A>().encode();
    // Data gets 10 high bytes, Causale all 32, and Note 2 + 32 + 6 = 40 bytes with ASCII on both
    // sides. Ottemperata holds the first and last high bytes, so a decoder working in blocks is
    // tested at each block position.
    QTest::newRow("high bytes, several in one block, in short and long fields")
        << rawAppointment({{A::Data, char(10) + highBytes().left(10)},
                           {A::Causale, char(32) + highBytes()},
                           {A::Note, char(40) + QByteArray("ab") + highBytes() + QByteArray("cdefgh")},
                           {A::Ottemperata, QByteArray("\x02\x80\x9F")}});
    // Tipologia's length byte of 8 covers only the blank, the tab and "Visita"; the CR and LF
    // after it lie beyond the length. Causale is five blanks only, and Ottemperata starts with a
    // blank.
    QTest::newRow("blanks and controls trimmed at both ends")
        << rawAppointment({{A::Tipologia, QByteArray("\x08 \tVisita\r\n")},
                           {A::Causale, QByteArray("\x05     ")},
                           {A::Ottemperata, QByteArray("\x02 S")}});
    // Length bytes of 0xFF exceed every capacity, and Dettagli's length of 3 is followed by more
    // bytes. The test only requires all the decoders to agree on these cases, not a particular
    // result.
    QTest::newRow("damaged length bytes above capacity, garbage after the text")
        << rawAppointment({{A::Ore, QByteArray("\xFF"
                                               "123")},
                           {A::Importo, QByteArray("\xFF") + QByteArray(15, 'x')},
                           {A::Dettagli, QByteArray("\x03"
                                                    "abcdefgh")},
                           {A::Ottemperata, QByteArray("\xFFNo")}});
    // One byte short of the full size: the comparisons with the plain reader and the re-encoding
    // below are skipped for this row.
    QByteArray shortRaw = typicalAppointment().encode();
    shortRaw.chop(1);
    QTest::newRow("raw record one byte short") << shortRaw;
}

void TestStorageRecords::decodeIntoAgreesWithDecode()
{
    QFETCH(QByteArray, bytes);

    const AppointmentRecord expected = AppointmentRecord::decode(bytes);
    AppointmentRecord record;
    AppointmentRecord::decodeInto(bytes, record);
    for (int i = 0; i < AppointmentRecord::FieldCount; ++i) {
        const auto field = AppointmentRecord::Field(i);
        QCOMPARE(record.value(field), expected.value(field));
        // The plain field reader is the reference for the fast whole-record decoder.
        const FieldDef &def = AppointmentRecord::fieldDef(field);
        // ShortText::read reads straight from the buffer at the field's offset, so it is used only
        // when the buffer is at least a full record long.
        if (bytes.size() >= AppointmentRecord::Size)
            QCOMPARE(record.value(field), ShortText::read(bytes.data() + def.offset, def.capacity));
    }
    QVERIFY(record == expected);
    // Re-encoding can reproduce the input only for a full-size block; the shorter row gives no
    // bytes to compare against.
    if (bytes.size() == AppointmentRecord::Size)
        QCOMPARE(record.encode(), expected.encode());

    const AppointmentRecord part = AppointmentRecord::decodeFields(
        bytes, {AppointmentRecord::Data, AppointmentRecord::Note, AppointmentRecord::Ottemperata});
    // The record still holds a full decode here, so decodeFieldsInto must clear the fields that
    // were not asked for to equal the fresh partial decode.
    AppointmentRecord::decodeFieldsInto(
        bytes, {AppointmentRecord::Data, AppointmentRecord::Note, AppointmentRecord::Ottemperata}, record);
    QVERIFY(record == part);

    // A record filled by decodeInto() can be edited like any other.
    AppointmentRecord::decodeInto(bytes, record);
    // The new text is longer than the old Causale, so the edit has to make room inside a record
    // that decodeInto filled.
    record.setValue(AppointmentRecord::Causale, QStringLiteral("nuova causale, più lunga di prima"));
    AppointmentRecord edited = expected;
    edited.setValue(AppointmentRecord::Causale, QStringLiteral("nuova causale, più lunga di prima"));
    QVERIFY(record == edited);
    QCOMPARE(AppointmentRecord::decode(record.encode()), edited);
}

void TestStorageRecords::reusedRecordKeepsNothingOfThePreviousOne_data()
{
    // One record object decodes `first`, then `second` (with only `fields` when not empty), and
    // must then equal a fresh decode of `second`.
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("partial");

    // The record filled to capacity gives the longest text in every field, so any leftover bytes
    // from a previous decode would show in the fields that follow.
    const QByteArray longest = recordAtCapacity<AppointmentRecord>().encode();
    const QByteArray typical = typicalAppointment().encode();
    const QByteArray empty = AppointmentRecord().encode();
    // Short Causale and Note texts with every other field empty.
    const QByteArray shorter = rawAppointment({{AppointmentRecord::Causale, QByteArray("\x03"
                                                                                       "IMU")},
                                               {AppointmentRecord::Note, QByteArray("\x01x")}});

    QTest::newRow("longer texts, then shorter ones") << longest << shorter << false;
    QTest::newRow("longer texts, then an empty record") << longest << empty << false;
    // A 3-byte block, far shorter than a record, must still leave the reused record equal to what
    // a fresh decode of the same bytes gives.
    QTest::newRow("longer texts, then a record too short to read") << longest << QByteArray("abc") << false;
    QTest::newRow("full decode, then a partial one") << longest << typical << true;
    QTest::newRow("partial decode, then a full one") << typical << longest << false;
    QTest::newRow("empty record, then a full one") << empty << longest << false;
}

void TestStorageRecords::reusedRecordKeepsNothingOfThePreviousOne()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, partial);

    AppointmentRecord record;
    AppointmentRecord::decodeInto(first, record);
    // Decodes only Data and Causale from the second block; every other field must end up as in a
    // fresh partial decode, with nothing left from the first block.
    if (partial) {
        AppointmentRecord::decodeFieldsInto(second, {AppointmentRecord::Data, AppointmentRecord::Causale},
                                            record);
        const AppointmentRecord expected =
            AppointmentRecord::decodeFields(second, {AppointmentRecord::Data, AppointmentRecord::Causale});
        for (int i = 0; i < AppointmentRecord::FieldCount; ++i)
            QCOMPARE(record.value(AppointmentRecord::Field(i)), expected.value(AppointmentRecord::Field(i)));
    } else {
        AppointmentRecord::decodeInto(second, record);
        const AppointmentRecord expected = AppointmentRecord::decode(second);
        for (int i = 0; i < AppointmentRecord::FieldCount; ++i)
            QCOMPARE(record.value(AppointmentRecord::Field(i)), expected.value(AppointmentRecord::Field(i)));
        // With a full-size second block, re-encoding the reused record must give its exact bytes
        // back.
        if (second.size() == AppointmentRecord::Size)
            QCOMPARE(record.encode(), second);
    }
}

void TestStorageRecords::copyOfReusedRecordIsNotChangedByTheNextDecode()
{
    const QByteArray typical = typicalAppointment().encode();
    AppointmentRecord record;
    AppointmentRecord::decodeInto(typical, record);
    // The copy is taken between two decodes into the same object; the second decode must leave the
    // copy as it was.
    const AppointmentRecord copy = record;
    AppointmentRecord::decodeInto(recordAtCapacity<AppointmentRecord>().encode(), record);
    QCOMPARE(copy, typicalAppointment());
    QCOMPARE(record, recordAtCapacity<AppointmentRecord>());
}

void TestStorageRecords::fieldNamesAreUniqueAndFindTheirField()
{
    // Each name must map back to its own index, and collecting the names into a set proves they
    // are unique when the set's size equals the field count.
    QSet<QString> names;
    for (int i = 0; i < AppointmentRecord::FieldCount; ++i) {
        const QString name = AppointmentRecord::fieldName(AppointmentRecord::Field(i));
        QCOMPARE(AppointmentRecord::fieldIndex(name), i);
        names.insert(name);
    }
    QCOMPARE(names.size(), AppointmentRecord::FieldCount);

    names.clear();
    for (int i = 0; i < ContactRecord::FieldCount; ++i) {
        const QString name = ContactRecord::fieldName(ContactRecord::Field(i));
        QCOMPARE(ContactRecord::fieldIndex(name), i);
        names.insert(name);
    }
    QCOMPARE(names.size(), ContactRecord::FieldCount);

    QCOMPARE(AppointmentRecord::fieldIndex(u"data"), -1); // names are case-sensitive
    ContactRecord contact;
    // setValue by name reports an unknown name by returning false.
    QVERIFY(!contact.setValue(u"Nessuno", QStringLiteral("x")));
    QVERIFY(contact.setValue(u"Zona", QStringLiteral("Nord")));
    QCOMPARE(contact.value(ContactRecord::Zona), QStringLiteral("Nord"));
}

void TestStorageRecords::setValueStoresTrimmedText()
{
    AppointmentRecord r;
    // Leading CR, LF and blank and the trailing blank and tab are dropped when the value is
    // stored, not only when the record is encoded.
    r.setValue(AppointmentRecord::Luogo, QStringLiteral("\r\n Via Roma 1 \t"));
    QCOMPARE(r.value(AppointmentRecord::Luogo), QStringLiteral("Via Roma 1"));
    QVERIFY(AppointmentRecord::decode(r.encode()) == r);

    // Copying one field of a record into another of the same record.
    r.setValue(AppointmentRecord::Data, r.view(AppointmentRecord::Luogo));
    QCOMPARE(r.value(AppointmentRecord::Data), QStringLiteral("Via Roma 1"));
    QCOMPARE(r.value(AppointmentRecord::Luogo), QStringLiteral("Via Roma 1"));
}

void TestStorageRecords::changingOneFieldKeepsTheOthers_data()
{
    // Fields share one string, so a change of length must move every later field along.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");

    // Each row changes one field of the typical contact: the first, one in the middle or the last,
    // either growing it, shrinking it, or emptying or filling it.
    QTest::newRow("first field longer")
        << int(ContactRecord::Cliente) << QStringLiteral(u"Società Cooperativa Edile");
    QTest::newRow("first field emptied") << int(ContactRecord::Cliente) << QString();
    QTest::newRow("middle field shorter") << int(ContactRecord::Iban) << QStringLiteral("IT60");
    // Zona is empty in the typical contact, so this row turns a zero-length field into a non-empty
    // one.
    QTest::newRow("empty middle field filled")
        << int(ContactRecord::Zona) << QStringLiteral("Centro storico");
    QTest::newRow("last field longer")
        << int(ContactRecord::Desc03) << QStringLiteral("ultimo campo, ora piu lungo");
    QTest::newRow("last field emptied") << int(ContactRecord::Desc03) << QString();
}

void TestStorageRecords::changingOneFieldKeepsTheOthers()
{
    QFETCH(int, field);
    QFETCH(QString, text);

    // Decoded, as the windows get it, and untouched copies of it.
    const ContactRecord original = ContactRecord::decode(typicalContact().encode());
    ContactRecord changed = original;
    changed.setValue(ContactRecord::Field(field), text);

    for (int i = 0; i < ContactRecord::FieldCount; ++i) {
        const auto f = ContactRecord::Field(i);
        // Every field except the one changed must read exactly as before, even though its text may
        // have shifted within the shared string.
        QCOMPARE(changed.value(f), i == field ? text : original.value(f));
    }
    // The edit went to a copy; the original must still equal a fresh decode, so the change did not
    // reach the text the copy shared.
    QCOMPARE(original, ContactRecord::decode(typicalContact().encode()));
    QCOMPARE(ContactRecord::decode(changed.encode()), changed);
}

// Creates a console-only application to run the tests, since nothing here needs a window.
QTEST_GUILESS_MAIN(TestStorageRecords)
#include "tst_storage_records.moc"
