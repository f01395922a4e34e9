#pragma once

#include "base/storageresult.h"
#include "lists/packedlines.h"
#include "toolkit/forms.h"

class ListPanel;

// A list window read from an archive on every showing: the status lists of the appointments and the
// recontact list of the contacts. Only what is read and what a double click looks up differ; the window
// hands the record looked up back to its opener.
class ListForm : public ModalForm
{
    Q_OBJECT
public:
    // `failureKind`: the box that tells an archive failure.
    ListForm(QWidget *parent, const QString &className, const QString &caption, const QString &titleWords,
             const QString &printTitle, MsgKind failureKind);
    ListPanel *panel() const { return m_panel; }

protected:
    // The list's lines; on a failure the lines read before it are listed.
    [[nodiscard]] virtual StorageStatus readLines(PackedLines *lines) = 0;
    // Looks up a double-clicked line and keeps what it finds for the opener, also what it found before a
    // failure.
    [[nodiscard]] virtual StorageStatus lookUp(const QString &line) = 0;

    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void lstRecordsDblClick();

    ListPanel *m_panel;
    MsgKind m_failureKind;
};
