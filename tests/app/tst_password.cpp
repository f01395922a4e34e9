// The scrambling of the stored password and the password file.
#include "base/crypt.h"
#include "base/inifile.h"
#include "filesizelimit.h"
#include "rules/password.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

// Registers StorageStatus with Qt's meta-type system so it can serve as a QTest data column type
// and be read back with QFETCH in the two file-reading tests.
Q_DECLARE_METATYPE(StorageStatus)

class TestPassword : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs these private slots in the order they are declared, and each _data slot supplies
    // the rows for the test slot with the same name.
    void scrambleKnownValues_data();
    void scrambleKnownValues();
    void unscrambleInvertsScramble_data();
    void unscrambleInvertsScramble();
    void unscrambleIgnoresLastOddDigitAndAcceptsLowerCase();
    void unscrambleRefusesNonHexPair();
    void iniReadFollowsUsualConventions_data();
    void iniReadFollowsUsualConventions();
    void iniWriteKeepsOtherLines();
    void iniWriteFailureKeepsOldFile();
    void storedPasswordIsCapitalised();
    void readTellsWhyThereIsNoPassword_data();
    void readTellsWhyThereIsNoPassword();
    void checkNewRefusesUntypeablePasswords_data();
    void checkNewRefusesUntypeablePasswords();

private:
    // Writes the bytes to the one fixed file name in m_dir, truncating whatever was there, and
    // returns its path. Any failure ends the whole run through qFatal instead of failing a single
    // row.
    QString writeTemp(const QByteArray &bytes);
    // Like writeTemp, but "-" leaves no file and "dir" puts a folder in its place.
    QString placeFile(const QByteArray &content);
    // A single temporary folder serves the whole test object, and every test reuses the same file
    // name inside it. Each test must therefore place its own content before reading, or it would
    // see what an earlier test left.
    QTemporaryDir m_dir;
};

// Clears both kinds of leftover first, so the result depends only on this call's content. A row
// may have left a file or a folder of that name, and each removal quietly does nothing when there
// is nothing to remove.
QString TestPassword::placeFile(const QByteArray &content)
{
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("unins000.dll"));
    QFile::remove(path);
    // rmdir only removes an empty folder; the folder made by a "dir" row is always empty.
    QDir(m_dir.path()).rmdir(QStringLiteral("unins000.dll"));
    // The two tokens are tested before any write. A row can therefore never store the literal
    // bytes "dir" or "-" as file content.
    if (content == "dir")
        QDir(m_dir.path()).mkdir(QStringLiteral("unins000.dll"));
    else if (content != "-")
        writeTemp(content);
    return path;
}

QString TestPassword::writeTemp(const QByteArray &bytes)
{
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("unins000.dll"));
    QDir(m_dir.path()).rmdir(QStringLiteral("unins000.dll")); // left by a "dir" row
    QFile f(path);
    // A short write counts as a failure too. The byte count returned by write is compared with the
    // size, so a partial file never reaches a test.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Expected values worked out by hand from the key sequence k0 = 9736, k' = (c + k) * 40813 + 53926
// mod 65536, c = byte XOR (k >> 8).
void TestPassword::scrambleKnownValues_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("hex");
    QTest::newRow("initial password") << "GIRASOLEMARINO"
                                      << "612D4ACFC4CB06E185D916682526";
    QTest::newRow("one character") << "A"
                                   << "67";
    // An empty password scrambles to an empty hex string, with no digits at all.
    QTest::newRow("empty") << ""
                           << "";
    // U+0141 has the low byte 0x41, the same as 'A', so it gives the same "67" as the
    // one-character row. Only the low byte of each character enters the scramble.
    QTest::newRow("only the low byte counts") << QString(QChar(0x141)) << "67";
}

void TestPassword::scrambleKnownValues()
{
    QFETCH(QString, plain);
    QFETCH(QString, hex);
    // The expected strings use upper-case digits, so Scramble must produce exactly that case.
    QCOMPARE(Crypt::Scramble(plain), hex);
}

