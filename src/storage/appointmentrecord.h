/*
 * Fixes where each of the 16 text fields of a 1265-byte appointment record lies. FixedRecord
 * checks at compile time that they follow each other without a gap and end at Size.
 */
#pragma once

#include "storage/fixedrecord.h"

// One appointment of the agenda archive: 1265 bytes.
struct AppointmentLayout
{
    // clang-format off
    enum Field {
        // The enumerators index Fields, so their order must match its entries; the static_assert
        // checks only the count.
        Data, Ore, Minuti, Ora, Avviso, Tipologia, Causale, Dettagli,
        Contatto, Tel, Cel, Email, Luogo, Importo, Note, Ottemperata,
    };

    static constexpr int Size = 1265;

    // Each field takes one byte more than its capacity: Data at 0 with capacity 10 puts Ore at 11,
    // and Ottemperata at 1262 with capacity 2 ends at 1265.
    static constexpr std::array<FieldDef, 16> Fields{{
        {"Data", 0, 10},
        {"Ore", 11, 2},
        {"Minuti", 14, 2},
        {"Ora", 17, 5},
        {"Avviso", 23, 3},
        {"Tipologia", 27, 50},
        {"Causale", 78, 250},
        {"Dettagli", 329, 250},
        {"Contatto", 580, 50},
        {"Tel", 631, 30},
        {"Cel", 662, 30},
        {"Email", 693, 50},
        {"Luogo", 744, 250},
        {"Importo", 995, 15},
        {"Note", 1011, 250},
        {"Ottemperata", 1262, 2},
    }};
    // clang-format on
    static_assert(Fields.size() == Ottemperata + 1);
};

using AppointmentRecord = FixedRecord<AppointmentLayout>;
