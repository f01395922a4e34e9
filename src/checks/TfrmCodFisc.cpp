#include "checks/TfrmCodFisc.h"

namespace {
// Any character can be typed: what is not a letter or a digit makes the code wrong.
const CheckRule kRule{
    .className = QStringLiteral("TfrmCodFisc"),
    .caption = QStringLiteral(" Controllo codice fiscale"),
    .client = QSize(478, 254),
    .panel = QSize(453, 222),
    .logo = QSize(421, 73),
    .title = QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."),
    .banner = QStringLiteral("Codice fiscale"),
    .fieldName = QStringLiteral("txtCodFisc"),
    .typingLimit = 16,
    .digitsOnly = false,
    .tidiesTyping = true,
    .verdict = fiscalCodeVerdict,
};
} // namespace

TfrmCodFisc::TfrmCodFisc(QWidget *parent)
    : CheckWindow(parent, kRule)
{}
