/*
 * This is a search window with two stages on one holder. panAvvio shows one captioned field per
 * SearchField from the window description. A ListPanel of results stays hidden until a search
 * succeeds, and then replaces panAvvio. Cerca gathers the typed texts in field order, counts the
 * given ones into lblConta and has collect fill the lines under the busy cursor. It then lists the
 * lines and swaps the panels. A double click looks up the selected line only when one of
 * window.pickTags applies, and every close empties the results list.
 */
#include "toolkit/searchform.h"

#include "base/text.h"
#include "lists/look.h"
#include "lists/recordsearch.h"
#include "toolkit/busyprogress.h"
#include "toolkit/controls.h"
#include "toolkit/fieldwalk.h"
#include "toolkit/listpanel.h"
#include "toolkit/widgets.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {
// Column 0 of the criteria starts at x 110, and each further column is 360 px to its right.
constexpr int kLeft = 110;
constexpr int kColumnPitch = 360;
// Row 0 of the criteria starts at y 96. Each later row adds window.rowPitch.
constexpr int kTop = 96;
} // namespace

SearchForm::SearchForm(QWidget *parent, const SearchWindow &window)
    : ModalForm(parent, window.className, window.caption, QSize(862, 560))
    , m_pickTags(window.pickTags)
    , m_walk(new FieldWalk(this))
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Look::listBackground(window.className));
    QWidget *holder = centredPanel(this, QStringLiteral("panHolder"), QSize(833, 529));

    panAvvio = new QWidget(holder);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    panAvvio->setGeometry(0, 0, 833, 529);
    panAvvio->setAttribute(Qt::WA_StyledBackground);
    panAvvio->setStyleSheet(
        Look::verticalGradient(QStringLiteral("#panAvvio"), Look::kListPanel, Look::kSilver, Look::kGrey));

    auto *strip = new QWidget(panAvvio);
    strip->setGeometry(10, 10, 813, 74);
    strip->setStyleSheet(Look::background(Qt::white));
    auto *picture = new Picture(strip, QStringLiteral("imgIstruzioni"),
                                Artwork::band(QSize(60, 60), QStringLiteral("?"), Qt::white,
                                              Look::kLightSteelBlue, Look::kStatusBlue, 20));
    picture->move(6, 7);
    const char *rowNames[] = {"lblRigo04", "lblRigo05", "lblRigo06"};
    const QString rows[] = {
        QStringLiteral(
            "Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da trovare e "
            "premere il pulsante Cerca."),
        QStringLiteral("Lasciare in bianco tutti gli altri campi."),
        QStringLiteral("Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente.")};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(rows[i], strip);
        label->setObjectName(QLatin1String(rowNames[i]));
        label->setFont(Look::noteFont());
        label->setGeometry(76, 6 + 21 * i, 730, 20);
    }

    for (const SearchField &f : window.fields) {
        // For column 1 and row 2 with a rowPitch of 70, x = 110 + 360 = 470 and y = 96 + 140 =
        // 236.
        const int x = kLeft + f.column * kColumnPitch;
        const int y = kTop + f.row * window.rowPitch;
        // A wide field covers its column plus the full pitch of the next one.
        const int width = f.wide ? kColumnPitch + window.fieldWidth : window.fieldWidth;
        auto *label = new QLabel(QString::fromUtf8(f.caption), panAvvio);
        label->setFont(window.captionFont);
        label->setGeometry(x, y, width, 20);
        auto *bar = new QFrame(panAvvio);
        bar->setObjectName(QLatin1String(f.highlight));
        // The field sits at y+24 with a height of 32 and the bar at y+20 with a height of 40, so
        // the bar edges it by 4 px on every side. The bar starts hidden and is handed to m_walk
        // with its field.
        bar->setGeometry(x - 4, y + 20, width + 8, 40);
        bar->setStyleSheet(Look::background(Look::kGold));
        bar->hide();
        auto *field = new QLineEdit(panAvvio);
        field->setObjectName(QLatin1String(f.name));
        field->setFont(Look::fieldFont());
        field->setGeometry(x, y + 24, width, 32);
        // m_criteria keeps window.fields' order, which is both the tab order and the order of the
        // texts given to collect.
        m_criteria << field;
        m_walk->add(field, bar);
    }
    // The criteria are chained into a tab order. With a single field there is nothing to chain.
    for (qsizetype i = 1; i < m_criteria.size(); ++i)
        setTabOrder(m_criteria.at(i - 1), m_criteria.at(i));
    auto *pictures = new QWidget(panAvvio);
    pictures->setGeometry(8, 96, 92, 372);
    pictures->setStyleSheet(Look::background(Qt::white));
    for (qsizetype i = 0; i < window.decorations.size(); ++i) {
        auto *decoration =
            new Picture(pictures, QStringLiteral("imgDecoro%1").arg(i + 1), window.decorations.at(i));
        // Decorations are stacked 110 px apart, so the third one sits at y 234.
        decoration->move(6, 14 + int(i) * 110);
    }

    btnAnnulla =
        pushButton(panAvvio, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"), QRect(16, 482, 150, 30));
    btnCerca =
        pushButton(panAvvio, QStringLiteral("btnCerca"), QStringLiteral("Cerca"), QRect(667, 482, 150, 30));
    lblAttendere = new QLabel(QStringLiteral("Ricerca schede in corso. Attendere..."), panAvvio);
    lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    lblAttendere->setStyleSheet(Look::textColour(Look::kDarkCyan));
    lblAttendere->setFont(Look::captionFont());
    lblAttendere->setAlignment(Qt::AlignCenter);
    lblAttendere->setGeometry(180, 486, 470, 22);
    lblAttendere->hide();
    // lblConta is never shown. Its text carries the number of criteria given in the last search.
    lblConta = new QLabel(QStringLiteral("0"), this);
    lblConta->setObjectName(QStringLiteral("lblConta"));
    lblConta->hide();

    panContainer = new ListPanel(holder, QStringLiteral("panContainer"),
                                 QStringLiteral("RISULTATI DI RICERCA"), window.printTitle);
    panContainer->move(0, 0);
    panContainer->hide();
    // The label is made without a parent, and setMiddle reparents it into the results panel's
    // bottom row.
    lblTrovate = new QLabel(QStringLiteral("Il presente elenco contiene 0 schede."));
    lblTrovate->setObjectName(QStringLiteral("lblTrovate"));
    lblTrovate->setStyleSheet(Look::textColour(Look::kDarkCyan));
    lblTrovate->setFont(Look::captionFont());
    lblTrovate->setAlignment(Qt::AlignCenter);
    panContainer->setMiddle(lblTrovate);
    // In the results, Tab goes from the find field to Trova, then the list, Stampa and Chiudi.
    setTabOrder(panContainer->txtTrova, panContainer->btnTrova);
    setTabOrder(panContainer->btnTrova, panContainer->lstRecords);
    setTabOrder(panContainer->lstRecords, panContainer->btnStampa);
    setTabOrder(panContainer->btnStampa, panContainer->btnChiudi);

    // Pressing the mouse on Cerca shows the waiting text; releasing it runs the search.
    connect(btnCerca, &QPushButton::pressed, lblAttendere, &QWidget::show);
    connect(btnCerca, &QPushButton::clicked, this, &SearchForm::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(panContainer->btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(panContainer->lstRecords, &LineList::lineDoubleClicked, this, &SearchForm::lstRecordsDblClick);
}

void SearchForm::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    panContainer->reset();
    // This needs window.fields to hold at least one field, since constFirst on an empty list is
    // not allowed.
    m_criteria.constFirst()->setFocus();
}

void SearchForm::done(int result)
{
    panContainer->lstRecords->clearLines();
    // After a successful search the waiting text is hidden only because panAvvio is. Hiding it
    // here keeps it off when panAvvio shows again.
    lblAttendere->hide();
    ModalForm::done(result);
}

void SearchForm::btnCercaClick()
{
    // A criterion counts when it is not blank, and is then matched exactly as typed, blanks included.
    QStringList typed;
    for (const QLineEdit *field : std::as_const(m_criteria))
        typed << field->text();
    // Each typed text that RecordSearch::isGiven accepts counts once. Blank ones still go to
    // collect below, in their field's position.
    lblConta->setText(QString::number(std::count_if(typed.cbegin(), typed.cend(), RecordSearch::isGiven)));

    PackedLines lines;
    const StorageStatus read = busyAction(this, [&] { return collect(typed, &lines); });
    // A failure lists nothing, unlike ListForm. The waiting text goes, the box is shown, and the
    // criteria stay on screen for another try.
    if (!read) {
        lblAttendere->hide();
        showArchiveFailure(this, read.error(), MsgKind::Plain);
        return;
    }
    // The count is taken before the lines are moved into the list.
    const qsizetype found = lines.size();
    panContainer->lstRecords->setLines(std::move(lines));
    // For 12 lines found, the label reads "... contiene 12 schede."
    lblTrovate->setText(QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(found));
    panContainer->show();
    panAvvio->hide();
    // The results' find field starts empty and takes the focus, ready for Trova.
    panContainer->txtTrova->clear();
    panContainer->txtTrova->setFocus();
}

void SearchForm::lstRecordsDblClick()
{
    // Only the openers that take a record from here get one; with any other tag the window just closes.
    if (std::any_of(m_pickTags.begin(), m_pickTags.end(), [this](Tag tag) { return taggedAs(tag); }))
        panContainer->lookUpSelected(MsgKind::Plain, [this](const QString &line) { return lookUp(line); });
    // The window accepts either way, so whatever lookUp kept before a failure still reaches the
    // opener.
    accept();
}
