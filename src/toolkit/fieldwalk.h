#pragma once

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>

class QFrame;
class QKeyEvent;
class QWidget;

// How the user moves through a window's fields, shared by the cards and the search windows: Enter walks a
// ring of fields, each field may have a highlight frame shown while the user is in it (at most one at a
// time), and the window hears when the user really leaves a field. Opening a field's list or context
// menu does not leave it (its highlight stays), and neither does switching to another window (the
// highlight goes, the leave rule waits). A combo field counts as one field with its own line edit:
// entering it marks no entry of its list as chosen, and the mouse wheel does not change it unless the user
// is in it. Tab and Shift+Tab are left to the window's tab order.
class FieldWalk : public QObject
{
    Q_OBJECT
public:
    // A window's own key rules: true when the rule took the key press, which then goes no further (not to
    // the field, not to the Enter walk). Asked for every key press in a field but Tab and Shift+Tab.
    using KeyRule = std::function<bool(QWidget *field, QKeyEvent *key)>;
    using LeaveRule = std::function<void(QWidget *field)>;

    explicit FieldWalk(QObject *parent);

    // Puts `field` next in the Enter ring; `highlight` (optional) is shown while the user is in the field.
    void add(QWidget *field, QFrame *highlight = nullptr);
    const QList<QWidget *> &fields() const { return m_ring; }

    void setKeyRule(KeyRule rule) { m_keyRule = std::move(rule); }
    void setLeaveRule(LeaveRule rule) { m_leaveRule = std::move(rule); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void entered(QWidget *field, Qt::FocusReason reason);
    void leaving(QWidget *field, Qt::FocusReason reason);

    QList<QWidget *> m_ring;
    QHash<const QObject *, QWidget *> m_fieldOf; // each field, and each combo field's line edit
    QHash<const QWidget *, QFrame *> m_highlights;
    KeyRule m_keyRule;
    LeaveRule m_leaveRule;
};
