/*
 * Runs the desktop's plug-in registrations against a registry, each guarded so that one failure
 * leaves the others registered; registerGeneratedPlugins supplies the five Qt implementations for
 * the controller's window.
 */
#include "host/plugin_registration.h"

#include "core/platform/plugin_registry.h"
#include "host/app_view_controller.h"
#include "platform_qt/qt_editor_bridge.h"
#include "platform_qt/qt_file_chooser.h"
#include "platform_qt/qt_screen_info.h"
#include "platform_qt/qt_url_opener.h"
#include "platform_qt/qt_window_manager.h"

#include <QStringList>

#include <cstdio>
#include <exception>

namespace penwick {

QStringList registerPlugins(PluginRegistry& registry, const std::vector<PluginRegistration>& registrations)
{
    QStringList failed;
    for (const PluginRegistration& registration : registrations) {
        // Only std::exception is caught; the failed name is kept and the loop goes on.
        try {
            registration.registerWith(registry);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Penwick: the plug-in \"%s\" could not be registered and is left out: %s\n",
                         qPrintable(registration.name), e.what());
            failed.append(registration.name);
        }
    }
    return failed;
}

void registerGeneratedPlugins(AppViewController& controller)
{
    // The controller's top-level window, the MainWindow whose central widget it already is when
    // called from there; the file chooser and the window manager take it.
    QWidget* window = controller.window();
    // The returned names of failed plug-ins are not used here; failures show only on stderr.
    registerPlugins(controller.plugins(), {
        {QLatin1String(PluginRegistry::kFileChooser),
         [window](PluginRegistry& r) { r.registerFileChooser(std::make_unique<QtFileChooser>(window)); }},
        {QLatin1String(PluginRegistry::kEditorBridge),
         [](PluginRegistry& r) { r.registerEditorBridge(std::make_unique<QtEditorBridge>()); }},
        {QLatin1String(PluginRegistry::kScreenInfo),
         [](PluginRegistry& r) { r.registerScreenInfo(std::make_unique<QtScreenInfo>()); }},
        {QLatin1String(PluginRegistry::kUrlOpener),
         [](PluginRegistry& r) { r.registerUrlOpener(std::make_unique<QtUrlOpener>()); }},
        {QLatin1String(PluginRegistry::kWindowManager),
         [window](PluginRegistry& r) { r.registerWindowManager(std::make_unique<QtWindowManager>(*window)); }},
    });
}

} // namespace penwick
