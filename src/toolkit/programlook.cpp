#include "toolkit/programlook.h"

#include "lists/look.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QProxyStyle>

namespace {

// Fusion, with the buttons of every box in one order (OK before Cancel, Yes before No) instead of the
// order the desktop prefers.
class ProgramStyle : public QProxyStyle
{
public:
    ProgramStyle()
        : QProxyStyle(QStringLiteral("Fusion"))
    {
        setObjectName(QStringLiteral("orvella"));
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonLayout)
            return QDialogButtonBox::WinLayout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void prepareProgramLook()
{
    QApplication::setDesktopSettingsAware(false);
}

void applyProgramLook()
{
    if (QApplication::style()->objectName() != QLatin1String("orvella"))
        QApplication::setStyle(new ProgramStyle);
    QApplication::setPalette(Look::palette());
    QApplication::setFont(Look::applicationFont());
}
