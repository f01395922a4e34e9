#pragma once

#include "base/storageresult.h"
#include "lists/exportgrid.h"
#include "toolkit/forms.h"
#include "toolkit/services.h"

#include <QDate>
#include <QString>

#include <span>

class ExportModel;
class HintBar;
class Picture;
class PictureButton;
class QLabel;
class QTableView;

// What one export window is: its frame and title, the grid's columns and rows, the file it writes and its
// help. The five export windows differ only in this.
struct ExportWindow
{
    QString className; // TfrmXxx
    QString caption;
    QString titleWords;    // the words of the title picture
    bool clockAndCalendar; // the title between a clock and a calendar page, or a plain banner
    std::span<const ExportColumn> columns;
    // Reads the grid's rows; `chosen` is the day picked on the agenda's calendar (the day and month
    // windows). On a failure the rows read before it are shown.
    StorageStatus (*collect)(const QDate &chosen, PackedRows *rows);
    MsgKind failureKind; // the box that tells a failure to read the archive
    QString fileName;
    QString sheetName;
    const char *help; // the name of its help text (see HelpText)
    // The calendar or address-book commands at the right end of the status strip.
    enum class Commands { None, Calendar, CalendarWithImport, AddressBook };
    Commands exchange = Commands::None;
    int calendarSelection = 0; // Exchange::Selection of the calendar export
    // The record fields whose document columns hold numbers and dates (-1: none).
    int amountField = -1;
    int dateField = -1;
};

// The design shared by the export windows: a white strip with the title picture and the three commands
// (export, help, exit), the grid of every field of the records it shows, and the status strip. The grid is
// filled once, when the window shows; the export writes what the grid holds.
class ExportForm : public ModalForm
{
    Q_OBJECT
public:
    // The day or month to show (the day and month windows): the opener sets it before the window shows.
    void setChosenDate(const QDate &date) { m_chosen = date; }

protected:
    // The controls, reached from outside only by their names.
    Picture *imgLogo;
    Picture *icoHand;
    PictureButton *cmdEsporta;
    PictureButton *cmdGuida;
    PictureButton *cmdEsci;
    QTableView *grdRecords;
    QWidget *shpInfo;
    QLabel *panInfo;
    PictureButton *cmdEsportaCalendario = nullptr;
    PictureButton *cmdImportaCalendario = nullptr;
    PictureButton *cmdEsportaRubrica = nullptr;
    PictureButton *cmdImportaRubrica = nullptr;

    ExportForm(QWidget *parent, const ExportWindow &window);
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsportaCalendarioClick();
    void addExchangeCommands(HintBar *hints);

    const ExportWindow m_window;
    ExportModel *m_model;
    QDate m_chosen;
    bool m_filled = false;
};
