/*
 * These functions fill a list report with a title, the shown lines and any trailing lines. They
 * prepare it dated today and send it to the printer dialog. The short form makes a local report
 * for the single print.
 */
#include "toolkit/printlistreport.h"

#include "base/environment.h"
#include "toolkit/reportoutput.h"

bool PrintListReport(QWidget *parent, ListReport &report, const QString &title,
                     const Report::TextLines &lines, const QStringList &after)
{
    report.fill(title, lines, after);
    return Report::print(parent, report.prepare(Clock::today()));
}

bool PrintListReport(QWidget *parent, const QString &title, const Report::TextLines &lines)
{
    ListReport report;
    return PrintListReport(parent, report, title, lines);
}
