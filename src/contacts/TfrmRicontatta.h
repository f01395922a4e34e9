#pragma once

#include "app/forms.h"
#include "contacts/contactlines.h"

#include <optional>

class TfrmRicontatta : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmRicontatta(QWidget *parent = nullptr);

    // The contact the user double-clicked, handed back once the window is accepted.
    const std::optional<ContactLines::FoundContact> &found() const { return m_found; }

private:
    std::optional<ContactLines::FoundContact> m_found;
};
