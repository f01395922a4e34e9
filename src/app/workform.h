#pragma once

#include "app/forms.h"

// A maximised work window: its content in a centred panel, a status strip text, and closing (its exit
// control or the close box) returns to the launcher.
class WorkForm : public PermanentForm
{
    Q_OBJECT
public:
    WorkForm(const QString &className, const QString &caption, QSize panelSize);
    QWidget *panContainer() const { return m_panel; }

protected:
    void FormClose() override;

private:
    QWidget *m_panel;
};
