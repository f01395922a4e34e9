#pragma once

#include "lists/listreport.h"

// A list report filled and laid out at once, as the list windows print it.
inline Report::PreparedReport prepareListReport(const QString &title, const Report::TextLines &lines,
                                                const QDate &printDate)
{
    ListReport report;
    report.fill(title, lines);
    return report.prepare(printDate);
}
