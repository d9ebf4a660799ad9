#pragma once
// AppViewController: the view inside the main window that hosts the application library: it
// holds the plug-in registry the library reaches and shows the library's root view.

#include "core/platform/plugin_registry.h"
#include "main.h"

#include <QPointer>
#include <QWidget>

namespace penwick {

// Contract: fills its area with the root view it is given; deletes that view before the
// plug-ins, which the view may still be using while it goes.
class AppViewController final : public QWidget, public AppHost {
    Q_OBJECT
public:
    explicit AppViewController(QWidget* parent = nullptr);
    ~AppViewController() override;

    PluginRegistry& plugins() override { return plugins_; }
    void setRootView(QWidget* root) override;
    QWidget* rootView() const { return rootView_; }

private:
    PluginRegistry plugins_;
    QPointer<QWidget> rootView_;
};

} // namespace penwick
