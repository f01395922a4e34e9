#include "checks/TfrmCarta.h"

#include "app/text.h"
#include "checks/checkwindow.h"
#include "checks/paymentcard.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {
const QString kEmpty = QStringLiteral(
    "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");
const QString kWrong = QStringLiteral("Attenzione: il numero digitato risulta ERRATO!\r\n\r\nNon è quindi "
                                      "possibile fornire informazioni relative "
                                      "al tipo di carta di credito.");

QString validText(const QString &number)
{
    return QStringLiteral("Il numero di carta di credito %1 risulta valido.").arg(number);
}
} // namespace

TfrmCarta::TfrmCarta(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmCarta"), QStringLiteral(" Controllo carta di credito"),
                QSize(519, 254), Fixed)
{
    txtNumero = new CheckField(this, QStringLiteral("txtNumero"), 30);
    const CheckWindowParts parts = buildCheckWindow(
        this,
        {QSize(490, 222), QSize(457, 73),
         QStringLiteral("Immettere il numero di carta di credito e premere il pulsante di controllo."),
         QStringLiteral("Carta di credito")},
        txtNumero);
    btnControlla = parts.btnControlla;
    btnChiudi = parts.btnChiudi;

    txtNumero->installEventFilter(this);
    connect(txtNumero, &QLineEdit::textEdited, this, &TfrmCarta::txtNumeroTyping);
    connect(btnControlla, &QPushButton::clicked, this, &TfrmCarta::btnControllaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmCarta::btnChiudiClick);
}

void TfrmCarta::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    txtNumero->setFocus();
}

bool TfrmCarta::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtNumero && event->type() == QEvent::KeyPress)
        return txtNumeroKeyDown(static_cast<QKeyEvent *>(event));
    return ModalForm::eventFilter(watched, event);
}

bool TfrmCarta::txtNumeroKeyDown(QKeyEvent *event)
{
    if (isEnterKey(event)) {
        btnControlla->setFocus();
        return true;
    }
    return !digitKeyPasses(event);
}

void TfrmCarta::txtNumeroTyping()
{
    tidyTypedText(txtNumero);
}

void TfrmCarta::btnControllaClick()
{
    // The number as the user sees it: echoed in the verdict, and its first two characters tell the
    // issuers of the 3 family apart.
    const QString number = Text::trimmed(txtNumero->text());
    if (number.isEmpty()) {
        Services::message(this, MsgKind::Warning, kEmpty);
        txtNumero->setFocus();
        return;
    }
    const int issuerCode = CardIssuerCode(number);
    if (issuerCode >= 1 && issuerCode <= 4) {
        const std::optional<QString> issuer = CardIssuerName(issuerCode, number);
        const QString type =
            issuer ? QStringLiteral("La carta di credito è del tipo %1.").arg(*issuer)
                   : QStringLiteral("Non è tuttavia possibile determinare il tipo di carta di credito.");
        Services::message(this, MsgKind::Information, validText(number) + QStringLiteral("\r\n\r\n") + type);
    } else {
        Services::message(this, MsgKind::Warning, kWrong);
    }
    close();
}

void TfrmCarta::btnChiudiClick()
{
    close();
}
