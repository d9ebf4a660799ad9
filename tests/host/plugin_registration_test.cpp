// The program's side of the plug-ins: the main window registers all five in their order, a
// registration that fails is reported and skipped, and the root view goes before the plug-ins.

#include "host/app_view_controller.h"
#include "host/main_window.h"
#include "host/plugin_registration.h"

#include "core/error.h"
#include "core/platform/plugin_registry.h"

#include <gtest/gtest.h>

namespace penwick {
namespace {

TEST(PluginRegistrationTest, MainWindowRegistersTheFivePluginsInOrder)
{
    MainWindow window;
    EXPECT_EQ(window.viewController().plugins().registeredNames(),
              QStringList({"file_chooser", "editor_bridge", "screen_info", "url_opener", "window_manager"}));
    EXPECT_EQ(window.centralWidget(), &window.viewController());
}

TEST(PluginRegistrationTest, FailingRegistrationIsReportedAndSkipped)
{
    PluginRegistry registry;
    testing::internal::CaptureStderr();
    const QStringList failed = registerPlugins(registry, {
        {QStringLiteral("url_opener"), [](PluginRegistry&) { throw Error(QStringLiteral("no desktop services")); }},
        {QStringLiteral("window_manager"), [](PluginRegistry&) { throw std::runtime_error("no window"); }},
        {QStringLiteral("screen_info"), [](PluginRegistry&) {}},
    });
    const std::string report = testing::internal::GetCapturedStderr();

    EXPECT_EQ(failed, QStringList({"url_opener", "window_manager"}));
    EXPECT_NE(report.find("\"url_opener\" could not be registered and is left out: no desktop services"), std::string::npos)
        << report;
    EXPECT_NE(report.find("\"window_manager\" could not be registered and is left out: no window"), std::string::npos)
        << report;
    EXPECT_THROW(registry.urlOpener(), PluginUnavailableError);
}

// A root view that still talks to the window manager while it goes, as the close handler does.
class RootUsingWindowManager final : public QWidget {
public:
    explicit RootUsingWindowManager(PluginRegistry& plugins) : plugins_(plugins) {}
    ~RootUsingWindowManager() override { plugins_.windowManager().setPreventClose(false); }

private:
    PluginRegistry& plugins_;
};

TEST(PluginRegistrationTest, RootViewGoesBeforeThePlugins)
{
    auto window = std::make_unique<MainWindow>();
    AppViewController& controller = window->viewController();
    controller.setRootView(new RootUsingWindowManager(controller.plugins()));
    EXPECT_NO_THROW(window.reset());  // under the sanitizers a use after free fails here
}

} // namespace
} // namespace penwick
