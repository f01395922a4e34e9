#pragma once

#include "base/storageresult.h"
#include "lists/exportgrid.h"
#include "lists/packedrows.h"
#include "storage/appointmentrecord.h"

#include <QDate>
#include <QString>

#include <array>

// What the four appointment export grids show: every field of each appointment they select, and the
// appointment code by which three of them are sorted.
namespace AppointmentExport {

using R = AppointmentRecord;

// clang-format off
inline constexpr std::array<ExportColumn, 14> kColumns{{
    // header                 grid  document  field
    {u"Data appuntamento",    140,  180,      R::Data},
    {u"Ora",                  100,  150,      R::Ora},
    {u"Tipologia",            250,  250,      R::Tipologia},
    {u"Causale",              300,  400,      R::Causale},
    {u"Dettagli",             300,  400,      R::Dettagli},
    {u"Persona o Ditta",      250,  300,      R::Contatto},
    {u"Telefono",             150,  200,      R::Tel},
    {u"Cellulare",            150,  200,      R::Cel},
    {u"E-mail",               200,  250,      R::Email},
    {u"Luogo",                250,  300,      R::Luogo},
    {u"Importo",              180,  200,      R::Importo},
    {u"Impegno assolto",      150,  200,      R::Ottemperata},
    {u"Note",                 300,  400,      R::Note},
    {u"Codice univoco",       150,  150,      ExportGrid::kOwnCell},
}};
// clang-format on
inline constexpr int kCodeColumn = 13;

// The whole-archive grid: no code, and a narrower date column.
inline constexpr std::array<ExportColumn, 13> kArchiveColumns = [] {
    std::array<ExportColumn, 13> columns{};
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i] = kColumns[i];
    columns[0].gridWidth = 130;
    return columns;
}();

// The rows of the three sorted grids, numbered 1, 2, 3... in file order as they are selected, then put in
// order of their code (SortGridByCode): the appointments imminent today; those of one day (Data, trimmed,
// is the day written dd/mm/yyyy); those of one month (characters 4-5 of Data are its month, 7-10 its
// year), done or not. A record whose date or warning days cannot be read is not imminent, so it cannot
// hide the appointments after it. On a failure the rows read before it are kept, in file order.
StorageStatus collectImminent(const QDate &today, PackedRows *rows);
StorageStatus collectDay(const QDate &day, PackedRows *rows);
StorageStatus collectMonth(const QDate &month, PackedRows *rows);
// Every record, in file order, numbered by its place in the file; no code column.
StorageStatus collectArchive(PackedRows *rows);

// Puts the rows in order of their code (the last column), compared as the agenda's lines are: by
// character with A-Z folded; rows with equal codes keep their order. The row numbers move with their rows.
void sortByCode(PackedRows &rows);

} // namespace AppointmentExport
