#include "pdftext.h"

#include <QFileInfo>
#include <QProcess>

QStringList pdfPageTexts(const QString &path, QString *error)
{
    if (!QFileInfo::exists(path)) {
        *error = QStringLiteral("no PDF was written at %1").arg(path);
        return {};
    }
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                             QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!tool.waitForStarted()) {
        *error = QStringLiteral("pdftotext cannot be run: install the Debian package poppler-utils");
        return {};
    }
    tool.waitForFinished();
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        *error = QStringLiteral("pdftotext could not read %1: %2")
                     .arg(path, QString::fromUtf8(tool.readAllStandardError()));
        return {};
    }
    // pdftotext ends every page with a form feed.
    QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\f'));
    pages.removeLast();
    return pages;
}
