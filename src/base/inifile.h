#pragma once

#include "base/storageresult.h"

#include <QString>

// A small INI reader and writer with the usual conventions: "[Section]" lines, "Key=Value" lines,
// names compared without regard to case, blanks around names and values ignored, ";" comments.
// Writing replaces the whole file atomically, so a failed write leaves the old file as it was.
namespace IniFile {

// The key's value (possibly empty). NotFound when there is no file, NoValue when the section or the key is
// missing; CannotOpen, IoError or BadValue (not a text of INI size) when the file cannot be read.
StorageResult<QString> readValue(const QString &path, const QString &section, const QString &key);

// Sets the key, creating the file, the section and the key when missing and keeping every other line as it
// was.
StorageStatus writeValue(const QString &path, const QString &section, const QString &key,
                         const QString &value);

} // namespace IniFile
