#include "app/environment.h"

#include "app/testing.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace {
std::optional<QString> &folderOverride()
{
    static std::optional<QString> value;
    return value;
}
std::optional<QDateTime> &fixedMoment()
{
    static std::optional<QDateTime> value;
    return value;
}
} // namespace

namespace ProgramFolder {

QString path()
{
    if (folderOverride())
        return *folderOverride();
    return QCoreApplication::applicationDirPath();
}

QString file(const QString &name)
{
    return QDir(path()).filePath(name);
}

void setOverride(const std::optional<QString> &folder)
{
    folderOverride() = folder;
}

} // namespace ProgramFolder

namespace Clock {

QDate today()
{
    return now().date();
}

QDateTime now()
{
    return fixedMoment() ? *fixedMoment() : QDateTime::currentDateTime();
}

void setFixed(const std::optional<QDateTime> &moment)
{
    fixedMoment() = moment;
}

} // namespace Clock

namespace Formats {

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QDate parseDate(const QString &text)
{
    if (text.size() != 10 || text.at(2) != u'/' || text.at(5) != u'/')
        return {};
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!text.at(i).isDigit() || text.at(i).unicode() > u'9')
            return {};
    }
    return QDate(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.left(2).toInt());
}

void install()
{
    // Qt has no process-wide short date format: the program formats dates itself (dateText), and the
    // Italian locale gives ',' as decimal separator to every number shown by Qt.
    QLocale locale(QLocale::Italian, QLocale::Italy);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(locale);
}

} // namespace Formats