void TestPassword::unscrambleInvertsScramble_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("letters") << "GIRASOLEMARINO";
    QTest::newRow("blanks and symbols") << " A b!\"£$%&/()=?^ ";
    // Each of these characters fits in one byte, so the low-byte rule loses nothing on the round
    // trip.
    QTest::newRow("latin-1 accents") << QStringLiteral("ÀÈÌÒÙàèìòùç°§");
    QString all;
    // The loop starts at 1, so the NUL character is not among the codes tried.
    for (int c = 1; c < 256; ++c)
        all += QChar(c);
    QTest::newRow("every code 1-255") << all;
}

void TestPassword::unscrambleInvertsScramble()
{
    QFETCH(QString, plain);
    const QString hex = Crypt::Scramble(plain);
    // Two hex digits per character: the 14-letter password gives 28 digits.
    QCOMPARE(hex.size(), plain.size() * 2);
    // The marker text turns a failed unscramble into a visible mismatch, rather than one that
    // could look like an empty password.
    QCOMPARE(Crypt::Unscramble(hex).value_or(QStringLiteral("<failed>")), plain);
}

void TestPassword::unscrambleIgnoresLastOddDigitAndAcceptsLowerCase()
{
    // This is the initial-password hex in lower case plus a trailing '7'. The odd digit is dropped
    // and lower-case digits decode like upper case.
    QCOMPARE(Crypt::Unscramble(QStringLiteral("612d4acfc4cb06e185d9166825267")).value_or(QString()),
             QStringLiteral("GIRASOLEMARINO"));
    // One digit makes no whole pair, so the result is an empty password rather than a failure. The
    // marker would show a failure.
    QCOMPARE(Crypt::Unscramble(QStringLiteral("6")).value_or(QStringLiteral("<failed>")), QString());
}

void TestPassword::unscrambleRefusesNonHexPair()
{
    // 'G' is not a hex digit, so the second pair "2G" makes the whole value unreadable.
    QVERIFY(!Crypt::Unscramble(QStringLiteral("612G")).has_value());
    // The pairs here are "61" and " 2"; a blank inside a pair is refused like any non-hex
    // character.
    QVERIFY(!Crypt::Unscramble(QStringLiteral("61 2")).has_value());
    // A bad digit beyond the last whole pair is ignored like any odd digit.
    QVERIFY(Crypt::Unscramble(QStringLiteral("61Z")).has_value());
}

void TestPassword::iniReadFollowsUsualConventions_data()
{
    QTest::addColumn<QByteArray>("content"); // "-": no file, "dir": a folder in its place
    QTest::addColumn<QString>("value");
    QTest::addColumn<StorageStatus>("status");
    // A default-constructed status is what these rows expect from a successful read.
    const StorageStatus found;
    const StorageStatus noValue(StorageError::NoValue);
    QTest::newRow("windows lines") << QByteArray("[Accesso]\r\nValore=612D\r\n") << "612D" << found;
    // Blanks around the section name, the key and the value are dropped, and bare LF line ends are
    // accepted.
    QTest::newRow("unix lines, blanks") << QByteArray("  [ Accesso ]\n Valore = 612D \n") << "612D" << found;
    QTest::newRow("names in any case") << QByteArray("[ACCESSO]\nvalore=AB\n") << "AB" << found;
    // The Valore of another section and the commented-out ";Valore=22" are both skipped. The first
    // live Valore inside Accesso wins, giving "44".
    QTest::newRow("other sections first")
        << QByteArray("[Altro]\nValore=11\n\n[Accesso]\n;Valore=22\nChiave=33\nValore=44\n") << "44" << found;
    // An empty value still counts as found here. Password::read below turns a value with nothing
    // typeable into NoValue instead.
    QTest::newRow("empty value") << QByteArray("[Accesso]\nValore=\n") << "" << found;
    QTest::newRow("key in another section") << QByteArray("[Altro]\nValore=11\n") << "" << noValue;
    QTest::newRow("no key") << QByteArray("[Accesso]\n") << "" << noValue;
    QTest::newRow("empty file") << QByteArray() << "" << noValue;
    // The errno code travels with the status, so the reason the file could not be used is kept
    // along with the kind of error.
    QTest::newRow("no file") << QByteArray("-") << "" << StorageStatus(StorageError::NotFound, ENOENT);
    QTest::newRow("a folder") << QByteArray("dir") << "" << StorageStatus(StorageError::CannotOpen, EISDIR);
}

