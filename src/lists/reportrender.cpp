#include "lists/reportrender.h"

#include "base/savefile.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <optional>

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

void paintText(QPainter &painter, const Object &o, const QRectF &outer, double scaleX, double scaleY)
{
    if (o.lines.isEmpty())
        return;
    const QRectF box = outer.adjusted(o.padding * scaleX, 0, -o.padding * scaleX, 0);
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
        paintText(painter, o, box, scaleX, scaleY);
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

// A PDF text string in UTF-16 with its byte order mark, written as hexadecimal digits, so no character
// of the text needs escaping.
QByteArray pdfText(const QString &text)
{
    QByteArray out("<FEFF");
    for (const QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

} // namespace

// Qt's PDF writer sets no subject. The document information is given again, whole, in an update
// appended to the document, as PDF allows for edits: a reader takes the information of the last update.
// nullopt when the document does not end the way Qt ends it.
std::optional<QByteArray> withDocumentInfo(const QByteArray &pdf, const PdfInfo &info, const QString &title)
{
    const qsizetype startXref = pdf.lastIndexOf("startxref");
    const qsizetype trailer = startXref < 0 ? -1 : pdf.lastIndexOf("trailer", startXref);
    if (trailer < 0)
        return std::nullopt;
    const QString trailerText = QString::fromLatin1(pdf.mid(trailer, startXref - trailer));
    const QString endText = QString::fromLatin1(pdf.mid(startXref));
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailerText);
    const QRegularExpressionMatch root =
        QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(trailerText);
    const QRegularExpressionMatch previous =
        QRegularExpression(QStringLiteral("^startxref\\s+(\\d+)")).match(endText);
    if (!size.hasMatch() || !root.hasMatch() || !previous.hasMatch())
        return std::nullopt;
    // The information replaces the document's own object when it has one.
    qint64 count = size.captured(1).toLongLong();
    const QRegularExpressionMatch oldInfo =
        QRegularExpression(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R")).match(trailerText);
    const qint64 object = oldInfo.hasMatch() ? oldInfo.captured(1).toLongLong() : count++;
    const QRegularExpressionMatch created =
        QRegularExpression(QStringLiteral("/CreationDate\\s*\\((D:[0-9Z+\\-']+)\\)"))
            .match(QString::fromLatin1(pdf.left(trailer)));

    QByteArray update = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
    const qint64 objectAt = pdf.size() + update.size();
    update += QByteArray::number(object) + " 0 obj\n<<\n/Title " + pdfText(title) + '\n';
    if (!info.subject.isEmpty())
        update += "/Subject " + pdfText(info.subject) + '\n';
    update += "/Creator " + pdfText(info.creator) + '\n';
    update += "/Producer " + pdfText(QStringLiteral("Qt " QT_VERSION_STR)) + '\n';
    if (created.hasMatch())
        update += "/CreationDate (" + created.captured(1).toLatin1() + ")\n";
    update += ">>\nendobj\n";
    const qint64 xrefAt = pdf.size() + update.size();
    update += "xref\n" + QByteArray::number(object) + " 1\n" +
              QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<<\n/Size " + QByteArray::number(count) + "\n/Root " + root.captured(1).toLatin1() +
              "\n/Info " + QByteArray::number(object) + " 0 R\n/Prev " + previous.captured(1).toLatin1() +
              "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return pdf + update;
}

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
    const QString title = info.title.isEmpty() ? report.name : info.title;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly))
            return logFailure("write PDF", path, StorageError::InvalidArgument);
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(info.creator);
        // Painting into memory fails only on a report that cannot be laid on its page.
        if (!writer.setPageLayout(report.page) || !render(report, &writer))
            return logFailure("write PDF", path, StorageError::InvalidArgument);
    }
    if (!info.subject.isEmpty()) {
        const std::optional<QByteArray> described = withDocumentInfo(bytes, info, title);
        if (!described)
            return logFailure("write PDF", path, StorageError::InvalidArgument);
        bytes = *described;
    }
    return saveFileAtomically(path, bytes);
}

} // namespace Report
