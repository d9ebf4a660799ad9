#pragma once
// MainWindow: Penwick's one top-level window. It hosts the application library's view and
// registers the desktop's plug-ins; its size and place are left to the library's start-up.

#include <QMainWindow>

namespace penwick {

class AppViewController;

// Contract: built with the view controller as its content, keeping the window's own geometry,
// and with the five plug-ins registered with that controller. Adds nothing else to QMainWindow.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    AppViewController& viewController() const { return *viewController_; }

private:
    AppViewController* viewController_;
};

} // namespace penwick
