/*
 * Builds display-only picture labels and gives month calendars white navigation arrows and the
 * program's calendar style sheet.
 */
#include "toolkit/widgets.h"

#include "toolkit/artwork.h"

#include <QCalendarWidget>
#include <QToolButton>

Picture::Picture(QWidget *parent, const QString &name, const QPixmap &pixmap)
    : QLabel(parent)
{
    setObjectName(name);
    // A null pixmap leaves the label empty at its default size.
    if (!pixmap.isNull()) {
        setPixmap(pixmap);
        resize(pixmap.size());
    }
}

void styleCalendar(QCalendarWidget *calendar)
{
    calendar->setStyleSheet(Look::calendar());
    const struct
    {
        const char *name;
        Qt::ArrowType direction;
    } arrows[] = {{"qt_calendar_prevmonth", Qt::LeftArrow}, {"qt_calendar_nextmonth", Qt::RightArrow}};
    for (const auto &a : arrows) {
        // The month buttons are found by Qt's internal object names; if one is not found, that
        // arrow keeps the style's own icon.
        if (auto *button = calendar->findChild<QToolButton *>(QLatin1String(a.name))) {
            button->setIcon(QIcon(Artwork::arrow(QSize(16, 16), a.direction, Qt::white)));
            button->setIconSize(QSize(16, 16));
        }
    }
}
