#include "printing/reportrender.h"

#include "app/savefile.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace Report {

namespace {

// The characters of a line that show inside a width: those that start left of the right edge (the
// last one cut by the clip), so a cut line does not carry its hidden rest into the PDF text.
QString visiblePart(const QString &line, const QFontMetricsF &metrics, double width)
{
    qsizetype low = 0, high = line.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(line.left(mid)) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    qsizetype count = low;
    if (count < line.size())
        count += line.at(count).isHighSurrogate() && count + 1 < line.size() ? 2 : 1;
    return line.left(count);
}

void paintText(QPainter &painter, const Object &o, const QRectF &box, double scaleY)
{
    if (o.lines.isEmpty())
        return;
    const QFont font = o.font.toQFont();
    painter.setFont(font);
    painter.setPen(o.textColor);
    const QFontMetricsF metrics(font, painter.device());
    const double pitch = lineSpacing(o) * scaleY;
    const double block = pitch * o.lines.size();
    double y = box.top();
    if (block < box.height()) {
        if (o.alignment & Qt::AlignVCenter)
            y += (box.height() - block) / 2;
        else if (o.alignment & Qt::AlignBottom)
            y += box.height() - block;
    }
    const Qt::Alignment horizontal = o.alignment & Qt::AlignHorizontal_Mask;
    QString line; // one buffer for every line: a list printout has many
    for (const QStringView text : o.lines) {
        line.setUnicode(text.data(), text.size());
        const QRectF lineBox(box.left(), y, box.width(), pitch);
        if (metrics.horizontalAdvance(line) <= box.width())
            painter.drawText(lineBox, int(horizontal | Qt::AlignVCenter | Qt::TextDontClip), line);
        else // too wide: starts at the left edge and is cut at the right one
            painter.drawText(lineBox, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip),
                             visiblePart(line, metrics, box.width()));
        y += pitch;
    }
}

void paintObject(QPainter &painter, const Object &o, double scaleX, double scaleY)
{
    const QRectF box(o.rect.left() * scaleX, o.rect.top() * scaleY, o.rect.width() * scaleX,
                     o.rect.height() * scaleY);
    if (o.kind == ObjectKind::Line) {
        painter.setPen(
            QPen(o.frameColor.isValid() ? o.frameColor : QColor(Qt::black), o.frameWidth * scaleX));
        painter.drawLine(box.topLeft(), box.bottomRight());
        return;
    }
    if (box.height() <= 0 || box.width() <= 0)
        return;
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    if (o.fill.isValid())
        painter.fillRect(box, o.fill);
    if (o.kind == ObjectKind::Text) {
        paintText(painter, o, box, scaleY);
    } else if (o.kind == ObjectKind::Picture && !o.picture.isNull()) {
        QSizeF size = o.picture.size();
        size.scale(box.size(), Qt::KeepAspectRatio);
        const QRectF target(box.left() + (box.width() - size.width()) / 2,
                            box.top() + (box.height() - size.height()) / 2, size.width(), size.height());
        painter.drawImage(target, o.picture);
    }
    painter.restore();
    if (o.frameColor.isValid()) {
        painter.setPen(QPen(o.frameColor, o.frameWidth * scaleX));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
}

} // namespace

void paintPage(QPainter &painter, const Page &page)
{
    const double scaleX = painter.device()->logicalDpiX() / kUnitsPerInch;
    const double scaleY = painter.device()->logicalDpiY() / kUnitsPerInch;
    for (const Object &o : page.objects)
        paintObject(painter, o, scaleX, scaleY);
}

bool render(const PreparedReport &report, QPagedPaintDevice *device)
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    for (size_t i = 0; i < report.pages.size(); ++i) {
        if (i > 0 && !device->newPage())
            return false;
        paintPage(painter, report.pages[i]);
    }
    return painter.end();
}

StorageStatus writePdf(const PreparedReport &report, const QString &path, const PdfInfo &info)
{
    // The document is made in memory and then replaces the file in one step, so a viewer holding the
    // old file or a full disk never leaves half a PDF behind.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly))
            return logFailure("write PDF", path, StorageError::InvalidArgument);
        QPdfWriter writer(&buffer);
        writer.setTitle(info.title.isEmpty() ? report.name : info.title);
        writer.setCreator(info.creator);
        // Painting into memory fails only on a report that cannot be laid on its page.
        if (!writer.setPageLayout(report.page) || !render(report, &writer))
            return logFailure("write PDF", path, StorageError::InvalidArgument);
    }
    return saveFileAtomically(path, bytes);
}

} // namespace Report
