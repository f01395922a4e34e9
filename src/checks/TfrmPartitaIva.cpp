#include "checks/TfrmPartitaIva.h"

#include "app/text.h"
#include "checks/checkwindow.h"
#include "checks/vatnumber.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {
const QString kWrongLength =
    QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
const QString kValid = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.");
const QString kIssuedBy = QStringLiteral("\r\n\r\nE' stato rilasciato dall'Ufficio IVA del Comune di ");
const QString kWrong = QStringLiteral(
    "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire "
    "informazioni relative all'Ufficio IVA che lo ha rilasciato.");
} // namespace

TfrmPartitaIva::TfrmPartitaIva(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmPartitaIva"), QStringLiteral(" Controllo partita IVA"),
                QSize(480, 254), Fixed)
{
    txtPartitaIva = new CheckField(this, QStringLiteral("txtPartitaIva"), 11);
    const CheckWindowParts parts = buildCheckWindow(
        this,
        {QSize(453, 222), QSize(421, 73),
         QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."),
         QStringLiteral("Partita IVA")},
        txtPartitaIva);
    btnControlla = parts.btnControlla;
    btnChiudi = parts.btnChiudi;

    txtPartitaIva->installEventFilter(this);
    connect(btnControlla, &QPushButton::clicked, this, &TfrmPartitaIva::btnControllaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmPartitaIva::btnChiudiClick);
}

void TfrmPartitaIva::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    txtPartitaIva->setFocus();
}

bool TfrmPartitaIva::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtPartitaIva && event->type() == QEvent::KeyPress)
        return txtPartitaIvaKeyDown(static_cast<QKeyEvent *>(event));
    return ModalForm::eventFilter(watched, event);
}

bool TfrmPartitaIva::txtPartitaIvaKeyDown(QKeyEvent *event)
{
    if (isEnterKey(event)) {
        btnControlla->setFocus();
        return true;
    }
    return !digitKeyPasses(event);
}

void TfrmPartitaIva::btnControllaClick()
{
    const QString number = Text::upperAZ(txtPartitaIva->text());
    if (number.size() != 11) {
        Services::message(this, MsgKind::Warning, kWrongLength);
        txtPartitaIva->setFocus();
        return;
    }
    if (IsValidVatNumber(number)) {
        // A code without an office entry still makes a valid number; the office is then not named.
        const std::optional<QString> office = VatOfficeName(QStringView(number).mid(7, 3));
        Services::message(this, MsgKind::Information, office ? kValid + kIssuedBy + *office + u'.' : kValid);
    } else {
        Services::message(this, MsgKind::Warning, kWrong);
    }
    close();
}

void TfrmPartitaIva::btnChiudiClick()
{
    close();
}
