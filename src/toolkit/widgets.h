#pragma once

#include "toolkit/artwork.h"
#include "toolkit/picturebutton.h"

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QString>

class QCalendarWidget;

// A picture that only shows: no clicks, no focus. What reacts is a PictureButton.
class Picture : public QLabel
{
    Q_OBJECT
public:
    explicit Picture(QWidget *parent, const QString &name, const QPixmap &pixmap = {});
};

// Gives a month calendar the program's look: the month and year in white on a steel-blue bar, between
// white arrows.
void styleCalendar(QCalendarWidget *calendar);
