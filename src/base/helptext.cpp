#include "base/helptext.h"

#include <QFile>
#include <QStringList>

HelpText HelpText::parse(const QString &content)
{
    QStringList lines = content.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    HelpText help;
    help.title = lines.value(0).trimmed();
    QStringList paragraphs;
    QString paragraph;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty()) {
            if (!paragraph.isEmpty())
                paragraphs << paragraph;
            paragraph.clear();
        } else {
            paragraph += paragraph.isEmpty() ? line : u' ' + line;
        }
    }
    if (!paragraph.isEmpty())
        paragraphs << paragraph;
    help.text = paragraphs.join(QStringLiteral("\r\n\r\n"));
    return help;
}

HelpText HelpText::load(const QString &name)
{
    QFile file(QStringLiteral(":/help/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("help text %s is not built into the program", qPrintable(name));
    return parse(QString::fromUtf8(file.readAll()));
}
