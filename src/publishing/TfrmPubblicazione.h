#pragma once

#include "publish/serversettings.h"
#include "toolkit/forms.h"

class BackgroundPublishing;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The settings of publishing to a CalDAV and CardDAV server: the collections (found from the server's
// address, or typed), the user, the password (kept in the desktop's keyring when the user wants), a test
// of the connection, and a publish on demand.
class TfrmPubblicazione : public ModalForm
{
    Q_OBJECT
public:
    TfrmPubblicazione(QWidget *parent, BackgroundPublishing *publishing);

private:
    void cmdCercaClick();
    void cmdProvaClick();
    void cmdSalvaClick();
    void cmdPubblicaClick();

    ServerSettings::Settings typed() const;
    // The settings typed, checked; false (after a box) when they are not usable.
    bool checkedSettings(ServerSettings::Settings *settings);
    // The password typed, else the one kept; empty (after a box) when there is none.
    QString password();
    bool save(const ServerSettings::Settings &settings);
    void setWorking(bool working);
    void showResult(const QString &text);

    QLineEdit *txtServer;
    QPushButton *cmdCerca;
    QLineEdit *txtUtente;
    QLineEdit *txtPassword;
    QCheckBox *chkRicorda;
    QComboBox *cboCalendario;
    QComboBox *cboRubrica;
    QLabel *lblEsito;
    QPushButton *cmdProva;
    QPushButton *cmdPubblica;
    QPushButton *cmdSalva;
    QPushButton *btnChiudi;
    BackgroundPublishing *m_publishing;
};
