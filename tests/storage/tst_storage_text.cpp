/*
 * Tests the code-page conversion and the fixed-size short text fields built on it. Decoding is
 * checked in four ways: byte by byte against the written characters of the 0x80–0x9F block, as a
 * round trip over all 256 bytes, by comparing the bulk decode with per-byte toUnicode lookups, and
 * with a table byte placed at every position of many lengths. Writing is checked for trimming,
 * conversion, cutting at the capacity and zero padding, with a guard byte after the field. Reading
 * is checked for trimming, for clamping the length and for never taking bytes from the field that
 * follows.
 */
#include "base/cp1252.h"
#include "storage/shorttext.h"

#include <QTest>

#include <cstring>

namespace {

// Byte strings with embedded zeros; adjacent literals keep hex escapes from swallowing letters.
template <std::size_t N> QByteArray raw(const char (&bytes)[N])
{
    // N - 1 drops only the literal's terminating zero, so embedded zeros stay, where a QByteArray
    // built from a plain char pointer would stop at the first one.
    return QByteArray(bytes, N - 1);
}

// A length byte, then the text bytes, as a field stores them.
template <std::size_t N> QByteArray withLength(int length, const char (&bytes)[N])
{
    // char(length) lets any value up to 0xFF become one byte, so a damaged length can be written;
    // the text part drops its terminator as raw does.
    return QByteArray(1, char(length)) + QByteArray(bytes, N - 1);
}

// Fills the buffer before a write and stays one byte past the field, so any byte written beyond
// storedSize(capacity) changes it and the compare fails.
constexpr char Guard = char(0xAA);

} // namespace

class TestStorageText : public QObject
{
    Q_OBJECT

private slots:
    void highBytesDecodeToWindowsPunctuation_data();
    void highBytesDecodeToWindowsPunctuation();
    void everyByteEncodesBackToItself();
    void fastAndTableDecodeAgree_data();
    void fastAndTableDecodeAgree();
    void euroDecodesAtEveryPositionOfBlockAndTail();
    void writeTrimsConvertsCutsAndPads_data();
    void writeTrimsConvertsCutsAndPads();
    void readTrimsAndStaysInsideTheField_data();
    void readTrimsAndStaysInsideTheField();
};

void TestStorageText::highBytesDecodeToWindowsPunctuation_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("expected");

    // Written as the characters themselves, not as the code points of the implementation's table.
    const QString chars = QStringLiteral(u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ");
    // Makes sure the literal has exactly one character per byte of 0x80–0x9F; one missing or extra
    // character would shift every later row.
    QCOMPARE(chars.size(), 32);
    for (int i = 0; i < 32; ++i)
        QTest::addRow("0x%X", 0x80 + i) << 0x80 + i << QString(chars[i]);
}

void TestStorageText::highBytesDecodeToWindowsPunctuation()
{
    QFETCH(int, byte);
    QFETCH(QString, expected);

    const char c = char(byte);
    // Both directions must hold, including for bytes such as 0x81 that decode to the code point
    // with the same number.
    QCOMPARE(Cp1252::decode(QByteArrayView(&c, 1)), expected);
    QCOMPARE(Cp1252::encode(expected), QByteArray(1, c));
}

void TestStorageText::everyByteEncodesBackToItself()
{
    for (int byte = 0; byte < 256; ++byte) {
        // toUnicode gives the character each byte maps to; encode must give that byte back for all
        // 256, so no two bytes may share a character.
        const QString text(QChar(Cp1252::toUnicode(uchar(byte))));
        QCOMPARE(Cp1252::encode(text), QByteArray(1, char(byte)));
    }
}

void TestStorageText::fastAndTableDecodeAgree_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QByteArray latin1;
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte) {
        all.append(char(byte));
        // latin1 ends up with the 224 bytes outside 0x80–0x9F (256 - 32).
        if (byte < 0x80 || byte >= 0xA0)
            latin1.append(char(byte));
    }
    QTest::newRow("no byte in 0x80-0x9F") << latin1;
    QTest::newRow("every byte") << all;
    // A lone table byte as the 225th byte falls into the tail after the full blocks.
    QTest::newRow("one euro at the end") << latin1 + raw("\x80");
}

