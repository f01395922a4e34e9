#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The plain controls that windows place by hand.

// A push button in the captions' font with the hand cursor, pressed by Enter when it has the focus.
QPushButton *pushButton(QWidget *parent, const QString &name, const QString &text, QRect geometry);

// A label in `font`, its text in `colour`.
QLabel *label(QWidget *parent, const QString &name, const QString &text, QRect geometry, const QFont &font,
              QColor colour = Qt::black);
