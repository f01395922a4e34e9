#pragma once

#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

// The text of each page of a PDF file, as poppler's pdftotext reads it with the layout kept (one text
// line per printed line). Empty, with the reason in error, when the file cannot be read.
QStringList pdfPageTexts(const QString &path, QString *error);

// A word of a PDF page and where it stands, in millimetres from the top-left corner of the paper.
struct PdfWord
{
    int page; // from 0
    QString text;
    QRectF box;
};

// Every word of a PDF file in reading order, as pdftotext -bbox finds it.
std::vector<PdfWord> pdfWords(const QString &path, QString *error);

// The document information as poppler's pdfinfo reads it ("Title", "Subject", "Pages", ...).
QMap<QString, QString> pdfInfo(const QString &path, QString *error);
