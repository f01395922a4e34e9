#include "agenda/appointmentlines.h"

#include "app/text.h"

#include <algorithm>

namespace AppointmentLines {

using R = AppointmentRecord;

QString appointmentCode(const AppointmentRecord &record)
{
    const QString date = Text::trimmed(record.value(R::Data));
    const QString code = date.mid(6, 4) + date.mid(3, 2) + date.mid(0, 2) + Text::trimmed(record.value(R::Ore))
                         + Text::trimmed(record.value(R::Minuti));
    return Text::trimmed(code);
}

namespace {
bool allDigits(QStringView text)
{
    return !text.isEmpty()
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
} // namespace

std::optional<QDate> readDate(QStringView text)
{
    text = text.trimmed();
    const qsizetype first = text.indexOf(u'/');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u'/', first + 1);
    if (second < 0)
        return std::nullopt;
    const QStringView day = text.left(first);
    const QStringView month = text.mid(first + 1, second - first - 1);
    const QStringView year = text.mid(second + 1);
    if (!allDigits(day) || !allDigits(month) || !allDigits(year) || day.size() > 2 || month.size() > 2
        || year.size() != 4)
        return std::nullopt;
    const QDate date(year.toInt(), month.toInt(), day.toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<int> readWholeNumber(QStringView text)
{
    text = text.trimmed();
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<bool> isImminent(const AppointmentRecord &record, const QDate &today)
{
    const std::optional<QDate> date = readDate(record.view(R::Data));
    const std::optional<int> days = readWholeNumber(record.view(R::Avviso));
    if (!date || !days)
        return std::nullopt;
    return date->addDays(-*days) <= today && record.view(R::Ottemperata) == YesNo::No;
}

std::optional<bool> inStatus(Status status, const AppointmentRecord &record, const QDate &today)
{
    const QStringView done = record.view(R::Ottemperata);
    switch (status) {
    case Status::ToDo:
        return done == YesNo::No;
    case Status::Done:
        return done == YesNo::Yes;
    case Status::Overdue: {
        const std::optional<QDate> date = readDate(record.view(R::Data));
        if (!date)
            return std::nullopt;
        return *date < today && done == YesNo::No;
    }
    }
    return false;
}

QString agendaLine(const AppointmentRecord &record)
{
    return QStringLiteral("ID: ") + appointmentCode(record) + QStringLiteral("  Data: ")
           + Text::padCut(record.value(R::Data), 10) + QStringLiteral("  Ora: ") + Text::padCut(record.value(R::Ora), 5)
           + QStringLiteral("  ") + Text::padCut(record.value(R::Causale), 45) + QStringLiteral("  Contatto: ")
           + Text::padCut(record.value(R::Contatto), 30) + QStringLiteral(" Cel. ") + Text::trimmed(record.value(R::Cel));
}

QString summaryLine(const AppointmentRecord &record)
{
    return QStringLiteral("Data: ") + Text::padCut(record.value(R::Data), 10) + QStringLiteral("  Ora: ")
           + Text::padCut(record.value(R::Ora), 5) + QStringLiteral("  Causale: ")
           + Text::padCut(record.value(R::Causale), 54) + QStringLiteral("  Contatto: ")
           + Text::padCut(record.value(R::Contatto), 30) + QStringLiteral(" Cel. ") + Text::trimmed(record.value(R::Cel));
}

void sortLines(QStringList &lines)
{
    std::stable_sort(lines.begin(), lines.end(), Text::lessFoldingAZ);
}

} // namespace AppointmentLines
