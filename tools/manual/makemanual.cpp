// Builds the user manual, Guida.pdf, from its Markdown sources:
//   orvella_makemanual <output.pdf> <chapter.md>...
// The chapters are joined in the order given. Pictures are named relative to the first chapter's folder
// (the manual's own sources use ../screenshots/...), shown at most as wide as the text and never larger
// than they are. The PDF is A4 with page numbers, and carries the manual's title and subject. Exits
// non-zero, saying why, when a chapter or a picture cannot be read or the PDF cannot be written.
#include "base/savefile.h"
#include "lists/reportrender.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextTable>

#include <memory>

#include <cstdio>

namespace {

const QString kTitle = QStringLiteral("Guida all'uso di Orvella");
const QString kSubject = QStringLiteral("Manuale utente di Orvella: agenda degli appuntamenti e anagrafica "
                                        "dei contatti");

// The text's width on an A4 page at the 96 units per inch of a document: the page less QTextDocument's
// own margins of 2 cm and the writer's 2 mm.
constexpr double kTextWidth = (210.0 - 2 * 22.0) / 25.4 * 96.0;

void fail(const QString &why)
{
    std::fprintf(stderr, "orvella_makemanual: %s\n", qPrintable(why));
}

// Gives every picture its size on the page, and says which pictures are missing.
QStringList sizePictures(QTextDocument &document, const QDir &base)
{
    QStringList missing;
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString file = base.filePath(format.name());
            const QImage image(file);
            if (image.isNull()) {
                missing << file;
                continue;
            }
            // The pictures' own size is in screen pixels; a picture wider than the text is shrunk.
            const double width = std::min<double>(image.width(), kTextWidth);
            format.setWidth(width);
            format.setHeight(width * image.height() / image.width());
            format.setName(QDir::cleanPath(file));
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return missing;
}

// Each chapter (a first-level heading) after the title starts a new page.
void breakPagesAtChapters(QTextDocument &document)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin().next(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 1)
            continue;
        QTextBlockFormat format;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setPosition(block.position());
        cursor.mergeBlockFormat(format);
    }
}

// A letter spacing, however small, keeps Qt from joining "fi" and "fl" into one glyph, which PDF readers
// would then copy and search as a sign of its own instead of two letters.
void keepLettersApart(QTextDocument &document)
{
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextCharFormat spaced;
    spaced.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    spaced.setFontLetterSpacing(0.05);
    cursor.mergeCharFormat(spaced);
}

// Tables with room around the words and one thin rule between the cells.
void airTables(QTextDocument &document)
{
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setCellPadding(4);
        format.setCellSpacing(0);
        format.setBorderCollapse(true);
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(QColor(0x90, 0xA4, 0xB8));
        table->setFormat(format);
    }
}

// Where print() lays out a document that has no page size of its own: a copy on the writer's pages, with
// margins of 2 cm (given at the screen's resolution and scaled to the device), measured in device units.
struct PrintedLayout
{
    std::unique_ptr<QTextDocument> copy;
    double pageHeight = 0;
    double marginTop = 0;
    double marginBottom = 0;
};

PrintedLayout layOutAsPrinted(const QTextDocument &document, QPagedPaintDevice &writer)
{
    PrintedLayout printed;
    printed.copy.reset(document.clone());
    QAbstractTextDocumentLayout *layout = printed.copy->documentLayout();
    layout->setPaintDevice(&writer);
    const int margin = int((2 / 2.54) * 96);
    QTextFrameFormat frame = printed.copy->rootFrame()->frameFormat();
    frame.setMargin(margin);
    printed.copy->rootFrame()->setFrameFormat(frame);
    printed.copy->setPageSize(QSizeF(writer.width(), writer.height()));
    const double scale = writer.logicalDpiY() / 96.0;
    printed.pageHeight = writer.height();
    printed.marginTop = printed.marginBottom = margin * scale;
    // The layout is made lazily; asking for the pages makes all of it now.
    (void)printed.copy->pageCount();
    return printed;
}

// Where a block ends on the laid-out pages: its last line (a block's bounding rectangle leaves out a line
// moved to the next page), or the whole table it is in.
double bottomOf(const QTextBlock &block, QAbstractTextDocumentLayout *layout)
{
    if (QTextTable *table = QTextCursor(block).currentTable())
        return layout->frameBoundingRect(table).bottom();
    const QTextLayout *lines = block.layout();
    if (lines->lineCount() == 0)
        return layout->blockBoundingRect(block).bottom();
    const QTextLine last = lines->lineAt(lines->lineCount() - 1);
    return lines->position().y() + last.y() + last.height();
}

