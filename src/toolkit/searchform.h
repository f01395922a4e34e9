#pragma once

#include "base/storageresult.h"
#include "lists/packedlines.h"
#include "toolkit/forms.h"

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QStringList>

class FieldWalk;
class ListPanel;
class QLineEdit;
class QPushButton;

// One criterion field of a search window: its name, its highlight bar, its caption and its place in the
// two columns (a wide field runs across both).
struct SearchField
{
    const char *name;
    const char *highlight;
    const char *caption;
    int column, row;
    bool wide = false;
};

// What tells one search window from another, besides its record.
struct SearchWindow
{
    QString className;
    QString caption;
    QString printTitle;
    QList<SearchField> fields; // in their Enter and tab order
    QList<Tag> pickTags;       // the openers' tags for which a double click hands a record back
    int fieldWidth;            // of a field in one column
    int rowPitch;
    QList<QPixmap> decorations; // pictures on a white strip left of the criteria, top to bottom
    QFont captionFont;          // of the criteria's captions
};

// The criteria's places out of a window's table whose rows hold them in `place`.
template <class Table> QList<SearchField> searchFields(const Table &table)
{
    QList<SearchField> fields;
    for (const auto &row : table)
        fields.append(row.place);
    return fields;
}

// A search window: words typed into up to ten fields at once, each looked for in its own record field,
// then a result list like the status lists. It has two faces on one spot, the criteria (panAvvio) and,
// after the search, the results (panContainer); a new search needs a new opening. The appointment search
// and the contact search differ only in their table, their record and what they hand back.
class SearchForm : public ModalForm
{
    Q_OBJECT
public:
    SearchForm(QWidget *parent, const SearchWindow &window);

protected:
    // The criterion field of the table's row `index`.
    QLineEdit *criterion(qsizetype index) const { return m_criteria.at(index); }
    // The lines of the records in which every given criterion occurs in its field; `typed` holds the
    // criteria's texts in the table's order. On a failure the lines read before it are kept.
    [[nodiscard]] virtual StorageStatus collect(const QStringList &typed, PackedLines *lines) = 0;
    // Looks up a double-clicked line and keeps what it finds for the opener, also what it found before a
    // failure.
    [[nodiscard]] virtual StorageStatus lookUp(const QString &line) = 0;

    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    // The controls, reached from outside only by their names.
    QWidget *panAvvio;
    QPushButton *btnCerca;
    QPushButton *btnAnnulla;
    QLabel *lblAttendere;
    QLabel *lblConta;
    ListPanel *panContainer;
    QLabel *lblTrovate;

    void btnCercaClick();
    void lstRecordsDblClick();

    QList<Tag> m_pickTags;
    QList<QLineEdit *> m_criteria; // in the table's order
    FieldWalk *m_walk;             // Enter walks the criteria; each shows its highlight bar while entered
};
