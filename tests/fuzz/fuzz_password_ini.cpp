// The password file: the INI reader over any bytes, the unscrambling of any stored value, and writing a
// new password into whatever the file held, which must then read back.

#include "base/crypt.h"
#include "base/inifile.h"
#include "base/text.h"
#include "fuzztarget.h"
#include "rules/password.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QString &passwordPath()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/orvella-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/orvella-fuzz-XXXXXX"));
    static const QString path = dir.filePath(QStringLiteral("unins000.dll"));
    return path;
}

} // namespace

ORVELLA_FUZZ_TARGET(password_ini)
{
    const QByteArrayView input = Fuzz::bytes(data, size);
    const QString &path = passwordPath();
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(input.data(), input.size()) == input.size());
    }

    const StorageResult<QString> value = IniFile::readValue(path, Password::kSection, Password::kKey);
    const StorageResult<QString> stored = Password::read(path);
    FUZZ_CHECK(bool(stored) <= bool(value));
    if (value) {
        FUZZ_CHECK(value.value() == value.value().trimmed());
        const std::optional<QString> plain = Crypt::Unscramble(value.value());
        if (stored)
            FUZZ_CHECK(plain && stored.value() == Text::trimmed(*plain));
    }

    // Scrambling any Latin-1 text and unscrambling it gives the text back.
    const QString latin1 = QString::fromLatin1(input.data(), input.size());
    const std::optional<QString> back = Crypt::Unscramble(Crypt::Scramble(latin1));
    FUZZ_CHECK(back && *back == latin1);
    (void)Crypt::Unscramble(latin1);

    // A new password written into whatever the file held reads back as typed (in capitals, trimmed).
    const QString typed = latin1.left(40);
    if (Password::checkNew(typed) == Password::NewPasswordProblem::None &&
        !Password::normalized(typed).isEmpty()) {
        FUZZ_CHECK(Password::write(path, typed));
        const StorageResult<QString> again = Password::read(path);
        FUZZ_CHECK(again && again.value() == Password::normalized(typed));
    }
    return 0;
}
