#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

// What the user asks an interval summary for, and the checks of the request window: a year, a start and
// an end day and month of that year, and optionally words of a contact and of a reason.
struct SummaryRequest
{
    QString contact; // as typed; blank means every contact
    QString reason;  // as typed; blank means every reason
    QDate start;     // both ends belong to the interval
    QDate end;
};

namespace SummaryRequestCheck {

// The month items of the drop-down lists, and the number each stands for.
struct Month
{
    const char *item;
    int number;
};
inline constexpr std::array<Month, 12> kMonths{{{"Gennaio", 1},
                                                {"Febbraio", 2},
                                                {"Marzo", 3},
                                                {"Aprile", 4},
                                                {"Maggio", 5},
                                                {"Giugno", 6},
                                                {"Luglio", 7},
                                                {"Agosto", 8},
                                                {"Settembre", 9},
                                                {"Ottobre", 10},
                                                {"Novembre", 11},
                                                {"Dicembre", 12}}};

// "01" to "31" and "Gennaio" to "Dicembre", as the lists offer them.
QStringList dayItems();
QStringList monthItems();
// Whether a text is one of the day items (blanks around allowed), or names a month (case and blanks
// around do not matter).
bool isDayItem(const QString &text);
bool isMonthItem(const QString &text);

// The fields of the request window as typed.
struct Typed
{
    QString year;
    QString startDay, startMonth;
    QString endDay, endMonth;
};

// What the request window does with a request: go on, or show a box and put the focus on a field.
struct Verdict
{
    enum Problem {
        None,
        Year,       // not four characters
        StartDay,   // empty
        StartMonth, // empty
        EndDay,     // empty
        EndMonth,   // empty
        StartDate,  // no such date
        EndDate,    // no such date
        EndBeforeStart,
    } problem = None;
    bool warning = false; // a warning box; otherwise a plain one
    QString message;
    // The dates as built so far, "dd/mm/yyyy" (empty when not built yet or the month was not named).
    QString startText, endText;
    QDate start, end; // valid when there is no problem
};

// The checks in the order the user meets them: the year, the four fields, the start date, the end date,
// and an end before the start. The same day at both ends is an interval.
Verdict check(const Typed &typed);

} // namespace SummaryRequestCheck
