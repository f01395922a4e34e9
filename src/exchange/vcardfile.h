#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The syntax of vCard files (RFC 2426 for 3.0, RFC 6350 for 4.0, and the 2.1 of older phones): cards of
// property lines, folded, with parameters, escapes, and in 2.1 quoted-printable values in any character
// set. What the properties mean is ContactCards' business.
namespace VCardFile {

struct Property
{
    QString name;                              // in capitals, without its group
    QList<QPair<QString, QString>> parameters; // name in capitals (a bare 2.1 type is TYPE), value as given
    QString value; // the text, its character set and quoted-printable undone, its escapes not yet

    // Whether TYPE (or a bare 2.1 parameter) holds `type`, without regard to case.
    bool hasType(QStringView type) const;
    bool hasParameter(QStringView name) const;
};

struct Card
{
    QString version; // "2.1", "3.0", "4.0" or empty
    QList<Property> properties;

    QList<const Property *> all(QStringView name) const;
    const Property *first(QStringView name) const;
};

// Every card of the file, in order. False, with the reason, when it holds no card at all.
bool read(const QByteArray &bytes, QList<Card> *cards, QString *problem);

// A text value with its escapes undone (in 2.1 only "\;" is an escape).
QString unescaped(QStringView raw, bool version21 = false);
// The components of a structured value (N, ADR), each unescaped.
QStringList components(QStringView raw, bool version21 = false);

// A text escaped for a value: backslash, comma, semicolon and line breaks.
QString escaped(QStringView text);

// One property line, folded at 75 octets and ended by CRLF, appended to `out`.
void appendLine(QByteArray &out, const QByteArray &nameAndParameters, const QString &value);

} // namespace VCardFile
