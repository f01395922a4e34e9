#pragma once

#include "base/storageresult.h"

#include <QString>

// The access password, kept scrambled in section "Accesso", key "Valore" of the password file in the
// program folder. Passwords are compared in capitals (letters a-z only) and without blanks at the ends.
namespace Password {

inline const QString kSection = QStringLiteral("Accesso");
inline const QString kKey = QStringLiteral("Valore");
inline const QString kInitial = QStringLiteral("girasolemarino");

// The stored password, unscrambled and trimmed. Any failure means nobody can log in until the file is
// restored: NotFound (no file), CannotOpen or IoError (it cannot be read), NoValue (no section, no key, or
// an empty value), BadValue (a value that is not hexadecimal or holds only blanks).
StorageResult<QString> read(const QString &passwordFile);

// What a typed password is compared as.
QString normalized(const QString &typed);

enum class NewPasswordProblem { None, TooLong, OutsideLatin1 };
// A stored password can only hold 1..255 characters with codes 1..255; anything else could never be
// typed again after it was saved.
NewPasswordProblem checkNew(const QString &typedNew);

StorageStatus write(const QString &passwordFile, const QString &typedNew);

// What the password windows say when the password file is missing, empty, without the password or cannot
// be read: nobody can log in until it is restored, and the program never makes a new one by itself. (A
// stored value that is not hexadecimal gets the windows' own reading-error message.)
QString missingFileText();

} // namespace Password
