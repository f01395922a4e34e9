#pragma once

#include "lists/reportpages.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The printout of every list window, "Riepilogo dati": a title bar, the list's lines in the
// monospaced font the list shows them in, and the date of printing right after the last line. Each
// list window owns one and fills it afresh for every print.
class ListReport
{
public:
    // Height of one line of 8-point "Courier New", and the band's blank below the lines.
    static constexpr double kLineHeight = 12.822;
    static constexpr double kBlankBelowLines = 10;

    ListReport();

    // Puts the title and the lines (unchanged, blanks included) in, then the lines `after` them (the
    // interval summary's total), and sizes the lines and their band by the number of all of them.
    // Nothing of an earlier fill remains.
    void fill(const QString &title, const Report::TextLines &lines, const QStringList &after = {});

    const Report::Template &reportTemplate() const { return m_template; }

    // Lays the filled report out as printed on the given day.
    Report::PreparedReport prepare(const QDate &printDate) const;

private:
    Report::Template m_template;
};

// The template as designed, before any fill.
Report::Template listReportTemplate();
