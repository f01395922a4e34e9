#pragma once

#include "lists/reportpages.h"

#include <optional>

class QWidget;

// The report on the desktop: the printer dialog and the preview window.
namespace Report {

// Prints on the printer the user picks in the printer dialog (the default one preselected). False
// when the dialog was cancelled; nothing is printed then.
bool print(QWidget *parent, const PreparedReport &report);

struct PreviewOptions
{
    std::optional<double> zoom; // 1.0 is 100 %; none: the whole page in the window
};

// The preview window: the pages, with print, zoom, full screen and close; nothing in it can change
// the report.
void preview(QWidget *parent, const PreparedReport &report, const PreviewOptions &options = {});

} // namespace Report
