#include "base/environment.h"

#include "base/testing.h"
#include "base/text.h"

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

QString longTimeText(const QTime &time, const QLocale &locale)
{
    // Drop the zone fields ("t", "tt", ...) and the blanks around them; quoted text stays as it is.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            kept += c;
    }
    return locale.toString(time, kept.simplified());
}

std::optional<QDate> readDate(QStringView text)
{
    text = text.trimmed();
    if (text.size() == 10 && text[2] == u'/' && text[5] == u'/' && Text::isAsciiDigits(text.left(2)) &&
        Text::isAsciiDigits(text.mid(3, 2)) && Text::isAsciiDigits(text.mid(6, 4))) {
        // The usual "dd/mm/yyyy", quickly.
        const QDate date(Text::asciiDigitsValue(text.mid(6, 4)), Text::asciiDigitsValue(text.mid(3, 2)),
                         Text::asciiDigitsValue(text.left(2)));
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    const qsizetype first = text.indexOf(u'/');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u'/', first + 1);
    if (second < 0)
        return std::nullopt;
    const QStringView day = text.left(first);
    const QStringView month = text.mid(first + 1, second - first - 1);
    const QStringView year = text.mid(second + 1);
    if (!Text::isAsciiDigits(day) || !Text::isAsciiDigits(month) || !Text::isAsciiDigits(year) ||
        day.size() > 2 || month.size() > 2 || year.size() != 4)
        return std::nullopt;
    const QDate date(Text::asciiDigitsValue(year), Text::asciiDigitsValue(month),
                     Text::asciiDigitsValue(day));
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
