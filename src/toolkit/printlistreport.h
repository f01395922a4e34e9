#pragma once

#include "lists/listreport.h"

#include <QString>
#include <QStringList>

class QWidget;

// What the print button of every list window does: fills the window's list report with its title and
// the lines its list shows (shared with the list, not copied), and any lines printed after them,
// prepares it afresh and prints it on the printer the user picks. False when the printer dialog was
// cancelled: nothing is printed then, and nothing is said.
bool PrintListReport(QWidget *parent, ListReport &report, const QString &title,
                     const Report::TextLines &lines, const QStringList &after = {});

// The same with a report made for this print only.
bool PrintListReport(QWidget *parent, const QString &title, const Report::TextLines &lines);
