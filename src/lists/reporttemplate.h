#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

// Page templates of the printouts, held as data: a page, bands stacked from the top of the printable
// area, and named objects inside the bands. Lengths are report units, 96 to the inch, the unit the
// templates are drawn in; the program fills the objects by name before the report is laid out.
namespace Report {

inline constexpr double kUnitsPerInch = 96.0;
constexpr double fromMm(double mm)
{
    return mm * kUnitsPerInch / 25.4;
}
// A rectangle given in millimetres, as the sheet templates are measured.
QRectF mmRect(double left, double top, double width, double height);

struct Font
{
    QString family{};
    double pointSize = 10;
    bool bold = false;

    QFont toQFont() const;
};

enum class ObjectKind {
    Text,    // lines of text, optionally on a fill and in a frame
    Box,     // a fill and/or a frame without text
    Line,    // a straight line from the top-left to the bottom-right corner of its rectangle
    Picture, // an image scaled into its rectangle, keeping its proportions
};

// The lines of a text object: strings of its own, or views of lines held elsewhere and kept alive by a
// shared owner, so a list of a hundred thousand lines prints without a string per line. Copies and
// pieces (mid) share the lines.
class TextLines
{
public:
    TextLines() = default;
    TextLines(const QStringList &lines)
        : m_strings(lines)
    {}
    TextLines(std::initializer_list<QString> lines)
        : m_strings(lines)
    {}
    // The views must stay valid while `owner` lives.
    static TextLines shared(std::shared_ptr<const void> owner, std::span<const QStringView> lines);

    qsizetype size() const { return m_shared ? qsizetype(m_views.size()) : m_strings.size(); }
    bool isEmpty() const { return size() == 0; }
    QStringView at(qsizetype i) const
    {
        return m_shared ? m_views[std::size_t(i)] : QStringView(m_strings.at(i));
    }
    // `count` lines from `first`, both within the lines.
    TextLines mid(qsizetype first, qsizetype count) const;
    // These lines and then `more`, sharing these (a list of a hundred thousand lines is not copied).
    TextLines followedBy(const QStringList &more) const;
    QStringList toStringList() const;

    class const_iterator
    {
    public:
        using value_type = QStringView;
        using difference_type = qsizetype;
        const_iterator() = default;
        const_iterator(const TextLines *lines, qsizetype i)
            : m_lines(lines)
            , m_i(i)
        {}
        QStringView operator*() const { return m_lines->at(m_i); }
        const_iterator &operator++()
        {
            ++m_i;
            return *this;
        }
        const_iterator operator++(int)
        {
            const const_iterator before = *this;
            ++m_i;
            return before;
        }
        bool operator==(const const_iterator &other) const { return m_i == other.m_i; }

    private:
        const TextLines *m_lines = nullptr;
        qsizetype m_i = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    QStringList m_strings;
    bool m_shared = false; // the lines are m_views, kept valid by m_owner
    std::shared_ptr<const void> m_owner;
    std::span<const QStringView> m_views;
};

struct Object
{
    QString name{};
    ObjectKind kind = ObjectKind::Text;
    QRectF rect{}; // within its band
    TextLines lines{};
    Font font{};
    QColor textColor = Qt::black;
    QColor fill{};         // invalid: no fill
    QColor frameColor{};   // invalid: no frame; the colour of a Line (black when invalid)
    double frameWidth = 1; // units
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    double padding = 0;       // units kept free between the text and the left and right edges
    bool wordWrap = false;    // off: a line wider than the object is cut at its right edge
    double lineHeight = 0;    // distance from line to line; 0: the font's own line spacing
    bool expandsDate = false; // "[DATE]" in the text becomes the date of printing; other texts print as set
    QImage picture{};
};

struct Band
{
    QString name{};
    double height = 0;
    // A band taller than what is left of the page continues on the next one, its text objects cut
    // between lines; a band that cannot split moves to the next page whole.
    bool canSplit = false;
    std::vector<Object> objects{};
};

// Bands print once each, top to bottom, in the order given. A one-page sheet is a single band that
// covers the printable area (see sheetBand) holding absolutely placed objects.
struct Template
{
    QString name{};
    QPageLayout page{};
    std::vector<Band> bands{};

    Object *object(const QString &objectName);
    const Object *object(const QString &objectName) const;
    Band *band(const QString &bandName);
    const Band *band(const QString &bandName) const;

    // Filling by name; false when the template holds no object or band of that name.
    bool setText(const QString &objectName, const QString &text); // one line per '\n'
    bool setLines(const QString &objectName, const TextLines &lines);
    bool setHeight(const QString &objectName, double units);
    bool setBandHeight(const QString &bandName, double units);

    // The area inside the margins, in units.
    QSizeF printableSize() const;
};

// A page layout in millimetres with the same margin on every side.
QPageLayout pageLayout(QPageSize::PageSizeId size, QPageLayout::Orientation orientation, double marginMm);

// The band of a one-page sheet: as tall as the printable area of the page, never split.
Band sheetBand(const QString &name, const QPageLayout &page, std::vector<Object> objects);

// The foot line of the printed sheets: "Stampa eseguita in data " with the day as dd/mm/yyyy, " alle ore "
// and the time in the long format of the machine's regional settings.
QString printedAtText(const QDateTime &moment);

} // namespace Report
