/*
 * Owns one implementation for each platform interface and hands out references to them. Every
 * register call goes through put, which rejects a null or second plug-in before changing anything
 * and records the name, so registeredNames keeps registration order. Every accessor goes through
 * get, which turns an empty slot into PluginUnavailableError with a readable message. No shown
 * code empties a slot before destruction, so returned references stay valid while the registry
 * lives.
 */
#include "core/platform/plugin_registry.h"

namespace penwick {

PluginRegistry::PluginRegistry() = default;

// The window manager goes first: the others may hold on to the window it manages.
PluginRegistry::~PluginRegistry()
{
    windowManager_.reset();
}

template <typename Plugin>
void PluginRegistry::put(std::unique_ptr<Plugin>& slot, std::unique_ptr<Plugin> plugin, const char* name)
{
    // Both checks come before the move, so a throw leaves the slot and the name list exactly as
    // they were.
    if (!plugin)
        throw Error(QStringLiteral("The plug-in \"%1\" was given without an implementation.").arg(QLatin1String(name)));
    if (slot)
        throw Error(QStringLiteral("The plug-in \"%1\" is registered already.").arg(QLatin1String(name)));
    slot = std::move(plugin);
    names_.append(QLatin1String(name));
}

template <typename Plugin>
Plugin& PluginRegistry::get(const std::unique_ptr<Plugin>& slot, const QString& what)
{
    // what is the subject of the message: "The clipboard" gives "The clipboard is not available on
    // this desktop."
    if (!slot)
        throw PluginUnavailableError(QStringLiteral("%1 is not available on this desktop.").arg(what));
    return *slot;
}

void PluginRegistry::registerFileChooser(std::unique_ptr<FileChooser> plugin)
{
    put(fileChooser_, std::move(plugin), kFileChooser);
}

void PluginRegistry::registerEditorBridge(std::unique_ptr<EditorBridge> plugin)
{
    put(editorBridge_, std::move(plugin), kEditorBridge);
}

void PluginRegistry::registerScreenInfo(std::unique_ptr<ScreenInfo> plugin)
{
    put(screenInfo_, std::move(plugin), kScreenInfo);
}

void PluginRegistry::registerUrlOpener(std::unique_ptr<UrlOpener> plugin)
{
    put(urlOpener_, std::move(plugin), kUrlOpener);
}

void PluginRegistry::registerWindowManager(std::unique_ptr<WindowManager> plugin)
{
    put(windowManager_, std::move(plugin), kWindowManager);
}

FileChooser& PluginRegistry::fileChooser() const
{
    return get(fileChooser_, QStringLiteral("The file chooser"));
}

EditorBridge& PluginRegistry::editorBridge() const
{
    return get(editorBridge_, QStringLiteral("The clipboard"));
}

ScreenInfo& PluginRegistry::screenInfo() const
{
    return get(screenInfo_, QStringLiteral("Screen information"));
}

UrlOpener& PluginRegistry::urlOpener() const
{
    return get(urlOpener_, QStringLiteral("Opening web addresses"));
}

WindowManager& PluginRegistry::windowManager() const
{
    return get(windowManager_, QStringLiteral("The window manager"));
}

} // namespace penwick
