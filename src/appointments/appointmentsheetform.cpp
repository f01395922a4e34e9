#include "appointments/appointmentsheetform.h"

#include "base/environment.h"
#include "lists/appointmentsheet.h"
#include "toolkit/controls.h"
#include "toolkit/reportoutput.h"
#include "toolkit/widgets.h"

#include <QLabel>
#include <QPushButton>

AppointmentSheetForm::AppointmentSheetForm(QWidget *parent, const QString &className, const QString &caption,
                                           const QString &actionText, Output output)
    : ModalForm(parent, className, caption, QSize(364, 287), Fixed)
    , m_output(output)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panSfondo"));
    panel->setGeometry(10, 10, 344, 221);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(Look::panel(QStringLiteral("panSfondo"), Qt::white, Look::kLightSteelBlue));

    auto *banner =
        new Picture(panel, QStringLiteral("imgTitolo"),
                    Artwork::band(QSize(324, 44), QStringLiteral("Scheda informativa appuntamento"),
                                  Look::kSteelBlue.lighter(140), Look::kSteelBlue, Qt::white, 11));
    banner->move(10, 10);
    auto *logo = new Picture(panel, QStringLiteral("imgLogo"), Artwork::logo(QSize(210, 80)));
    logo->move((344 - 210) / 2, 62);
    auto *note = new QLabel(output == Output::Print
                                ? QStringLiteral("Viene stampata la scheda così come appare nella schermata, "
                                                 "anche se non è ancora stata salvata.")
                                : QStringLiteral("Viene mostrata la scheda così come appare nella schermata, "
                                                 "anche se non è ancora stata salvata."),
                            panel);
    note->setObjectName(QStringLiteral("lblNota"));
    note->setFont(Look::noteFont());
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    note->setGeometry(14, 150, 316, 60);

    btnAnnulla =
        pushButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(10, 243, 126, 32));
    btnStampa =
        pushButton(this, QStringLiteral("btnStampa"), actionText, QRect(364 - 10 - 160, 243, 160, 32));
    setTabOrder(btnStampa, btnAnnulla);

    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnStampa, &QPushButton::clicked, this, &AppointmentSheetForm::btnStampaClick);
}

void AppointmentSheetForm::btnStampaClick()
{
    const Report::PreparedReport sheet = AppointmentSheet::prepared(m_card, Clock::now());
    if (m_output == Output::Print)
        Report::print(this, sheet); // a cancelled printer dialog prints nothing and says nothing
    else
        Report::preview(this, sheet);
    accept();
}
