#include "checks/TfrmIban.h"

namespace {
// Any character can be typed; blanks inside stay, and a label "IBAN" in the text is skipped by the check.
const CheckRule kRule{
    .className = QStringLiteral("TfrmIban"),
    .caption = QStringLiteral(" Controllo IBAN"),
    .client = QSize(608, 270),
    .panel = QSize(577, 238),
    .logo = QSize(545, 85),
    .title = QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."),
    .banner = QStringLiteral("IBAN"),
    .fieldName = QStringLiteral("txtIban"),
    .typingLimit = 27,
    .digitsOnly = false,
    .tidiesTyping = true,
    .verdict = ibanVerdict,
};
} // namespace

TfrmIban::TfrmIban(QWidget *parent)
    : CheckWindow(parent, kRule)
{}
