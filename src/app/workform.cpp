#include "app/workform.h"

WorkForm::WorkForm(const QString &className, const QString &caption, QSize panelSize)
    : PermanentForm(className, caption, Work)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4682B4, "
                                 "stop:1 #FFFFFF); }")
                      .arg(className));
    m_panel = centredPanel(this, QStringLiteral("panContainer"), panelSize);
}
