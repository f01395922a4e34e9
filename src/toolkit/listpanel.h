#pragma once

#include "base/storageresult.h"
#include "lists/packedlines.h"
#include "toolkit/services.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class Picture;
class PictureButton;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Report {
class TextLines;
}

// The lines of a LineList, in their shown order. A string is made only for the rows the view asks for.
// The lines are shared, never changed: Trova and the printout read them in place.
class LineModel : public QAbstractListModel
{
public:
    explicit LineModel(QObject *parent);
    void setLines(std::shared_ptr<const PackedLines> lines);
    const std::shared_ptr<const PackedLines> &lines() const { return m_lines; }
    QStringView line(int row) const { return m_lines->at(row); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    std::shared_ptr<const PackedLines> m_lines;
};

// A sorted list of text lines in a monospaced font, filled in one go (model-backed, so archives of any
// size list quickly). Its order is the sorted lists' order: A-Z folded, otherwise by character.
class LineList : public QListView
{
    Q_OBJECT
public:
    LineList(QWidget *parent, int pointSize);
    void setLines(PackedLines lines); // sorts them
    // Lines whose order is already known: `order` is what LineOrder::order gives for them.
    void setLines(const PackedLines &lines, const std::vector<qsizetype> &order);
    // Lines already in the list's order.
    void setOrderedLines(PackedLines lines);
    // The lines as shown, shared with the list: read in place, with no string per line.
    const PackedLines &shownLines() const { return *m_model->lines(); }
    // The same for a printout, which keeps them alive while it lives.
    Report::TextLines printedLines() const;
    int count() const;
    int selectedRow() const;
    void selectRow(int row);
    QString selectedLine() const;
    void clearLines();

signals:
    // Any double click on the list, on a line or on its empty part.
    void lineDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    LineModel *m_model;
};

// The body of every list window of appointments and contacts: the find strip, the list, print and close.
// The owner fills the lines and handles the double click.
class ListPanel : public QWidget
{
    Q_OBJECT
public:
    ListPanel(QWidget *parent, const QString &name, const QString &titleWords, const QString &printTitle);

    // A new showing: no last search, empty find field.
    void reset();
    // Lays out the bottom row with something between the two buttons (the search's count).
    void setMiddle(QWidget *middle);
    // The double click's look-up of the selected line, under the busy cursor; nothing when no line is
    // selected. `lookUp` keeps what it found, also before a failure, which is then told in a box of
    // `failureKind`. The window closes afterwards either way.
    void lookUpSelected(MsgKind failureKind, const std::function<StorageStatus(const QString &line)> &lookUp);

private:
    // The controls: the list windows that own a panel work them; everyone else reaches them by name.
    friend class ListForm;
    friend class SearchForm;
    friend class StatusListForm;
    friend class TfrmRiepCosti;
    Picture *imgLogo;
    QLabel *lblRigo01, *lblRigo02, *lblRigo03;
    Picture *imgLente;
    QLineEdit *txtTrova;
    QPushButton *btnTrova;
    LineList *lstRecords;
    QPushButton *btnStampa;
    QPushButton *btnChiudi;

    void btnTrovaClick();
    void btnStampaClick();

    QString m_printTitle;
    QString m_lastSearch;
};
