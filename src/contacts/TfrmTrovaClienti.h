#pragma once

#include "lists/contactlines.h"
#include "toolkit/searchform.h"

#include <optional>

class QLineEdit;

// The contact search and picker: words in up to ten fields at once, then the contacts found. The contact
// card, the appointment card and the interval summary request open it to take a contact from it.
class TfrmTrovaClienti : public SearchForm
{
    Q_OBJECT
public:
    explicit TfrmTrovaClienti(QWidget *parent = nullptr);

    // The contact the user double-clicked, handed back once the window is accepted.
    const std::optional<ContactLines::FoundContact> &found() const { return m_found; }

protected:
    StorageStatus collect(const QStringList &typed, PackedLines *lines) override;
    StorageStatus lookUp(const QString &line) override;

private:
    struct Criterion;
    static const Criterion kCriteria[10];
    // The controls, reached from outside only by their names.
    QLineEdit *txtCliente, *txtComuneRes, *txtPartitaIva, *txtCodFisc, *txtDocumento, *txtOccupazione,
        *txtProdotti, *txtZona, *txtQuestioni, *txtNote;
    std::optional<ContactLines::FoundContact> m_found;
};
