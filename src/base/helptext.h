#pragma once

#include <QString>
#include <QStringList>

namespace HelpText {

// A help text as the help window shows it: its paragraphs separated by an empty line (Windows line ends,
// as the texts are stored and printed).
inline QString join(const QStringList &paragraphs)
{
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

} // namespace HelpText
