/*
 * Shows a list read from an archive, as a modal window that reads the list afresh each time it is
 * shown. On each showing it clears the panel's find state, calls readLines under the busy cursor,
 * and fills the panel's list, which sorts the lines. A double click passes the selected line to
 * lookUp and then accepts. Every close empties the list.
 */
#include "toolkit/listform.h"

#include "lists/look.h"
#include "toolkit/busyprogress.h"
#include "toolkit/listpanel.h"

#include <QLineEdit>
#include <QPushButton>

ListForm::ListForm(QWidget *parent, const QString &className, const QString &caption,
                   const QString &titleWords, const QString &printTitle, MsgKind failureKind)
    : ModalForm(parent, className, caption, QSize(862, 560))
    , m_failureKind(failureKind)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Look::listBackground(className));
    auto *holder = centredPanel(this, QStringLiteral("panHolder"), QSize(833, 529));
    m_panel = new ListPanel(holder, QStringLiteral("panContainer"), titleWords, printTitle);
    // Tab goes from the find field to the list, then Stampa, Trova and Chiudi.
    setTabOrder(m_panel->txtTrova, m_panel->lstRecords);
    setTabOrder(m_panel->lstRecords, m_panel->btnStampa);
    setTabOrder(m_panel->btnStampa, m_panel->btnTrova);
    setTabOrder(m_panel->btnTrova, m_panel->btnChiudi);
    connect(m_panel->btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_panel->lstRecords, &LineList::lineDoubleClicked, this, &ListForm::lstRecordsDblClick);
}

void ListForm::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    m_panel->reset();
    PackedLines lines;
    const StorageStatus read = busyAction(this, [&] { return readLines(&lines); });
    // A failing archive lists the lines read before the failure, and says that the list is incomplete.
    m_panel->lstRecords->setLines(std::move(lines));
    // The focus is placed before any failure box, so it is back in the find field once the box is
    // closed.
    m_panel->txtTrova->setFocus();
    if (!read)
        showArchiveFailure(this, read.error(), m_failureKind);
}

void ListForm::done(int result)
{
    // Every close empties the list, whether it is an accept or a reject, so the next showing
    // starts from an empty list until readLines has run again.
    m_panel->lstRecords->clearLines();
    ModalForm::done(result);
}

void ListForm::lstRecordsDblClick()
{
    m_panel->lookUpSelected(m_failureKind, [this](const QString &line) { return lookUp(line); });
    accept();
}
