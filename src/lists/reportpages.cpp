/*
 * Lays a template out into pages: prepare() feeds each band in order to a Paginator, which keeps
 * the height m_y already used on the current page and starts a new page when a band does not fit.
 * A band that fits, or one that cannot split but already stands at a page top, is placed whole; a
 * splittable band goes to placeSplitting, which puts whole lines of each text object on a page and
 * carries the rest over. Every object placed passes through resolved(), so pages hold copies with
 * the date put in, lines wrapped and the line height fixed, all measured on the unit device that
 * lineSpacing() also uses.
 */
#include "lists/reportpages.h"

#include "base/environment.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace Report {

namespace {

// Tolerance for comparing heights, so a band whose height equals the room left up to rounding
// still counts as fitting.
constexpr double kEpsilon = 1e-6;

// Fonts are measured on a device of 96 dots per inch, where a dot is a report unit.
const QImage &unitDevice()
{
    // Built once on first use; a 1x1 image is enough, since only its resolution matters to the
    // metrics and layouts measured on it.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(kUnitsPerInch / 0.0254));
        image.setDotsPerMeterY(qRound(kUnitsPerInch / 0.0254));
        return image;
    }();
    return device;
}

// Each source line becomes one or more lines no wider than width; an empty line is kept as one
// empty line, since a layout of no text would produce no lines.
QStringList wrapped(const TextLines &lines, const QFont &font, double width)
{
    QStringList out;
    for (const QStringView line : lines) {
        const QString paragraph = line.toString();
        if (paragraph.isEmpty()) {
            out << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, font, const_cast<QImage *>(&unitDevice()));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        // Each createLine() takes the next stretch of the paragraph that fits the width set on it;
        // the loop ends when the text runs out.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // A break at a word boundary leaves the spaces before it at the end of the earlier
            // line; they are dropped from the printed piece.
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            out << piece;
        }
        layout.endLayout();
    }
    return out;
}

// The object as it will be printed: the date put in, long lines wrapped when it wraps, its line
// height fixed.
Object resolved(const Object &design, const QString &dateText)
{
    Object o = design;
    // Only text objects need the date, wrapping and line height; other kinds print as designed.
    if (o.kind != ObjectKind::Text)
        return o;
    if (o.expandsDate) {
        QStringList lines = o.lines.toStringList();
        for (QString &line : lines)
            line.replace(QStringLiteral("[DATE]"), dateText);
        o.lines = lines;
    }
    // Wraps to the inner width, the rectangle less padding on both sides: width 200 with padding 4
    // wraps at 192 units.
    if (o.wordWrap)
        o.lines = wrapped(o.lines, o.font.toQFont(), o.rect.width() - 2 * o.padding);
    // Fixed here so every piece of a split object keeps the pitch placeSplitting cut it with.
    o.lineHeight = lineSpacing(o);
    return o;
}

class Paginator
{
public:
    // Starts on a first page, so m_pages.back() is valid in put(); a template with no bands still
    // yields one empty page.
    Paginator(const QSizeF &area, const QString &dateText)
        : m_area(area)
        , m_dateText(dateText)
    {
        newPage();
    }

    void place(const Band &band)
    {
        const bool fits = band.height <= room() + kEpsilon;
        // A band that cannot split and is taller than a page is placed whole at the top anyway,
        // running past the page, since a new page would give it no more room.
        if (fits || (!band.canSplit && atPageTop())) {
            placeWhole(band);
            return;
        }
        if (!band.canSplit) {
            newPage();
            placeWhole(band);
            return;
        }
        placeSplitting(band);
    }

    // Callable only on an rvalue, as prepare() does with std::move, because it moves the pages
    // out.
    std::vector<Page> pages() && { return std::move(m_pages); }

private:
    double room() const { return m_area.height() - m_y; }
    bool atPageTop() const { return m_y <= kEpsilon; }

    void newPage()
    {
        m_pages.emplace_back();
        m_y = 0;
    }

    void put(Object o, double top, double height)
    {
        // The object keeps its horizontal place; top is relative to the band, and m_y turns it
        // into a page position.
        o.rect = QRectF(o.rect.left(), m_y + top, o.rect.width(), height);
        m_pages.back().objects.push_back(std::move(o));
    }

    void placeWhole(const Band &band)
    {
        for (const Object &design : band.objects) {
            Object o = resolved(design, m_dateText);
            const double top = o.rect.top(), height = o.rect.height();
            put(std::move(o), top, height);
        }
        // Advances by the band's own height, not by its lowest object, so blank space at the
        // band's bottom is kept.
        m_y += band.height;
    }

