#pragma once

#include "linetexts.h"
#include "toolkit/listpanel.h"

#include <QStringList>
#include <QTest>

// The lines a list window shows, in its order.
inline QStringList listed(const LineList *list)
{
    return lineTexts(list->shownLines());
}

// A double click on a line as the desktop sends it: press and release, then the double click.
inline void doubleClickRow(LineList *list, int row)
{
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}
