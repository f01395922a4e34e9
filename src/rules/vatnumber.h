#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

// Italian VAT number (partita IVA): eleven digits, the 8th to 10th naming the issuing VAT office, the 11th
// a check digit over the first ten (odd positions as they are, even positions doubled and their digits
// added). False for any other length or for any character outside "0"-"9".
bool IsValidVatNumber(const QString &number);

struct VatOffice
{
    const char *code; // three digits
    const char *name; // UTF-8, completes "... dell'Ufficio IVA del Comune di <name>."
};

// Every office with an entry, in table order.
std::span<const VatOffice> VatOffices();

// The office named by a three-digit code; nothing for a code without entry.
std::optional<QString> VatOfficeName(QStringView code);
