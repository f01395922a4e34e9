#include "agenda/TfrmConfermati.h"

TfrmConfermati::TfrmConfermati(QWidget *parent)
    : StatusListForm(parent, QStringLiteral("TfrmConfermati"),
                     QStringLiteral(" Riepilogo impegni da assolvere"), AppointmentLines::Status::ToDo,
                     QStringLiteral("IMPEGNI DA ASSOLVERE"), QStringLiteral("Riepilogo impegni da assolvere"))
{}
