#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QWidget>

class QLabel;

// The status strip of a work window: moving the mouse over a control with a hint shows the hint,
// moving it over the background (the window, its panels, plain pictures) empties the strip.
class HintBar : public QObject
{
    Q_OBJECT
public:
    explicit HintBar(QLabel *strip);
    void add(QWidget *control, const QString &hint);
    void addBackground(QWidget *background);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_strip;
    QHash<const QObject *, QString> m_hints;
};
