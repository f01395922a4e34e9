#pragma once

#include "toolkit/forms.h"

class Picture;
class PictureButton;
class QPlainTextEdit;
class QPushButton;

// The help window: each opener gives its own title and text.
class TfrmGuida : public ModalForm
{
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget *parent = nullptr);

    // Opens the help modally over the opener with the given title and text.
    static void showHelp(QWidget *opener, const QString &title, const QString &text);
    // The help text `name` built into the program (see HelpText).
    static void showHelp(QWidget *opener, const QString &name);

private:
    // The controls, reached from outside only by their names.
    QLabel *lblTitolo;
    QPlainTextEdit *txtGuida;
    PictureButton *imgPDF;
    PictureButton *lnkWeb;
    QPushButton *btnChiudi;

    void openManual();
};
