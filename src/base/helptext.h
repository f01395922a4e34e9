#pragma once

#include <QString>

// The help texts of the windows are data: a text file each, built into the program as a resource
// (":/help/<name>.txt"), kept by the window folder that shows it. The first line is the title; after an
// empty line come the paragraphs, each separated from the next by an empty line (a paragraph may be
// wrapped over several lines).
struct HelpText
{
    QString title;
    // The paragraphs as the help window shows them: separated by an empty line, with Windows line ends,
    // as the texts are stored and printed.
    QString text;

    // The help text of a resource; a missing one is a fault of the build, and stops the program.
    static HelpText load(const QString &name);
    // The same from a help file's content.
    static HelpText parse(const QString &content);
};
