/*
 * Sets up the payment card check window by giving CheckWindow a fixed rule: its sizes and texts, a
 * typing limit of 30, digit keys only, tidying while typing, and paymentCardVerdict to judge the
 * number.
 */
#include "checks/TfrmCarta.h"

namespace {
const CheckRule kRule{
    .className = QStringLiteral("TfrmCarta"),
    .caption = QStringLiteral(" Controllo carta di credito"),
    .client = QSize(519, 254),
    .panel = QSize(490, 222),
    .logo = QSize(457, 73),
    .title = QStringLiteral("Immettere il numero di carta di credito e premere il pulsante di controllo."),
    .banner = QStringLiteral("Carta di credito"),
    .fieldName = QStringLiteral("txtNumero"),
    .typingLimit = 30,
    .digitsOnly = true,
    .tidiesTyping = true,
    .verdict = paymentCardVerdict,
};
} // namespace

TfrmCarta::TfrmCarta(QWidget *parent)
    : CheckWindow(parent, kRule)
{}
