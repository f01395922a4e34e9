#include "checks/TfrmCodFisc.h"

#include "app/text.h"
#include "checks/checkwindow.h"
#include "checks/fiscalcode.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {
const QString kWrongLength =
    QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString kValid = QStringLiteral("Il codice fiscale digitato è VALIDO.");
const QString kWrong = QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");
} // namespace

TfrmCodFisc::TfrmCodFisc(QWidget *parent)
    : ModalForm(parent, QStringLiteral("TfrmCodFisc"), QStringLiteral(" Controllo codice fiscale"),
                QSize(478, 254), Fixed)
{
    txtCodFisc = new CheckField(this, QStringLiteral("txtCodFisc"), 16);
    const CheckWindowParts parts =
        buildCheckWindow(this,
                         {QSize(453, 222), QSize(421, 73),
                          QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."),
                          QStringLiteral("Codice fiscale")},
                         txtCodFisc);
    btnControlla = parts.btnControlla;
    btnChiudi = parts.btnChiudi;

    txtCodFisc->installEventFilter(this);
    connect(txtCodFisc, &QLineEdit::textEdited, this, &TfrmCodFisc::txtCodFiscTyping);
    connect(btnControlla, &QPushButton::clicked, this, &TfrmCodFisc::btnControllaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmCodFisc::btnChiudiClick);
}

void TfrmCodFisc::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    txtCodFisc->setFocus();
}

bool TfrmCodFisc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtCodFisc && event->type() == QEvent::KeyPress)
        return txtCodFiscKeyDown(static_cast<QKeyEvent *>(event));
    return ModalForm::eventFilter(watched, event);
}

void TfrmCodFisc::txtCodFiscTyping()
{
    tidyTypedText(txtCodFisc);
}

bool TfrmCodFisc::txtCodFiscKeyDown(QKeyEvent *event)
{
    if (!isEnterKey(event))
        return false;
    btnControlla->setFocus();
    return true;
}

void TfrmCodFisc::btnControllaClick()
{
    // Text from the opener is checked as it stands, only upper-cased.
    const QString code = Text::upperAZ(txtCodFisc->text());
    if (code.size() != 16) {
        Services::message(this, MsgKind::Warning, kWrongLength);
        txtCodFisc->setFocus();
        return;
    }
    if (IsValidFiscalCode(code))
        Services::message(this, MsgKind::Information, kValid);
    else
        Services::message(this, MsgKind::Warning, kWrong);
    close();
}

void TfrmCodFisc::btnChiudiClick()
{
    close();
}
