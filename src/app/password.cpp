#include "app/password.h"

#include "app/crypt.h"
#include "app/inifile.h"
#include "app/text.h"

namespace Password {

Stored read(const QString &passwordFile)
{
    Stored stored;
    const IniFile::ReadResult value = IniFile::readValue(passwordFile, kSection, kKey);
    if (!value.ok)
        return stored;
    const std::optional<QString> plain = Crypt::Unscramble(value.value);
    if (!plain)
        return stored;
    stored.ok = true;
    stored.password = Text::trimmed(*plain);
    return stored;
}

QString normalized(const QString &typed)
{
    return Text::trimmed(Text::upperAZ(typed));
}

NewPasswordProblem checkNew(const QString &typedNew)
{
    const QString password = normalized(typedNew);
    if (password.size() > 255)
        return NewPasswordProblem::TooLong;
    for (QChar c : password) {
        if (c.unicode() > 255)
            return NewPasswordProblem::OutsideLatin1;
    }
    return NewPasswordProblem::None;
}

bool write(const QString &passwordFile, const QString &typedNew)
{
    const QString scrambled = Text::trimmed(Crypt::Scramble(normalized(typedNew)));
    return IniFile::writeValue(passwordFile, kSection, kKey, scrambled);
}

} // namespace Password
