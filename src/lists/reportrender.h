#pragma once

#include "base/storageresult.h"
#include "lists/reportpages.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QPagedPaintDevice;
class QPainter;

// Paints prepared pages at the resolution of any device, and writes them as a PDF file.
namespace Report {

// Paints every page onto a device whose page layout is already set, one device page per report page.
// False when the device cannot be painted on or refuses a new page.
bool render(const PreparedReport &report, QPagedPaintDevice *device);

// Paints one page with the painter's origin at the top-left corner of the printable area.
void paintPage(QPainter &painter, const Page &page);

// The document information of a PDF file, which viewers show as its properties.
struct PdfInfo
{
    QString title;   // empty: the report's name
    QString subject; // empty: none
    QString creator = QStringLiteral("Orvella");
};

// Writes the report as a PDF file, replacing the file only once the whole document is written. On a
// failure an existing file is left as it was.
StorageStatus writePdf(const PreparedReport &report, const QString &path, const PdfInfo &info = {});

// A PDF document as Qt wrote it, with its information (title, subject, creator) given whole in an update
// appended to it, since Qt's writer sets no subject. nullopt when the document does not end the way Qt
// ends it.
std::optional<QByteArray> withDocumentInfo(const QByteArray &pdf, const PdfInfo &info, const QString &title);

} // namespace Report
