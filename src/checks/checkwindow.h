#pragma once

#include "rules/checkverdicts.h"
#include "toolkit/forms.h"

#include <QLineEdit>
#include <QSize>
#include <QString>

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

// What one check window is: its frame and look, what its field takes, and how its text is judged.
struct CheckRule
{
    QString className; // TfrmXxx
    QString caption;
    QSize client;
    QSize panel;       // panContainer
    QSize logo;        // imgLogo
    QString title;     // lblTitolo
    QString banner;    // words on the banner picture
    QString fieldName; // the field's object name
    int typingLimit;
    bool digitsOnly;   // only digits can be typed (with Backspace, Delete and the arrows)
    bool tidiesTyping; // what the user types is trimmed and a-z turn into A-Z at once
    CheckVerdict (*verdict)(const QString &fieldText);
};

// The design shared by the check windows: a grey rectangle with banner, title and the strip holding the
// field and "Controlla", then "Chiudi" under it (tab order: field, Controlla, Chiudi). Enter in the field
// moves to "Controlla"; "Controlla" shows the verdict and closes the window, unless the text was refused,
// when the focus goes back to the field; "Chiudi" closes without a check.
class CheckWindow : public ModalForm
{
    Q_OBJECT
public:
    // The opener puts the text to check in the field before the window shows.
    void setFieldText(const QString &text);

protected:
    CheckWindow(QWidget *parent, const CheckRule &rule);
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void fieldTyping();
    bool fieldKeyDown(QKeyEvent *event);
    void btnControllaClick();
    void btnChiudiClick();

    const CheckRule m_rule;
    CheckField *m_field;
    QPushButton *m_btnControlla = nullptr;
    QPushButton *m_btnChiudi = nullptr;
};
