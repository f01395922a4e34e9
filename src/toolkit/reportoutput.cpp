/*
 * print hands the report's page layout and a render callback to Services::print. preview wraps a
 * QPrintPreviewWidget on a high-resolution printer set to the report's page and name. It
 * re-renders the same prepared report whenever the widget asks for pages. Its toolbar can print,
 * zoom, toggle full screen and close, and none of these touches the page setup. The dialog runs
 * modally, and the printer and dialog end when preview returns.
 */
#include "toolkit/reportoutput.h"

#include "lists/reportrender.h"
#include "toolkit/services.h"

#include <QAction>
#include <QDialog>
#include <QIcon>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace Report {

bool print(QWidget *parent, const PreparedReport &report)
{
    // The callback draws the prepared report into whatever paged device the service supplies.
    return Services::print(parent, report.page,
                           [&report](QPagedPaintDevice *device) { render(report, device); });
}

void preview(QWidget *parent, const PreparedReport &report, const PreviewOptions &options)
{
    // The printer lives on this stack frame and is used only while the dialog below runs.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report.page);
    printer.setDocName(report.name);

    // Qt's own preview dialog also offers page setup and orientation, which would change the report:
    // this window has the preview widget with only the commands that leave it as prepared.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmAnteprima"));
    dialog.setWindowTitle(QStringLiteral("Anteprima di stampa - %1").arg(report.name));
    auto *view = new QPrintPreviewWidget(&printer, &dialog);
    view->setObjectName(QStringLiteral("preview"));
    // Each paint request renders the whole report again into the preview's printer.
    QObject::connect(view, &QPrintPreviewWidget::paintRequested, &dialog,
                     [&report](QPrinter *target) { render(report, target); });

    auto *bar = new QToolBar(&dialog);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto command = [&](const char *icon, const QString &text, const char *name) {
        // An icon missing from the theme gives a null icon, and the button then shows its text
        // alone. The object name lets the action be found by name.
        QAction *action = bar->addAction(QIcon::fromTheme(QLatin1String(icon)), text);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    QObject::connect(command("document-print", QStringLiteral("Stampa"), "actStampa"), &QAction::triggered,
                     &dialog, [&] { print(&dialog, report); });
    bar->addSeparator();
    QObject::connect(command("zoom-in", QStringLiteral("Ingrandisci"), "actIngrandisci"), &QAction::triggered,
                     view, [view] { view->zoomIn(); });
    QObject::connect(command("zoom-out", QStringLiteral("Riduci"), "actRiduci"), &QAction::triggered, view,
                     [view] { view->zoomOut(); });
    QObject::connect(command("zoom-original", QStringLiteral("100%"), "actZoom100"), &QAction::triggered,
                     view, [view] {
                         view->setZoomMode(QPrintPreviewWidget::CustomZoom);
                         // 100% means a fixed factor of 1.0, which replaces any fit mode chosen
                         // before.
                         view->setZoomFactor(1.0);
                     });
    QObject::connect(command("zoom-fit-best", QStringLiteral("Pagina intera"), "actPaginaIntera"),
                     &QAction::triggered, view, [view] { view->fitInView(); });
    bar->addSeparator();
    QAction *fullScreen = command("view-fullscreen", QStringLiteral("Schermo intero"), "actSchermoIntero");
    fullScreen->setCheckable(true);
    QObject::connect(fullScreen, &QAction::toggled, &dialog, [&dialog](bool on) {
        // Only the full-screen bit is flipped, so a maximized state survives leaving full screen.
        dialog.setWindowState(on ? dialog.windowState() | Qt::WindowFullScreen
                                 : dialog.windowState() & ~Qt::WindowFullScreen);
    });
    QObject::connect(command("window-close", QStringLiteral("Chiudi"), "actChiudi"), &QAction::triggered,
                     &dialog, &QDialog::reject);

    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(view, 1);
    dialog.resize(1024, 768);

    // A zoom of 1.5 opens at 150 %. When no zoom is given, the whole page is fitted to the window.
    if (options.zoom) {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(*options.zoom);
    } else {
        view->fitInView();
    }
    // This blocks until the dialog closes. The dialog, view and printer are then destroyed with
    // this frame.
    Services::execModal(&dialog);
}

} // namespace Report
