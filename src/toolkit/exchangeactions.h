#pragma once

#include "exchange/exchange.h"

#include <QDate>

class QWidget;

// The calendar and address-book commands of the export windows: the file dialog, the work under the busy
// cursor, the look over an import, and the boxes that tell how it went.
namespace ExchangeActions {

void exportCalendar(QWidget *window, Exchange::Selection selection, const QDate &day);
void importCalendar(QWidget *window);
void exportAddressBook(QWidget *window);
void importAddressBook(QWidget *window);

} // namespace ExchangeActions
