/*
 * Checks the fields of the interval summary request window and builds the dates they name. check
 * runs its tests in a fixed order and returns at the first failure, setting the problem, the
 * warning flag and the message through one helper. Each date is first built as "dd/mm/yyyy" text
 * by dateText and then read back with Formats::readDate, so the text quoted in a message is the
 * very text that was checked. The list helpers give the drop-down items, and the item tests match
 * typed text against the same items.
 */
#include "lists/summaryrequest.h"

#include "base/environment.h"
#include "base/text.h"

namespace SummaryRequestCheck {

namespace {

// The number of the month a text names (case and blanks around do not matter); 0 for none.
int monthNumber(const QString &text)
{
    // Both sides are lowered the same way, so " MARZO " and "marzo" both give 3.
    const QString name = Text::lowerAZ(Text::trimmed(text));
    for (const Month &m : kMonths) {
        if (name == Text::lowerAZ(QLatin1String(m.item)))
            return m.number;
    }
    return 0;
}

// The date a day, a month name and a year stand for, as the window shows it: empty when the month is
// not named.
QString dateText(const QString &day, const QString &month, const QString &year)
{
    const int number = monthNumber(month);
    if (number == 0)
        return QString();
    // Only the month is padded: day " 5", "Marzo" and "2024" give "5/03/2024".
    return Text::trimmed(day) + QStringLiteral("/%1/").arg(number, 2, 10, QLatin1Char('0')) + year;
}

// Added after the first sentence of a date message; the line breaks set the advice apart in the
// box.
const QString kValidDate =
    QStringLiteral("\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare una data valida.");

} // namespace

QStringList dayItems()
{
    QStringList items;
    for (int day = 1; day <= 31; ++day)
        items << QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
    return items;
}

QStringList monthItems()
{
    QStringList items;
    for (const Month &m : kMonths)
        items << QLatin1String(m.item);
    return items;
}

bool isDayItem(const QString &text)
{
    // Built once, on the first call; the trimmed text must equal an item, so "05" is a day item
    // but "5" is not.
    static const QStringList days = dayItems();
    return days.contains(Text::trimmed(text));
}

bool isMonthItem(const QString &text)
{
    return monthNumber(text) != 0;
}

Verdict check(const Typed &typed)
{
    Verdict verdict;
    auto fail = [&](Verdict::Problem problem, bool warning, const QString &message) {
        verdict.problem = problem;
        verdict.warning = warning;
        verdict.message = message;
        return verdict;
    };
    // The length is taken before trimming, so " 2024" fails here even though the year is trimmed
    // further down.
    if (typed.year.size() != 4)
        return fail(Verdict::Year, true,
                    QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
    // Checked in this order, so the first empty field is the one reported and focused.
    const struct
    {
        const QString &text;
        Verdict::Problem problem;
        const char *what;
    } required[] = {
        {typed.startDay, Verdict::StartDay, "il giorno di inizio"},
        {typed.startMonth, Verdict::StartMonth, "il mese di inizio"},
        {typed.endDay, Verdict::EndDay, "il giorno di fine"},
        {typed.endMonth, Verdict::EndMonth, "il mese di fine"},
    };
    for (const auto &r : required) {
        if (Text::trimmed(r.text).isEmpty())
            return fail(
                r.problem, true,
                QStringLiteral("Attenzione: indicare %1 intervallo selezionandolo dall'elenco a cascata.")
                    .arg(QLatin1String(r.what)));
    }

    const QString year = Text::trimmed(typed.year);
    // The text goes into the verdict before it is read, so a failed date still reaches the caller
    // as it was built.
    verdict.startText = dateText(typed.startDay, typed.startMonth, year);
    const std::optional<QDate> start = Formats::readDate(verdict.startText);
    if (!start)
        return fail(Verdict::StartDate, false,
                    QStringLiteral("Attenzione: la data ") + verdict.startText +
                        QStringLiteral(" di inizio intervallo non esiste.") + kValidDate);
    verdict.endText = dateText(typed.endDay, typed.endMonth, year);
    const std::optional<QDate> end = Formats::readDate(verdict.endText);
    if (!end)
        return fail(Verdict::EndDate, false,
                    QStringLiteral("Attenzione: la data ") + verdict.endText +
                        QStringLiteral(" di fine intervallo non esiste.") + kValidDate);
    if (*start > *end)
        return fail(Verdict::EndBeforeStart, false,
                    QStringLiteral("Attenzione: la data di fine intervallo (") + verdict.endText +
                        QStringLiteral(") non può essere anteriore a quella di inizio intervallo (") +
                        verdict.startText +
                        QStringLiteral(").\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare "
                                       "un intervallo di tempo valido."));
    // The dates are set only here, so they stay invalid on every failure.
    verdict.start = *start;
    verdict.end = *end;
    return verdict;
}

} // namespace SummaryRequestCheck
