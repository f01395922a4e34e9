/*
 * Implements the template model: TextLines keeps its lines either as an owned QStringList or as
 * views kept valid by a shared owner, and each of its operations branches on which. Template finds
 * bands and objects by name, first match winning, and its setters return false when the name is
 * absent, leaving the template unchanged. The remaining functions turn millimetres into report
 * units for rectangles, page layouts and the printable area.
 */
#include "lists/reporttemplate.h"

#include "base/environment.h"

#include <QPageSize>

namespace Report {

QRectF mmRect(double left, double top, double width, double height)
{
    return QRectF(fromMm(left), fromMm(top), fromMm(width), fromMm(height));
}

// The views are not copied; the owner must keep the text they point into alive for as long as the
// result or any copy of it lives.
TextLines TextLines::shared(std::shared_ptr<const void> owner, std::span<const QStringView> lines)
{
    TextLines result;
    result.m_shared = true;
    result.m_owner = std::move(owner);
    result.m_views = lines;
    return result;
}

TextLines TextLines::mid(qsizetype first, qsizetype count) const
{
    // Owned lines use QList::mid, which clamps a range past the end; the shared branch's subspan
    // needs first plus count within the lines.
    if (!m_shared)
        return m_strings.mid(first, count);
    TextLines piece = *this;
    piece.m_views = m_views.subspan(std::size_t(first), std::size_t(count));
    return piece;
}

TextLines TextLines::followedBy(const QStringList &more) const
{
    if (!m_shared)
        return m_strings + more;
    // The views of both, kept valid by an owner that holds these lines and the added ones.
    struct Joined
    {
        // A copy of these lines keeps their own owner alive as well.
        TextLines first;
        QStringList more;
        std::vector<QStringView> views;
    };
    auto joined = std::make_shared<Joined>(Joined{*this, more, {}});
    joined->views.reserve(m_views.size() + std::size_t(more.size()));
    joined->views.assign(m_views.begin(), m_views.end());
    // Read through std::as_const so the loop does not detach the copy, and the views point at
    // strings joined->more keeps.
    for (const QString &line : std::as_const(joined->more))
        joined->views.emplace_back(line);
    // Taken before joined is moved; moving the pointer leaves the vector's buffer where it is.
    const std::span<const QStringView> views(joined->views);
    return shared(std::move(joined), views);
}

QStringList TextLines::toStringList() const
{
    if (!m_shared)
        return m_strings;
    QStringList list;
    list.reserve(size());
    for (const QStringView line : m_views)
        list.append(line.toString());
    return list;
}

QFont Font::toQFont() const
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // Unhinted glyphs measure the same at every resolution, so the lines laid out at 96 units per
    // inch keep their width on a 600 dpi printer and in the PDF.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

Object *Template::object(const QString &objectName)
{
    // Shares the const overload's search; the cast only removes the const that overload added, on
    // an object that is not const.
    return const_cast<Object *>(std::as_const(*this).object(objectName));
}

const Object *Template::object(const QString &objectName) const
{
    for (const Band &b : bands) {
        for (const Object &o : b.objects) {
            if (o.name == objectName)
                return &o;
        }
    }
    return nullptr;
}

Band *Template::band(const QString &bandName)
{
    return const_cast<Band *>(std::as_const(*this).band(bandName));
}

const Band *Template::band(const QString &bandName) const
{
    for (const Band &b : bands) {
        if (b.name == bandName)
            return &b;
    }
    return nullptr;
}

bool Template::setText(const QString &objectName, const QString &text)
{
    // Each line of the text becomes one line, with a trailing carriage return dropped: "a\r\nb"
    // gives a and b, and empty text gives one empty line.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return setLines(objectName, lines);
}

bool Template::setLines(const QString &objectName, const TextLines &lines)
{
    Object *o = object(objectName);
    if (!o)
        return false;
    o->lines = lines;
    return true;
}

bool Template::setHeight(const QString &objectName, double units)
{
    Object *o = object(objectName);
    if (!o)
        return false;
    o->rect.setHeight(units);
    return true;
}

bool Template::setBandHeight(const QString &bandName, double units)
{
    Band *b = band(bandName);
    if (!b)
        return false;
    b->height = units;
    return true;
}

QSizeF Template::printableSize() const
{
    // The paint rect is the page less its margins, converted to units below.
    const QSizeF mm = page.paintRect(QPageLayout::Millimeter).size();
    return QSizeF(fromMm(mm.width()), fromMm(mm.height()));
}

QPageLayout pageLayout(QPageSize::PageSizeId size, QPageLayout::Orientation orientation, double marginMm)
{
    return QPageLayout(QPageSize(size), orientation, QMarginsF(marginMm, marginMm, marginMm, marginMm),
                       QPageLayout::Millimeter);
}

Band sheetBand(const QString &name, const QPageLayout &page, std::vector<Object> objects)
{
    // A band as tall as the printable area, so it takes a whole page.
    const double heightMm = page.paintRect(QPageLayout::Millimeter).height();
    return Band{name, fromMm(heightMm), false, std::move(objects)};
}

QString printedAtText(const QDateTime &moment)
{
    return QStringLiteral("Stampa eseguita in data ") + Formats::dateText(moment.date()) +
           QStringLiteral(" alle ore ") + Formats::longTimeText(moment.time());
}

} // namespace Report
