/*
 * Builds the printed contact sheet as a report template. design() places the logo, an orange title
 * band, twenty-four pairs of teal caption box and value box, two separators and an orange foot
 * band, all holding placeholder texts. filled() starts from that design and replaces each object's
 * text by its name, and prepared() lays the filled template out. The object names are what tie
 * design and fill together, so an object renamed in one place and not the other trips the
 * assertion in set().
 */
#include "lists/contactsheet.h"

#include "lists/look.h"

#include <QPainter>

namespace ContactSheet {

namespace {

using C = ContactRecord;
using Report::mmRect;
using Report::Object;
using Report::ObjectKind;

// kCaptions and slotTexts give one entry per slot in the same order, and filled() reads both at
// index k - 1.
constexpr int kSlots = 24;

// The caption of each slot, in order; the zone's differs in the PDF file.
constexpr const char *kCaptions[kSlots] = {
    "Cognome e nome:",
    "Data di nascita:",
    "Comune di nascita:",
    "Sesso:",
    "Tel. preferenziale:",
    "Indirizzo di residenza:",
    "Comune di residenza:",
    "Modalità pagamento:",
    "Tel. casa:",
    "Tel. ufficio:",
    "Tel. cellulare:",
    "PEC:",
    "E-mail:",
    "Codice fiscale:",
    "Partita IVA:",
    "Carta di credito:",
    "IBAN:",
    "Estremi documento:",
    "Occupazione:",
    "Titoli e qualifiche:",
    "Prodotti e servizi:",
    "Zona:",
    "Questioni in sospeso:",
    "Note:",
};
// A 1-based slot number as filled() counts them: slot 22 is kCaptions[21], "Zona:".
constexpr int kZoneSlot = 22;
constexpr const char *kPdfZoneCaption = "Zona di appartenenza:";

// The text of each slot, in order. Joined slots are built also from empty fields and not trimmed.
QStringList slotTexts(const C &c)
{
    // For example, town "Roma" with province "RM" gives "Roma RM", while an empty province gives
    // "Roma " and the blank stays. A card with no credit card still shows "N.   -  Scadenza: ".
    return {
        c.value(C::Cliente),
        c.value(C::DataNasc),
        c.value(C::ComuneNasc) + u' ' + c.value(C::ProvNasc),
        c.value(C::Sesso),
        c.value(C::Recapito),
        c.value(C::IndirizzoRes),
        c.value(C::ComuneRes) + u' ' + c.value(C::ProvRes),
        c.value(C::Estremi),
        c.value(C::TelCasa),
        c.value(C::TelUff),
        c.value(C::TelCel),
        c.value(C::Fax),
        c.value(C::Email),
        c.value(C::CodFisc),
        c.value(C::PartitaIva),
        QStringLiteral("N. ") + c.value(C::Carta) + QStringLiteral("  -  Scadenza: ") +
            c.value(C::ScadeCarta),
        c.value(C::Iban),
        c.value(C::Documento),
        c.value(C::Occupazione),
        c.value(C::Titoli),
        c.value(C::Prodotti),
        c.value(C::Zona),
        c.value(C::Questioni),
        c.value(C::Note),
    };
}

QString slotName(const char *prefix, int k)
{
    // The slot number always takes two digits: prefix "titCampo" with 3 gives "titCampo03", and
    // with 12 gives "titCampo12". design() and filled() name every slot object this way.
    return QLatin1String(prefix) + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
}

// The logo: the program's sunflower, drawn finely enough for paper.
QImage logo()
{
    QImage image(201, 154, QImage::Format_ARGB32_Premultiplied); // 17 x 13 mm at 300 dpi
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The drawing is centred, and its size argument, 154 / 2.3 ≈ 67, follows the image height, so
    // it scales with the image.
    Look::paintSunflower(painter, QPointF(image.width() / 2.0, image.height() / 2.0), image.height() / 2.3);
    return image;
}

const QString kArial = QStringLiteral("Arial");

// The orange bands at the top and the foot of the sheet: white words, centred.
Object orangeBand(const QString &name, QRectF rect, const QString &text, double points)
{
    return Object{.name = name,
                  .rect = rect,
                  .lines = {text},
                  .font = {kArial, points},
                  .textColor = Qt::white,
                  .fill = Look::kDarkOrange,
                  .alignment = Qt::AlignCenter};
}

// A black line across the sheet.
Object separator(const QString &name, QRectF rect)
{
    return Object{.name = name, .kind = ObjectKind::Line, .rect = rect, .frameColor = Qt::black};
}

void set(Report::Template &sheet, const QString &object, const QString &text)
{
    // One line each: the texts are set as they are, not split.
    const bool found = sheet.setLines(object, {text});
    // In release builds Q_ASSERT is compiled out and a missing name goes unreported; Q_UNUSED
    // keeps `found` from raising a warning there.
    Q_ASSERT(found);
    Q_UNUSED(found);
}

} // namespace

Report::Template design()
{
    // Every object below ends at 188 mm across: 3 + 185, 23 + 165 and 60 + 128 all give 188.
    const QPageLayout page = Report::pageLayout(QPageSize::A4, QPageLayout::Portrait, 10);
    const Qt::Alignment leftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
    std::vector<Object> objects;
    objects.push_back(Object{.name = QStringLiteral("imgLogo"),
                             .kind = ObjectKind::Picture,
                             .rect = mmRect(3, 3, 17, 13),
                             .picture = logo()});
    objects.push_back(
        orangeBand(QStringLiteral("txtTitolo"), mmRect(23, 3, 165, 9), QStringLiteral("Titolo Scheda"), 16));
    objects.push_back(separator(QStringLiteral("linSepara01"), mmRect(23, 16, 165, 0)));
    for (int k = 1; k <= kSlots; ++k) {
        // Slots start at 24 mm and step down by 10 mm. Slot 1 sits at 24 and slot 24 at 254; it is
        // 6 mm tall, so it ends at 260, above the foot separator at 265.
        const double top = 24 + 10 * (k - 1);
        // The placeholder "Campo k" shows only in the unfilled design, since filled() overwrites
        // every slot.
        const QString design = QStringLiteral("Campo %1").arg(k);
        objects.push_back(Object{.name = slotName("titCampo", k),
                                 .rect = mmRect(3, top, 52, 6),
                                 .lines = {design},
                                 .font = {kArial, 9},
                                 .textColor = Qt::white,
                                 .fill = Look::kPrintTeal,
                                 .alignment = leftMiddle,
                                 .padding = 4});
        objects.push_back(Object{.name = slotName("txtCampo", k),
                                 .rect = mmRect(60, top, 128, 6),
                                 .lines = {design},
                                 .font = {kArial, 10},
                                 .alignment = leftMiddle});
    }
    objects.push_back(separator(QStringLiteral("linSepara02"), mmRect(3, 265, 185, 0)));
    objects.push_back(
        orangeBand(QStringLiteral("txtCalce"), mmRect(3, 269, 185, 6), QStringLiteral("Termine scheda"), 10));
    return Report::Template{
        kName, page, {Report::sheetBand(QStringLiteral("Pagina"), page, std::move(objects))}};
}

Report::Template filled(const ContactRecord &card, Output output, const QDateTime &moment)
{
    Report::Template sheet = design();
    sheet.page.setOrientation(QPageLayout::Portrait);
    set(sheet, QStringLiteral("txtTitolo"), QStringLiteral("SCHEDA ANAGRAFICA CONTATTO"));
    const QStringList texts = slotTexts(card);
    for (int k = 1; k <= kSlots; ++k) {
        // Only PDF output swaps slot 22's caption; paper output keeps the caption from kCaptions.
        const char *caption = output == Output::Pdf && k == kZoneSlot ? kPdfZoneCaption : kCaptions[k - 1];
        set(sheet, slotName("titCampo", k), QString::fromUtf8(caption));
        set(sheet, slotName("txtCampo", k), texts.at(k - 1));
    }
    set(sheet, QStringLiteral("txtCalce"), Report::printedAtText(moment));
    return sheet;
}

Report::PreparedReport prepared(const ContactRecord &card, Output output, const QDateTime &moment)
{
    // The date handed to prepare is the date of the printing moment.
    return Report::prepare(filled(card, output, moment), moment.date());
}

} // namespace ContactSheet
