#pragma once

#include <QString>
#include <QStringList>

// One record of a file being imported: made into what the archive holds, each field fitted and tidied by
// the rules of the cards, every simplification told in `changes`; `refusal` says why it cannot become a
// record at all. Reading a file fills the first four; looking at the archive the last two.
template <class Record> struct Imported
{
    Record record;
    QStringList changes;
    QString refusal;        // empty when it can be imported
    QString summary;        // what it is, in a few words, for the lists that show it
    bool duplicate = false; // the archive (or an earlier record of the file) already holds it
    bool chosen = false;    // to be written: importable, and not a duplicate unless the user says so
};
