#pragma once
// The desktop's side of Penwick's five platform plug-ins, registered with the view controller
// that the application library reaches them through.

#include <QString>

#include <functional>
#include <vector>

namespace penwick {

class AppViewController;
class PluginRegistry;

// One plug-in's registration: its name and what registers it.
struct PluginRegistration {
    QString name;
    std::function<void(PluginRegistry&)> registerWith;
};

// Runs each registration in turn. One that throws is reported on stderr, naming the plug-in
// and the reason, and skipped; the others still run. Returns the names of those that failed.
QStringList registerPlugins(PluginRegistry& registry, const std::vector<PluginRegistration>& registrations);

// Registers, in this order: the file chooser, the editor bridge (clipboard and images), the
// screen information, the URL opener and the window manager of the controller's window.
void registerGeneratedPlugins(AppViewController& controller);

} // namespace penwick
