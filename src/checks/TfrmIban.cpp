#include "checks/TfrmIban.h"

#include "app/text.h"
#include "checks/checkwindow.h"
#include "checks/iban.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {
const QString kWrongLength =
    QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
const QString kValid = QStringLiteral("L'IBAN digitato è VALIDO.");
const QString kWrong = QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!");
} // namespace

TfrmIban::TfrmIban(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmIban"), QStringLiteral(" Controllo IBAN"), QSize(608, 270), Fixed)
{
    txtIban = new CheckField(this, QStringLiteral("txtIban"), 27);
    const CheckWindowParts parts = buildCheckWindow(
        this,
        {QSize(577, 238), QSize(545, 85),
         QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."), QStringLiteral("IBAN")},
        txtIban);
    btnControlla = parts.btnControlla;
    btnChiudi = parts.btnChiudi;

    txtIban->installEventFilter(this);
    connect(txtIban, &QLineEdit::textEdited, this, &TfrmIban::txtIbanTyping);
    connect(btnControlla, &QPushButton::clicked, this, &TfrmIban::btnControllaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmIban::btnChiudiClick);
}

void TfrmIban::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    txtIban->setFocus();
}

bool TfrmIban::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtIban && event->type() == QEvent::KeyPress)
        return txtIbanKeyDown(static_cast<QKeyEvent *>(event));
    return ModalForm::eventFilter(watched, event);
}

void TfrmIban::txtIbanTyping()
{
    tidyTypedText(txtIban);
}

bool TfrmIban::txtIbanKeyDown(QKeyEvent *event)
{
    if (!isEnterKey(event))
        return false;
    btnControlla->setFocus();
    return true;
}

void TfrmIban::btnControllaClick()
{
    const QString iban = Text::trimmed(txtIban->text());
    if (iban.size() != 27) {
        Services::message(this, MsgKind::Warning, kWrongLength);
        txtIban->setFocus();
        return;
    }
    if (IsValidIban(iban))
        Services::message(this, MsgKind::Information, kValid);
    else
        Services::message(this, MsgKind::Warning, kWrong);
    close();
}

void TfrmIban::btnChiudiClick()
{
    close();
}
