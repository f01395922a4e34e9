#pragma once

#include "lists/contactlines.h"
#include "toolkit/listform.h"

#include <optional>

// The contacts flagged to be contacted again, each with its pending issues. The contact card opens it
// and shows the contact double-clicked.
class TfrmRicontatta : public ListForm
{
    Q_OBJECT
public:
    explicit TfrmRicontatta(QWidget *parent = nullptr);

    // The contact the user double-clicked, handed back once the window is accepted.
    const std::optional<ContactLines::FoundContact> &found() const { return m_found; }

protected:
    StorageStatus readLines(PackedLines *lines) override;
    StorageStatus lookUp(const QString &line) override;

private:
    std::optional<ContactLines::FoundContact> m_found;
};
