#pragma once
// PluginRegistry: where the program that hosts Penwick puts the desktop's side of the five
// platform plug-ins, and where the application library finds them.

#include "core/error.h"
#include "core/platform/editor_bridge.h"
#include "core/platform/file_chooser.h"
#include "core/platform/screen_info.h"
#include "core/platform/url_opener.h"
#include "core/platform/window_manager.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace penwick {

// Asking for a plug-in that was never registered.
class PluginUnavailableError : public Error {
public:
    using Error::Error;
};

// Contract: each plug-in is registered at most once and kept for the life of the registry;
// registering a missing plug-in or one that is registered already throws penwick::Error and
// changes nothing. Asking for a plug-in that is not registered throws PluginUnavailableError.
class PluginRegistry {
public:
    // The plug-ins' names, in the order the host registers them.
    static constexpr const char* kFileChooser = "file_chooser";
    static constexpr const char* kEditorBridge = "editor_bridge";
    static constexpr const char* kScreenInfo = "screen_info";
    static constexpr const char* kUrlOpener = "url_opener";
    static constexpr const char* kWindowManager = "window_manager";

    PluginRegistry();
    ~PluginRegistry();
    PluginRegistry(const PluginRegistry&) = delete;
    PluginRegistry& operator=(const PluginRegistry&) = delete;

    void registerFileChooser(std::unique_ptr<FileChooser> plugin);
    void registerEditorBridge(std::unique_ptr<EditorBridge> plugin);
    void registerScreenInfo(std::unique_ptr<ScreenInfo> plugin);
    void registerUrlOpener(std::unique_ptr<UrlOpener> plugin);
    void registerWindowManager(std::unique_ptr<WindowManager> plugin);

    FileChooser& fileChooser() const;
    EditorBridge& editorBridge() const;
    ScreenInfo& screenInfo() const;
    UrlOpener& urlOpener() const;
    WindowManager& windowManager() const;

    // The names of the registered plug-ins, in the order they were registered.
    const QStringList& registeredNames() const { return names_; }

private:
    template <typename Plugin>
    void put(std::unique_ptr<Plugin>& slot, std::unique_ptr<Plugin> plugin, const char* name);
    template <typename Plugin>
    static Plugin& get(const std::unique_ptr<Plugin>& slot, const QString& what);

    std::unique_ptr<FileChooser> fileChooser_;
    std::unique_ptr<EditorBridge> editorBridge_;
    std::unique_ptr<ScreenInfo> screenInfo_;
    std::unique_ptr<UrlOpener> urlOpener_;
    std::unique_ptr<WindowManager> windowManager_;
    QStringList names_;
};

} // namespace penwick
