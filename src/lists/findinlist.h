#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

// The Trova button of every list window: finds the next line holding the typed words, A-Z folded.
// Pressing it again with the same words goes on from the selected line, wrapping at the end; new words
// start again from the first line.
namespace FindInList {

struct Result
{
    enum Kind { EmptyList, Found, NotFound } kind = NotFound;
    int selected = -1; // the selection afterwards
};

inline const QString kEmptyListMessage =
    QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

// `selected` is the selected line or -1; `lastSearch` is the window's memory of the previous words.
// Reads the lines in place: a list of a big archive is searched without a string per line.
Result find(std::span<const QStringView> lines, int selected, const QString &typed, QString &lastSearch);

} // namespace FindInList
