#pragma once

#include "toolkit/forms.h"

#include <QDate>

class QCalendarWidget;
class QPushButton;

// The date picker of the appointment card: the date cannot be typed, only chosen here.
class TfrmCalendario : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmCalendario(QWidget *parent = nullptr);

    // The date the user imported; valid once the window was accepted.
    QDate chosenDate() const { return m_chosen; }

private:
    // The controls, reached from outside only by their names.
    QLabel *lblCampo001;
    QCalendarWidget *calAppuntamenti;
    QPushButton *btnImportaData;
    QPushButton *btnAnnulla;

    void btnImportaDataClick();

    QDate m_chosen;
};
