#pragma once

#include "storage/fixedrecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QWidget>

// How a card control holds its record field.
enum class FieldControl {
    Line,        // a text field: the field's text as it is
    ListedCombo, // a combo field with a list: the text, with no entry of the list marked as chosen
    YesNoTick,   // a tick box: ticked for "Sì", unticked for "No", left as it was for anything else
};

// Shows a text in a combo field without marking any entry of its list as chosen.
inline void setUnselected(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

// A card's field table bound to the controls the card made from it: which record field each control holds
// and how, and what a new card shows in it. A new card, showing a record, reading the card back and
// anything else that walks the fields use it.
template <class Record> class CardFields
{
public:
    struct Bound
    {
        typename Record::Field field;
        QWidget *control;
        FieldControl kind;
        QString newCard;
    };

    // A table whose controls the card made from it.
    explicit CardFields(QList<Bound> bound)
        : m_bound(std::move(bound))
    {}

    const QList<Bound> &fields() const { return m_bound; }

    // The control of a field of the table.
    QWidget *control(typename Record::Field field) const
    {
        for (const Bound &b : m_bound) {
            if (b.field == field)
                return b.control;
        }
        Q_ASSERT_X(false, "CardFields::control", "a field without a control");
        return nullptr;
    }

    // Puts the new card's values into the controls.
    void clear() const
    {
        Record blank;
        for (const Bound &b : m_bound)
            blank.setValue(b.field, b.newCard);
        show(blank);
    }

    // Puts every field of the table into its control, as stored (no input rule applied).
    void show(const Record &record) const
    {
        for (const Bound &b : m_bound) {
            switch (b.kind) {
            case FieldControl::Line:
                static_cast<QLineEdit *>(b.control)->setText(record.value(b.field));
                break;
            case FieldControl::ListedCombo:
                setUnselected(static_cast<QComboBox *>(b.control), record.value(b.field));
                break;
            case FieldControl::YesNoTick: {
                const QStringView text = record.view(b.field);
                if (text == YesNo::Yes)
                    static_cast<QCheckBox *>(b.control)->setChecked(true);
                else if (text == YesNo::No)
                    static_cast<QCheckBox *>(b.control)->setChecked(false);
                break;
            }
            }
        }
    }

    // Reads every field of the table from its control into the record.
    void read(Record &record) const
    {
        for (const Bound &b : m_bound) {
            switch (b.kind) {
            case FieldControl::Line:
                record.setValue(b.field, static_cast<QLineEdit *>(b.control)->text());
                break;
            case FieldControl::ListedCombo:
                record.setValue(b.field, static_cast<QComboBox *>(b.control)->currentText());
                break;
            case FieldControl::YesNoTick:
                record.setValue(b.field, YesNo::text(static_cast<QCheckBox *>(b.control)->isChecked()));
                break;
            }
        }
    }

private:
    QList<Bound> m_bound;
};
