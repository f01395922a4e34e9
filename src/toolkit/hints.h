#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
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
    // A control without a hint whose own mouse handling must go on (a grid selecting cells as the mouse
    // drags): moving over it empties the strip.
    void addClearing(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_strip;
    QHash<const QObject *, QString> m_hints;
    QSet<const QObject *> m_clearing;
};
