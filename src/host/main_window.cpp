#include "host/main_window.h"

#include "host/app_view_controller.h"
#include "host/plugin_registration.h"

namespace penwick {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), viewController_(new AppViewController)
{
    // Making the controller the content would otherwise size the window to the controller.
    const QRect frame = geometry();
    setCentralWidget(viewController_);
    setGeometry(frame);
    registerGeneratedPlugins(*viewController_);
}

} // namespace penwick