// A picture too tall for the room left on its page moves to the next one and leaves the rest of the page
// empty. Where that empty part is large, the picture is made smaller (to half its size at most) so that it
// fits there, and the text goes on under it. One picture at a time, from the first: each one changes the
// pages after it.
void fitPicturesToPages(QTextDocument &document, QPagedPaintDevice &writer)
{
    constexpr double kLargeGap = 0.25; // of the text's height on a page
    constexpr double kSmallest = 0.5;  // of the picture's size
    constexpr double kNearTop = 0.02;  // of the page's height
    for (int round = 0; round < 100; ++round) {
        const PrintedLayout printed = layOutAsPrinted(document, writer);
        QAbstractTextDocumentLayout *layout = printed.copy->documentLayout();
        const double height = printed.pageHeight;
        const double textHeight = height - printed.marginTop - printed.marginBottom;
        bool changed = false;
        for (QTextBlock block = printed.copy->begin(); block.isValid() && !changed; block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                    continue;
                const QTextLine line =
                    block.layout()->lineForTextPosition(fragment.position() - block.position());
                if (!line.isValid() || line.lineNumber() != 0 || !block.previous().isValid())
                    continue;
                const double top = block.layout()->position().y() + line.y();
                const int page = int(top / height);
                const double pageTextTop = page * height + printed.marginTop;
                if (page == 0 || top - pageTextTop > kNearTop * height)
                    continue; // not moved to the top of a page
                const double previousBottom = bottomOf(block.previous(), layout);
                const double previousPageTextBottom = page * height - printed.marginBottom;
                if (int(previousBottom / height) != page - 1)
                    continue;
                const double gap = previousPageTextBottom - previousBottom;
                if (gap < kLargeGap * textHeight)
                    continue;
                const double room =
                    gap - block.blockFormat().topMargin() * (writer.logicalDpiY() / 96.0) - 0.02 * textHeight;
                const double factor = room / line.height();
                if (factor < kSmallest || factor >= 1)
                    continue;
                // The same picture in the document itself: the copy has the same blocks.
                QTextCursor cursor(&document);
                cursor.setPosition(fragment.position());
                cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                QTextImageFormat format = cursor.charFormat().toImageFormat();
                format.setWidth(format.width() * factor);
                format.setHeight(format.height() * factor);
                cursor.setCharFormat(format);
                changed = true;
                break;
            }
        }
        if (!changed)
            return;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts and images need a GUI application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        fail(QStringLiteral("usage: orvella_makemanual <output.pdf> <chapter.md>..."));
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);

    QString markdown;
    for (int i = 2; i < argc; ++i) {
        QFile chapter(QString::fromLocal8Bit(argv[i]));
        if (!chapter.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("cannot read %1: %2").arg(chapter.fileName(), chapter.errorString()));
            return 1;
        }
        markdown += QString::fromUtf8(chapter.readAll()) + QStringLiteral("\n\n");
    }
    const QDir base = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteDir();

    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    document.setMetaInformation(QTextDocument::DocumentTitle, kTitle);
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    breakPagesAtChapters(document);
    keepLettersApart(document);
    airTables(document);
    const QStringList missing = sizePictures(document, base);
    if (!missing.isEmpty()) {
        fail(QStringLiteral("missing pictures: %1").arg(missing.join(QStringLiteral(", "))));
        return 1;
    }

    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(kTitle);
        writer.setCreator(QStringLiteral("Orvella"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter));
        fitPicturesToPages(document, writer);
        // A document without a page size of its own is laid out on the writer's pages, with page numbers.
        document.print(&writer);
    }
    const std::optional<QByteArray> described =
        Report::withDocumentInfo(pdf, {kTitle, kSubject, QStringLiteral("Orvella")}, kTitle);
    if (!described) {
        fail(QStringLiteral("the PDF writer ended the document in an unexpected way"));
        return 1;
    }
    const StorageStatus saved = saveFileAtomically(output, *described);
    if (!saved) {
        fail(QStringLiteral("cannot write %1: %2").arg(output, saved.systemText()));
        return 1;
    }
    return 0;
}
