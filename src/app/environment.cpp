#include "app/environment.h"

#include "app/testing.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include <algorithm>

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

namespace {
bool allDigits(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Digits only, at most 4 of them (checked by the callers).
int digitsValue(QStringView text)
{
    int value = 0;
    for (QChar c : text)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}
} // namespace

std::optional<QDate> readDate(QStringView text)
{
    text = text.trimmed();
    if (text.size() == 10 && text[2] == u'/' && text[5] == u'/' && allDigits(text.left(2)) &&
        allDigits(text.mid(3, 2)) && allDigits(text.mid(6, 4))) {
        // The usual "dd/mm/yyyy", quickly.
        const QDate date(digitsValue(text.mid(6, 4)), digitsValue(text.mid(3, 2)), digitsValue(text.left(2)));
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    const qsizetype first = text.indexOf(u'/');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u'/', first + 1);
    if (second < 0)
        return std::nullopt;
    const QStringView day = text.left(first);
    const QStringView month = text.mid(first + 1, second - first - 1);
    const QStringView year = text.mid(second + 1);
    if (!allDigits(day) || !allDigits(month) || !allDigits(year) || day.size() > 2 || month.size() > 2 ||
        year.size() != 4)
        return std::nullopt;
    const QDate date(digitsValue(year), digitsValue(month), digitsValue(day));
    if (!date.isValid())
        return std::nullopt;
    return date;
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
