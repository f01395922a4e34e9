#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Texts that come from another program, made into what a record field can hold: one line, the characters
// of the archives' code page, at most the field's capacity. Every change is told in words the report shows.
namespace FieldFit {

// `label` names the field for the user ("Causale"). Line breaks and tabs become blanks (a run of them one
// blank); a character the code page lacks becomes '?'; a longer text keeps its first `capacity` characters.
QString fit(QStringView text, int capacity, const QString &label, QStringList *changes);

// Whether the archives' code page holds every character of the text.
bool fitsCodePage(QStringView text);

} // namespace FieldFit
