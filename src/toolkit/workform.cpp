/*
 * Sets up a work window: a style-sheet background chosen by class name, and a centred panel named
 * panContainer of the given size.
 */
#include "toolkit/workform.h"

#include "lists/look.h"
WorkForm::WorkForm(const QString &className, const QString &caption, QSize panelSize)
    : PermanentForm(className, caption, Work)
{
    // Without this attribute a plain widget would not paint the style sheet's background.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Look::workBackground(className));
    m_panel = centredPanel(this, QStringLiteral("panContainer"), panelSize);
}
