#pragma once

#include <QString>

// What keeps a record from being saved: the field to correct and the message that tells the user so.
template <class Record> struct FieldProblem
{
    typename Record::Field field;
    QString message;
};
