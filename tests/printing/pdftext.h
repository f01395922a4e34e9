#pragma once

#include <QString>
#include <QStringList>

// The text of each page of a PDF file, as poppler's pdftotext reads it with the layout kept (one text
// line per printed line). Empty, with the reason in error, when the file cannot be read.
QStringList pdfPageTexts(const QString &path, QString *error);
