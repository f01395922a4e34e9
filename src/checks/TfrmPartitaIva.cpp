/*
 * Sets up the VAT number check window by giving CheckWindow a fixed rule: its sizes and texts, a
 * typing limit of 11, digit keys only, no tidying while typing, and vatNumberVerdict to judge the
 * number.
 */
#include "checks/TfrmPartitaIva.h"

namespace {
const CheckRule kRule{
    .className = QStringLiteral("TfrmPartitaIva"),
    .caption = QStringLiteral(" Controllo partita IVA"),
    .client = QSize(480, 254),
    .panel = QSize(453, 222),
    .logo = QSize(421, 73),
    .title = QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."),
    .banner = QStringLiteral("Partita IVA"),
    .fieldName = QStringLiteral("txtPartitaIva"),
    .typingLimit = 11,
    .digitsOnly = true,
    .tidiesTyping = false,
    .verdict = vatNumberVerdict,
};
} // namespace

TfrmPartitaIva::TfrmPartitaIva(QWidget *parent)
    : CheckWindow(parent, kRule)
{}
