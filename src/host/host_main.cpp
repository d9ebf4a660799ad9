// penwick: the program the user starts. It creates the application object and the main window,
// registers the desktop's plug-ins, starts the application library and runs the event loop
// until the last window has closed.

#include "core/error.h"
#include "core/storage/store_error.h"
#include "host/app_view_controller.h"
#include "host/main_window.h"
#include "main.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

// Start-up failed before anything was shown: say why on stderr and in a plain dialog, so a
// user who started a second copy, or whose data cannot be read, is not left without an answer.
int reportStartFailure(const QString& headline, const QString& reason)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(headline), qPrintable(reason));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Penwick"), headline, QMessageBox::Ok);
    box.setInformativeText(reason);
    box.exec();
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Penwick"));
    QApplication::setDesktopFileName(QStringLiteral("penwick"));
    // The run ends when its one window has been closed.
    QApplication::setQuitOnLastWindowClosed(true);

    // The session goes after the window: the root view in the window uses what it holds.
    std::unique_ptr<penwick::AppSession> session;
    auto window = std::make_unique<penwick::MainWindow>();
    try {
        session = penwick::startApp(window->viewController());
    } catch (const std::exception& e) {
        // Nothing of the window may show behind the dialog.
        window.reset();
        const QString reason = QString::fromUtf8(e.what());
        if (dynamic_cast<const penwick::StoreError*>(&e))
            return reportStartFailure(QStringLiteral("Penwick could not open its data"), reason);
        return reportStartFailure(QStringLiteral("Penwick could not start"), reason);
    }
    const int status = QApplication::exec();
    window.reset();
    return status;
}
