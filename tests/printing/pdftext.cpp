#include "pdftext.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

// The standard output of a poppler tool run on `path`; empty, with the reason in error, on a failure.
QString runTool(const QString &tool, QStringList arguments, const QString &path, QString *error)
{
    if (!QFileInfo::exists(path)) {
        *error = QStringLiteral("no PDF was written at %1").arg(path);
        return {};
    }
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForStarted()) {
        *error = QStringLiteral("%1 cannot be run: install the Debian package poppler-utils").arg(tool);
        return {};
    }
    process.waitForFinished();
    // Poppler mends a damaged file as it reads it and says so on its standard error: a file that needs
    // mending is a failure too.
    const QString complaints = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !complaints.isEmpty()) {
        *error = QStringLiteral("%1 could not read %2 cleanly: %3").arg(tool, path, complaints);
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString unescaped(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

} // namespace

QStringList pdfPageTexts(const QString &path, QString *error)
{
    const QString text = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                  path, QStringLiteral("-")},
                                 path, error);
    if (!error->isEmpty())
        return {};
    // pdftotext ends every page with a form feed.
    QStringList pages = text.split(QLatin1Char('\f'));
    pages.removeLast();
    return pages;
}

std::vector<PdfWord> pdfWords(const QString &path, QString *error)
{
    const QString html = runTool(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")},
        path, error);
    std::vector<PdfWord> words;
    int page = -1;
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                                        "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">(.*)</word>"));
    constexpr double mmPerPoint = 25.4 / 72;
    for (const QString &line : html.split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1String("<page ")))
            ++page;
        const QRegularExpressionMatch m = word.match(line);
        if (!m.hasMatch())
            continue;
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        words.push_back(
            {page, unescaped(m.captured(5)), QRectF(box.topLeft() * mmPerPoint, box.size() * mmPerPoint)});
    }
    return words;
}

QMap<QString, QString> pdfInfo(const QString &path, QString *error)
{
    const QString text = runTool(QStringLiteral("pdfinfo"),
                                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path}, path, error);
    QMap<QString, QString> info;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            info.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return info;
}
