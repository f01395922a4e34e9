#pragma once

#include "storage/appointmentrecord.h"
#include "toolkit/forms.h"

class QPushButton;

// The two small windows of the appointment sheet, the print window and the preview window: a white
// panel with the sheet's pictures, "Annulla" and the button that prints or previews what the card
// showed when it opened the window. Either button closes the window.
class AppointmentSheetForm : public ModalForm
{
    Q_OBJECT
public:
    enum class Output { Print, Preview };

    // What the card shows, saved or not, as a record.
    void setCard(const AppointmentRecord &card) { m_card = card; }

protected:
    // The controls, reached from outside only by their names.
    QPushButton *btnAnnulla;
    QPushButton *btnStampa;

    AppointmentSheetForm(QWidget *parent, const QString &className, const QString &caption,
                         const QString &actionText, Output output);

private:
    void btnStampaClick();

    Output m_output;
    AppointmentRecord m_card;
};
