#pragma once

#include "app/keys.h"

#include <QLineEdit>
#include <QSize>
#include <QString>

class ModalForm;
class QKeyEvent;
class QPushButton;

// The entry field of a check window. At most typingLimit characters can be typed or pasted, but a longer
// text put in by the opener is kept whole: the window's length check must see what the opener really
// holds, not a silently cut copy that might even pass the check.
class CheckField : public QLineEdit
{
    Q_OBJECT
public:
    CheckField(QWidget *parent, const QString &name, int typingLimit);
    int typingLimit() const { return m_limit; }

private:
    int m_limit;
};

// What differs between the four check windows.
struct CheckWindowLook
{
    QSize panel;    // panContainer
    QSize logo;     // imgLogo
    QString title;  // lblTitolo
    QString banner; // words on the banner picture
};

struct CheckWindowParts
{
    QPushButton *btnControlla;
    QPushButton *btnChiudi;
};

// Lays out a check window around its field: the grey rectangle with banner, title and the strip holding
// the field and "Controlla", then "Chiudi" under it. Tab order: field, Controlla, Chiudi.
CheckWindowParts buildCheckWindow(ModalForm *window, const CheckWindowLook &look, CheckField *field);

// Trims what the user typed and turns a-z into A-Z, keeping the caret where the user was typing.
void tidyTypedText(QLineEdit *field);
