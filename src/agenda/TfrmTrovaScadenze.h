#pragma once

#include "agenda/statuslistform.h"
#include "app/forms.h"

class ListPanel;
class QLineEdit;
class QPushButton;
class QFrame;

// The appointment search: words in up to ten fields at once, then a result list like the status lists.
class TfrmTrovaScadenze : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmTrovaScadenze(QWidget *parent = nullptr);

    QWidget *panAvvio;
    QLineEdit *txtData, *txtOra, *txtTipologia, *txtCausale, *txtDettagli, *txtContatto, *txtTel, *txtCel,
        *txtLuogo, *txtNote;
    QPushButton *btnCerca;
    QPushButton *btnAnnulla;
    QLabel *lblAttendere;
    QLabel *lblConta;
    ListPanel *panContainer;
    QLabel *lblTrovate;

    // The appointment the user double-clicked, handed back once the window is accepted.
    const std::optional<FoundAppointment> &found() const { return m_found; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnCercaClick();
    void lstRecordsDblClick();

    QList<QLineEdit *> m_ring;
    QHash<QLineEdit *, QFrame *> m_highlights;
    std::optional<FoundAppointment> m_found;
};
