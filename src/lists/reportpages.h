#pragma once

#include "lists/reporttemplate.h"

#include <QDate>

#include <vector>

// A filled template laid out into pages. Each page holds copies of the template's objects placed on
// it: rectangles in units from the top-left corner of the printable area, the lines that fall on that
// page (already wrapped and with the date put in), and the line height they are drawn with. An object
// of a band split across pages appears once on each page it reaches.
namespace Report {

struct Page
{
    std::vector<Object> objects;

    // The piece of the named object on this page; nullptr when it has none here.
    const Object *find(const QString &objectName) const;
};

struct PreparedReport
{
    QString name;
    QPageLayout page;
    std::vector<Page> pages;
};

// Lays the template out as printed on the given day. Nothing of an earlier preparation is kept.
PreparedReport prepare(const Template &report, const QDate &printDate);

// Distance in units from one line of a text object to the next.
double lineSpacing(const Object &object);

} // namespace Report