void TestStorageText::fastAndTableDecodeAgree()
{
    QFETCH(QByteArray, bytes);

    QString expected;
    // The expected text is built byte by byte, so whatever path the bulk decode takes must match
    // the single-byte lookup.
    for (char c : std::as_const(bytes))
        expected.append(QChar(Cp1252::toUnicode(uchar(c))));
    QCOMPARE(Cp1252::decode(bytes), expected);
}

void TestStorageText::euroDecodesAtEveryPositionOfBlockAndTail()
{
    // Decoding goes 16, then 8 bytes at a time, with an overlapping last step: a byte that needs
    // the table must come out right wherever it falls.
    for (int length = 1; length <= 40; ++length) {
        // Lengths 1 to 40 times every position give 820 cases, covering lengths below 8, between 8
        // and 16, and past 32.
        for (int at = 0; at < length; ++at) {
            QByteArray bytes(length, 'a');
            bytes[at] = char(0x80);
            QString expected(length, QLatin1Char('a'));
            expected[at] = QChar(0x20AC);
            // The message names the length and position of the failing case.
            QVERIFY2(Cp1252::decode(bytes) == expected,
                     qPrintable(QStringLiteral("length %1 at %2").arg(length).arg(at)));
        }
    }
}

void TestStorageText::writeTrimsConvertsCutsAndPads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QByteArray>("stored"); // length byte and text, without the zero padding

    // The accented letter is stored as one byte, so the length byte is 2, not the 3 bytes it takes
    // in UTF-8.
    QTest::newRow("yes") << QStringLiteral(u"Sì") << 2 << raw("\x02S\xEC");
    QTest::newRow("no") << QStringLiteral("No") << 2 << raw("\x02No");
    // An empty text stores only a zero length; the rest of the field is expected as zero padding.
    QTest::newRow("empty") << QString() << 10 << raw("\x00");
    QTest::newRow("only blanks and breaks") << QStringLiteral(" \t\r\n ") << 10 << raw("\x00");
    // 0x0C is 12, the length of "Mario  Rossi" once the leading blanks and the trailing blank, CR
    // and LF are gone; the double inner blank stays.
    QTest::newRow("blanks and breaks at the ends, inner blanks kept")
        << QStringLiteral("  Mario  Rossi \r\n") << 50 << withLength(0x0C, "Mario  Rossi");
    // Controls 0x01 and 0x1F are trimmed at the ends, while the tab between the words stays.
    QTest::newRow("controls at the ends, inner tab kept")
        << QStringLiteral("\x01Via\tRoma\x1F") << 50 << withLength(0x08, "Via\tRoma");
    // The no-break space is not trimmed and is stored as byte 0xA0, giving a length of 3.
    QTest::newRow("no-break space is not trimmed")
        << QStringLiteral(u"10\u00A0") << 5 << withLength(0x03, "10\xA0");
    // 18 characters are cut to the capacity of 15, with no rounding of the amount.
    QTest::newRow("amount cut at capacity")
        << QStringLiteral("123456789012345,00") << 15 << withLength(0x0F, "123456789012345");
    QTest::newRow("euro") << QStringLiteral(u"€ 10") << 10 << raw("\x04\x80 10");
    QTest::newRow("typographic quotes") << QStringLiteral(u"l’“ok”") << 10 << raw("\x06l\x92\x93ok\x94");
    // Four euros with capacity 3: the cut counts encoded bytes, and each euro is one byte.
    QTest::newRow("euros counted as one byte each at the cut")
        << QStringLiteral(u"€€€€") << 3 << raw("\x03\x80\x80\x80");
    // "Sede " is 5 bytes, and each of the two characters outside the code page becomes one '?',
    // giving 7.
    QTest::newRow("characters the code page lacks")
        << QStringLiteral(u"Sede 中央") << 50 << raw("\x07Sede ??");
    // U+0080 is not the character that byte 0x80 decodes to, so it has no byte of its own and
    // becomes '?'.
    QTest::newRow("U+0080 is not the euro byte") << QStringLiteral(u"x\u0080") << 5 << raw("\x02x?");
    QTest::newRow("unassigned byte round-trips") << QStringLiteral(u"\u0081") << 5 << raw("\x01\x81");
    // A surrogate pair is one character and yields a single '?', so the length is 3, not 4.
    QTest::newRow("pair outside the BMP is one ?") << QStringLiteral(u"a😀b") << 5 << withLength(0x03, "a?b");
    // Capacity 3 keeps "ab" and the pair's single '?', dropping "c".
    QTest::newRow("pair outside the BMP at the cut")
        << QStringLiteral(u"ab😀c") << 3 << withLength(0x03, "ab?");
    // An unpaired high surrogate also becomes '?', and the 'a' after it is kept.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("a") << 5 << raw("\x02?a");
    // Capacity zero stores a zero length even though the text is not empty.
    QTest::newRow("capacity zero") << QStringLiteral("x") << 0 << raw("\x00");
}

