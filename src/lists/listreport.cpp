/*
 * Builds the list printout's template and refills it for each print. fill joins the lines with any
 * trailing ones, writes the title and the lines into named objects, then resizes the text object
 * and its band to the line count. prepare then lays that template out for a print date. fill finds
 * its objects and band by the names given in listReportTemplate, so a name changed in one place
 * must be changed in the other.
 */
#include "lists/listreport.h"

#include "lists/look.h"

Report::Template listReportTemplate()
{
    using Report::Band;
    using Report::Object;
    // The three bands are listed in printing order: the title bar, the lines, then the footer with
    // its [DATE] placeholder, which is flagged by expandsDate.
    return Report::Template{
        QStringLiteral("Riepilogo dati"),
        Report::pageLayout(QPageSize::A4, QPageLayout::Landscape, 10),
        {
            Band{.name = QStringLiteral("ReportTitle"),
                 .height = 30.23624,
                 .objects = {Object{.name = QStringLiteral("txtTitolo"),
                                    .rect = QRectF(7.55906, 3.77953, 1031.81169, 18.89765),
                                    .lines = {QStringLiteral("Riepilogo")},
                                    .font = {QStringLiteral("Verdana"), 9, true},
                                    .textColor = Qt::white,
                                    .fill = Look::kSlateGrey,
                                    .alignment = Qt::AlignCenter}}},
            Band{.name = QStringLiteral("MasterData"),
                 .height = 105.82684,
                 .canSplit = true,
                 .objects = {Object{.name = QStringLiteral("txtRiepilogo"),
                                    .rect = QRectF(11.33859, 0, 1031.81169, 102.04731),
                                    .font = {QStringLiteral("Courier New"), 8, false},
                                    // The line height the band is sized by, so the lines fill it exactly.
                                    .lineHeight = ListReport::kLineHeight}}},
            Band{.name = QStringLiteral("Footer"),
                 .height = 30.23624,
                 .objects = {Object{.name = QStringLiteral("txtPagina"),
                                    .rect = QRectF(11.33859, 7.55906, 1028.03216, 18.89765),
                                    .lines = {QStringLiteral("Stampa eseguita in data [DATE]")},
                                    .font = {QStringLiteral("Verdana"), 8, true},
                                    .textColor = Qt::white,
                                    .fill = Look::kSlateGrey,
                                    .alignment = Qt::AlignCenter,
                                    .expandsDate = true}}},
        }};
}

ListReport::ListReport()
    : m_template(listReportTemplate())
{}

void ListReport::fill(const QString &title, const Report::TextLines &lines, const QStringList &after)
{
    // followedBy is only called when there are trailing lines, so the common case passes `lines`
    // through unchanged.
    const Report::TextLines all = after.isEmpty() ? lines : lines.followedBy(after);
    // Example: 40 lines give 40 × 12.822 = 512.88 of text height, and the band is 522.88 with the
    // blank below.
    const double linesHeight = all.size() * kLineHeight;
    // The && chain stops at the first setter that returns false, leaving the later ones undone.
    // Each result must be true for the named object or band to have been updated.
    const bool found = m_template.setText(QStringLiteral("txtTitolo"), title) &&
                       m_template.setLines(QStringLiteral("txtRiepilogo"), all) &&
                       m_template.setHeight(QStringLiteral("txtRiepilogo"), linesHeight) &&
                       m_template.setBandHeight(QStringLiteral("MasterData"), linesHeight + kBlankBelowLines);
    Q_ASSERT(found);
    // Q_UNUSED stops the unused-variable warning in builds where Q_ASSERT expands to nothing.
    Q_UNUSED(found);
}

Report::PreparedReport ListReport::prepare(const QDate &printDate) const
{
    // Reads only the stored template, so prepare can be called repeatedly after one fill.
    return Report::prepare(m_template, printDate);
}