void TestPassword::iniReadFollowsUsualConventions()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, value);
    QFETCH(StorageStatus, status);
    const StorageResult<QString> read =
        IniFile::readValue(placeFile(content), QStringLiteral("Accesso"), QStringLiteral("Valore"));
    // Statuses are compared as text, so a failing row prints both statuses readably.
    QCOMPARE(read.status().toString(), status.toString());
    // A result converts to true only when a value was found. Otherwise there is nothing to
    // compare, and the row's expected value must be empty.
    if (read)
        QCOMPARE(read.value(), value);
    else
        QVERIFY(value.isEmpty());
}

void TestPassword::iniWriteKeepsOtherLines()
{
    // CRLF line ends, a leading comment line, another section, a blank line and a key after
    // Valore: everything that must survive the rewrite.
    const QString path = writeTemp("; installato\r\n[Altro]\r\nA=1\r\n\r\n[Accesso]\r\nValore=00\r\nB=2\r\n");
    QVERIFY(IniFile::writeValue(path, QStringLiteral("Accesso"), QStringLiteral("Valore"),
                                QStringLiteral("ABCD")));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Only the text after "Valore=" changes. Line ends, the comment, the blank line and key B stay
    // byte for byte.
    QCOMPARE(f.readAll(),
             QByteArray("; installato\r\n[Altro]\r\nA=1\r\n\r\n[Accesso]\r\nValore=ABCD\r\nB=2\r\n"));

    // Writing to a file that does not yet exist creates it with just the section header and the
    // key, both ending in CRLF.
    const QString fresh = QDir(m_dir.path()).filePath(QStringLiteral("nuovo.ini"));
    QVERIFY(IniFile::writeValue(fresh, QStringLiteral("Accesso"), QStringLiteral("Valore"),
                                QStringLiteral("12")));
    QFile g(fresh);
    QVERIFY(g.open(QIODevice::ReadOnly));
    QCOMPARE(g.readAll(), QByteArray("[Accesso]\r\nValore=12\r\n"));
}

