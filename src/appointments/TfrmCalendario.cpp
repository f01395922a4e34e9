#include "appointments/TfrmCalendario.h"

#include "base/environment.h"
#include "toolkit/widgets.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmCalendario::TfrmCalendario(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmCalendario"), QStringLiteral(" Importazione data"),
                QSize(253, 294))
{
    lblCampo001 = new QLabel(QStringLiteral("Importare una data:"), this);
    lblCampo001->setObjectName(QStringLiteral("lblCampo001"));
    lblCampo001->setFont(Look::boldCaptionFont());
    lblCampo001->setGeometry(10, 8, 233, 20);

    auto *white = new QWidget(this);
    white->setGeometry(6, 32, 241, 210);
    white->setStyleSheet(Look::background(Qt::white));
    calAppuntamenti = new QCalendarWidget(white);
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    calAppuntamenti->setGeometry(0, 0, 241, 210);
    calAppuntamenti->setGridVisible(true);
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    calAppuntamenti->setSelectedDate(Clock::today());
    styleCalendar(calAppuntamenti);

    btnImportaData = new QPushButton(QStringLiteral("Importa"), this);
    btnImportaData->setObjectName(QStringLiteral("btnImportaData"));
    btnImportaData->setGeometry(134, 252, 110, 32);
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setGeometry(10, 252, 110, 32);
    for (QPushButton *b : {btnImportaData, btnAnnulla})
        b->setAutoDefault(true);
    setTabOrder(calAppuntamenti, btnImportaData);
    setTabOrder(btnImportaData, btnAnnulla);

    connect(btnImportaData, &QPushButton::clicked, this, &TfrmCalendario::btnImportaDataClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmCalendario::btnImportaDataClick()
{
    // Only the appointment card's date field takes a date from here; opened by anyone else the window
    // stays open and hands nothing back.
    if (memory() != tagText(Tag::Data))
        return;
    m_chosen = calAppuntamenti->selectedDate();
    accept();
}
