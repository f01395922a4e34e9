#pragma once

#include <QString>

// A small INI reader and writer with the usual conventions: "[Section]" lines, "Key=Value" lines,
// names compared without regard to case, blanks around names and values ignored, ";" comments.
// Writing replaces the whole file atomically, so a failed write leaves the old file as it was.
namespace IniFile {

struct ReadResult
{
    bool ok = false; // false only when an existing file could not be read
    QString value;   // empty when the file, section or key is missing
};

ReadResult readValue(const QString &path, const QString &section, const QString &key);

// Sets the key, adding section and key when missing and keeping every other line as it was.
bool writeValue(const QString &path, const QString &section, const QString &key, const QString &value);

} // namespace IniFile