    // What is left to print of one object of a splitting band.
    struct Rest
    {
        Object object;
        double top;    // in the band, while nothing of it is printed
        double height; // of the part not printed yet
        int nextLine = 0;
        bool started = false;
        bool done = false;
    };

    void placeSplitting(const Band &band)
    {
        std::vector<Rest> rests;
        double lowest = 0;
        for (const Object &design : band.objects) {
            Object o = resolved(design, m_dateText);
            lowest = std::max(lowest, o.rect.bottom());
            const double top = o.rect.top(), height = o.rect.height();
            rests.push_back({std::move(o), top, height});
        }
        // The blank the band keeps under its lowest object stays under the last piece.
        const double blankBelow = std::max(0.0, band.height - lowest);

        double consumed = 0; // how much of the band the earlier pages took
        for (;;) {
            const double room = this->room();
            const bool freshPage = atPageTop();
            double used = 0;
            bool allDone = true;
            for (Rest &rest : rests) {
                if (rest.done)
                    continue;
                // An object not yet started sits at its band top less what earlier pages took: a
                // top of 300 with 250 consumed starts 50 down this page; a started one continues
                // from the top.
                const double top = rest.started ? 0.0 : std::max(0.0, rest.top - consumed);
                // Starts on a later page.
                if (top >= room - kEpsilon) {
                    allDone = false; // further down the band
                    continue;
                }
                const double space = room - top;
                if (rest.height <= space + kEpsilon) {
                    putPiece(rest, top, rest.height, int(rest.object.lines.size()) - rest.nextLine);
                    rest.done = true;
                    used = std::max(used, top + rest.height);
                    continue;
                }
                allDone = false;
                const bool forced = freshPage && top <= kEpsilon; // nothing smaller can be had
                if (rest.object.kind == ObjectKind::Text && rest.object.lineHeight > 0) {
                    const double pitch = rest.object.lineHeight;
                    // Only whole lines go on this page: with 50 units of space and a pitch of 12,
                    // four lines of 48 units print and rest.height drops by 48; the epsilon lets
                    // 47.9999999 units still take four.
                    int count = int(std::floor((space + kEpsilon) / pitch));
                    double height = count * pitch;
                    // A line taller than the whole page would never fit; at a fresh page top one
                    // line is printed, clipped to the space, so the loop still moves on.
                    if (count == 0 && forced) {
                        count = 1;
                        height = space;
                    }
                    if (count > 0) {
                        putPiece(rest, top, height, count);
                        rest.height -= height;
                        rest.started = true;
                    }
                } else if (forced) {
                    // Taller than a page and indivisible: the part below the page is lost.
                    putPiece(rest, top, space, 0);
                    rest.done = true;
                }
            }
            if (allDone) {
                // The band takes at least what is left of its own height, or the lowest piece plus
                // the blank kept below, capped at the room so m_y never passes the page.
                const double height = std::max(band.height - consumed, used + blankBelow);
                m_y += std::min(height, room);
                return;
            }
            // The rest of this page counts as band consumed, and the next pass fills a new page.
            consumed += room;
            newPage();
        }
    }

    void putPiece(Rest &rest, double top, double height, int lineCount)
    {
        Object piece = rest.object;
        if (piece.kind == ObjectKind::Text) {
            // Clamped so the count never runs past the lines left, as mid() on shared lines
            // requires; non-text pieces ignore the count.
            lineCount = std::clamp(lineCount, 0, int(piece.lines.size()) - rest.nextLine);
            piece.lines = rest.object.lines.mid(rest.nextLine, lineCount);
            rest.nextLine += lineCount;
        }
        put(std::move(piece), top, height);
    }

    QSizeF m_area;
    QString m_dateText;
    std::vector<Page> m_pages;
    double m_y = 0;
};

} // namespace

// The first object with exactly this name.
const Object *Page::find(const QString &objectName) const
{
    for (const Object &o : objects) {
        if (o.name == objectName)
            return &o;
    }
    return nullptr;
}

double lineSpacing(const Object &object)
{
    // A lineHeight above zero overrides the font; otherwise the font's line spacing on the unit
    // device.
    if (object.lineHeight > 0)
        return object.lineHeight;
    return QFontMetricsF(object.font.toQFont(), const_cast<QImage *>(&unitDevice())).lineSpacing();
}

PreparedReport prepare(const Template &report, const QDate &printDate)
{
    // The date text is formatted once and put into every text object that expands the date.
    Paginator paginator(report.printableSize(), Formats::dateText(printDate));
    for (const Band &band : report.bands)
        paginator.place(band);
    return PreparedReport{report.name, report.page, std::move(paginator).pages()};
}

} // namespace Report