void TestPassword::iniWriteFailureKeepsOldFile()
{
    const QByteArray old("[Accesso]\r\nValore=612D4ACFC4CB06E185D916682526\r\n");
    const QString path = writeTemp(old);
    StorageStatus written;
    {
        // While the limit lives, the write cannot make the file longer than 16 bytes, which gives
        // the EFBIG status below. The braces lift the limit before the file is read back.
        const FileSizeLimit limit(16);
        QVERIFY(limit.ok());
        written = Password::write(path, QStringLiteral("unanuovapassword"));
    }
    QCOMPARE(written.toString(), StorageStatus(StorageError::IoError, EFBIG).toString());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The failed write left the original bytes untouched.
    QCOMPARE(f.readAll(), old);
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("unins000.dll*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("unins000.dll")});
}

void TestPassword::storedPasswordIsCapitalised()
{
    // The file starts empty, so the value read back can only come from this write.
    const QString path = writeTemp("");
    // The blanks around the text are dropped and the plain letters become capitals, while à and è
    // stay as typed, as the expected value shows.
    QVERIFY(Password::write(path, QStringLiteral("  Nuova Parola àè ")));
    const StorageResult<QString> stored = Password::read(path);
    QVERIFY(stored.ok());
    QCOMPARE(stored.value(), QStringLiteral("NUOVA PAROLA àè"));
    // normalized on a differently typed entry yields exactly the stored form, so the two can be
    // compared directly.
    QCOMPARE(Password::normalized(QStringLiteral("nuova parola àè  ")), stored.value());
}

void TestPassword::readTellsWhyThereIsNoPassword_data()
{
    QTest::addColumn<QByteArray>("content"); // as for placeFile
    QTest::addColumn<StorageStatus>("status");
    QTest::newRow("missing file") << QByteArray("-") << StorageStatus(StorageError::NotFound, ENOENT);
    QTest::newRow("a folder in its place")
        << QByteArray("dir") << StorageStatus(StorageError::CannotOpen, EISDIR);
    QTest::newRow("empty file") << QByteArray() << StorageStatus(StorageError::NoValue);
    QTest::newRow("no section") << QByteArray("Valore=612D\r\n") << StorageStatus(StorageError::NoValue);
    QTest::newRow("no key") << QByteArray("[Accesso]\r\nAltro=612D\r\n")
                            << StorageStatus(StorageError::NoValue);
    // A value made only of a blank reads as NoValue, even though the key is present.
    QTest::newRow("empty value") << QByteArray("[Accesso]\r\nValore= \r\n")
                                 << StorageStatus(StorageError::NoValue);
    // Digits that are not hex give BadValue, kept apart from a missing value.
    QTest::newRow("not hexadecimal") << QByteArray("[Accesso]\r\nValore=61XY\r\n")
                                     << StorageStatus(StorageError::BadValue);
    // "06" unscrambles to a single blank: a password nobody can type.
    QTest::newRow("only a blank") << QByteArray("[Accesso]\r\nValore=06\r\n")
                                  << StorageStatus(StorageError::BadValue);
}

void TestPassword::readTellsWhyThereIsNoPassword()
{
    QFETCH(QByteArray, content);
    QFETCH(StorageStatus, status);
    // The same fixed-name file that placeFile prepares is handed to Password::read for each row.
    const StorageResult<QString> stored = Password::read(placeFile(content));
    QCOMPARE(stored.status().toString(), status.toString());
}

void TestPassword::checkNewRefusesUntypeablePasswords_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("problem");
    // 255 characters is the longest accepted length; one more is TooLong.
    QTest::newRow("255 characters") << QString(255, u'a') << int(Password::NewPasswordProblem::None);
    QTest::newRow("256 characters") << QString(256, u'a') << int(Password::NewPasswordProblem::TooLong);
    // Length is counted after trimming. These are 259 characters as typed but 255 once the blanks
    // go, so the password is accepted.
    QTest::newRow("blanks around do not count")
        << (QStringLiteral("  ") + QString(255, u'a') + QStringLiteral("  "))
        << int(Password::NewPasswordProblem::None);
    // è fits in Latin-1 but € does not, and one such character is enough to refuse the whole
    // password.
    QTest::newRow("latin-1 accents") << QStringLiteral("caffè€")
                                     << int(Password::NewPasswordProblem::OutsideLatin1);
    QTest::newRow("accented latin-1 only")
        << QStringLiteral("perché") << int(Password::NewPasswordProblem::None);
    // ł lies outside Latin-1, while ó alone would be accepted.
    QTest::newRow("polish letter") << QStringLiteral("łódź")
                                   << int(Password::NewPasswordProblem::OutsideLatin1);
}

void TestPassword::checkNewRefusesUntypeablePasswords()
{
    QFETCH(QString, password);
    QFETCH(int, problem);
    // The enum is compared as int because the data column was declared as int.
    QCOMPARE(int(Password::checkNew(password)), problem);
}

QTEST_GUILESS_MAIN(TestPassword)
#include "tst_password.moc"
