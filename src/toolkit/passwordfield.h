#pragma once

#include <QFrame>
#include <QLineEdit>

// A masked password field in Verdana 14 bold with a highlight frame shown while it has the focus.
class PasswordField : public QLineEdit
{
    Q_OBJECT
public:
    PasswordField(QWidget *parent, const QString &name, const QString &frameName, QRect geometry);
    QFrame *highlight() const { return m_frame; }

signals:
    void keyReleased();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QFrame *m_frame;
};
