#pragma once

#include "agenda/statuslistform.h"
#include "toolkit/searchform.h"

#include <optional>

class QLineEdit;

// The appointment search: words in up to ten fields at once, then a result list like the status lists.
class TfrmTrovaScadenze : public SearchForm
{
    Q_OBJECT
public:
    explicit TfrmTrovaScadenze(QWidget *parent = nullptr);

    // The appointment the user double-clicked, handed back once the window is accepted.
    const std::optional<FoundAppointment> &found() const { return m_found; }

protected:
    StorageStatus collect(const QStringList &typed, PackedLines *lines) override;
    StorageStatus lookUp(const QString &line) override;

private:
    struct Criterion;
    static const Criterion kCriteria[10];
    // The controls, reached from outside only by their names.
    QLineEdit *txtData, *txtOra, *txtTipologia, *txtCausale, *txtDettagli, *txtContatto, *txtTel, *txtCel,
        *txtLuogo, *txtNote;
    std::optional<FoundAppointment> m_found;
};
