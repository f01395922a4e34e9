#pragma once

#include "toolkit/forms.h"

// A maximised work window: its content in a centred panel, a status strip text. Closing it (its exit
// control or the close box) announces closed(); the program's wiring takes the user back to the
// launcher.
class WorkForm : public PermanentForm
{
    Q_OBJECT
public:
    WorkForm(const QString &className, const QString &caption, QSize panelSize);
    QWidget *panContainer() const { return m_panel; }

private:
    QWidget *m_panel;
};