void TestStorageText::writeTrimsConvertsCutsAndPads()
{
    QFETCH(QString, text);
    QFETCH(int, capacity);
    QFETCH(QByteArray, stored);

    // Filled with garbage first: the padding must be written as zeros and nothing past the field.
    QByteArray field(ShortText::storedSize(capacity) + 1, Guard);
    ShortText::write(field.data(), capacity, text);

    // leftJustified pads the expected bytes with zeros up to storedSize(capacity), the padding
    // write must produce; the appended Guard stands for the extra byte, which must stay untouched.
    QByteArray expected = stored.leftJustified(ShortText::storedSize(capacity), '\0');
    expected.append(Guard);
    QCOMPARE(field, expected);
}

void TestStorageText::readTrimsAndStaysInsideTheField_data()
{
    QTest::addColumn<QByteArray>("field"); // capacity + 1 bytes
    QTest::addColumn<QString>("expected");

    QTest::newRow("yes") << raw("\x02S\xEC") << QStringLiteral(u"Sì");
    // The length of 5 covers two trailing blanks, which reading trims.
    QTest::newRow("cut text loses its trailing blanks") << withLength(0x05, "abc  ") << QStringLiteral("abc");
    // The length of 4 covers 0x01, a tab and "ab"; both leading controls are trimmed.
    QTest::newRow("leading controls") << raw("\x04\x01\x09"
                                             "ab")
                                      << QStringLiteral("ab");
    // A length of 2 stops before "c", even though "c" is inside the field.
    QTest::newRow("bytes after the length are ignored") << withLength(0x02, "abc") << QStringLiteral("ab");
    // 0xFF is more than the capacity of 3 (a 4-byte field), so read takes only the three text
    // bytes of the field.
    QTest::newRow("damaged length clamped to capacity") << withLength(0xFF, "abc") << QStringLiteral("abc");
    // A zero length gives an empty string, whatever bytes follow it.
    QTest::newRow("empty with junk after") << withLength(0x00, "xyz") << QString();
    QTest::newRow("euro, quote, accent") << raw("\x03\x80\x92\xE0") << QStringLiteral(u"€’à");
    // 0x81 reads back as U+0081, as in the single-byte decode rows.
    QTest::newRow("unassigned byte") << raw("\x01\x81") << QString(QChar(0x81));
    // The trailing 0xA0 becomes a no-break space that read keeps, just as write keeps it.
    QTest::newRow("no-break space kept") << withLength(0x02, "a\xA0") << QStringLiteral(u"a\u00A0");
}

void TestStorageText::readTrimsAndStaysInsideTheField()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, expected);

    // Bytes after the field belong to the next one and must never show up in this one.
    const int capacity = int(field.size()) - 1;
    // If read ignored the capacity, "NEXT" would turn up in the text, for example in the row with
    // the damaged length.
    const QByteArray withNext = field + QByteArray("NEXT");
    QCOMPARE(ShortText::read(withNext.constData(), capacity), expected);
}

QTEST_GUILESS_MAIN(TestStorageText)
#include "tst_storage_text.moc"
