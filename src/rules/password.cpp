/*
 * Reads, checks and writes the scrambled access password through IniFile and Crypt. Typed
 * passwords pass through normalized before they are checked or scrambled, so the value write
 * stores and the value read returns compare in the same capitals, without blanks at the ends.
 */
#include "rules/password.h"

#include "base/crypt.h"
#include "base/environment.h"
#include "base/inifile.h"
#include "base/text.h"

namespace Password {

StorageResult<QString> read(const QString &passwordFile)
{
    const StorageResult<QString> value = IniFile::readValue(passwordFile, kSection, kKey);
    if (!value)
        return value; // logged by IniFile
    // An empty value would be a password nobody can type.
    if (Text::trimmed(value.value()).isEmpty())
        return logFailure("read password", passwordFile, StorageResult<QString>(StorageError::NoValue));
    // Unscramble gives nothing for a value it cannot read, and that becomes BadValue; so does a
    // value that unscrambles to blanks only.
    const std::optional<QString> plain = Crypt::Unscramble(value.value());
    if (!plain || Text::trimmed(*plain).isEmpty())
        return logFailure("read password", passwordFile, StorageResult<QString>(StorageError::BadValue));
    return Text::trimmed(*plain);
}

QString normalized(const QString &typed)
{
    return Text::trimmed(Text::upperAZ(typed));
}

NewPasswordProblem checkNew(const QString &typedNew)
{
    const QString password = normalized(typedNew);
    // Length and character codes are judged after normalizing, so blanks at the ends do not count
    // towards the 255.
    if (password.size() > 255)
        return NewPasswordProblem::TooLong;
    for (QChar c : password) {
        if (c.unicode() > 255)
            return NewPasswordProblem::OutsideLatin1;
    }
    return NewPasswordProblem::None;
}

StorageStatus write(const QString &passwordFile, const QString &typedNew)
{
    const QString scrambled = Text::trimmed(Crypt::Scramble(normalized(typedNew)));
    return IniFile::writeValue(passwordFile, kSection, kKey, scrambled);
}

QString missingFileText()
{
    return QStringLiteral(
               "Attenzione: il file della password (%1) manca o non è leggibile nella cartella del "
               "programma. Non è possibile accedere: ripristinare il file da una copia di sicurezza "
               "oppure reinstallare il programma.")
        .arg(Files::kPassword);
}

} // namespace Password
