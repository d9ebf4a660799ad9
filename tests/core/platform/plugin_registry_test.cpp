// The plug-in registry: each plug-in once, in the order registered; a missing one is a clear error.

#include "core/platform/plugin_registry.h"
#include "support/platform/fake_url_opener.h"
#include "support/platform/fake_window_manager.h"

#include <gtest/gtest.h>

namespace penwick {
namespace {

// The registry takes ownership through unique_ptr and later hands back a reference to that same
// object.
TEST(PluginRegistryTest, KeepsEachPluginOnceInRegistrationOrder)
{
    PluginRegistry registry;
    auto windowManager = std::make_unique<FakeWindowManager>();
    FakeWindowManager* registered = windowManager.get();
    registry.registerWindowManager(std::move(windowManager));
    registry.registerUrlOpener(std::make_unique<FakeUrlOpener>());

    EXPECT_EQ(&registry.windowManager(), registered);
    // registeredNames lists one name per plug-in kind, in the order registered.
    EXPECT_EQ(registry.registeredNames(), QStringList({"window_manager", "url_opener"}));
    // A second plug-in of a kind already present throws and leaves the first one in place; so does
    // a null plug-in.
    EXPECT_THROW(registry.registerWindowManager(std::make_unique<FakeWindowManager>()), Error);
    EXPECT_THROW(registry.registerFileChooser(nullptr), Error);
    EXPECT_EQ(&registry.windowManager(), registered);
    // Failed registrations add no name.
    EXPECT_EQ(registry.registeredNames().size(), 2);
}

TEST(PluginRegistryTest, MissingPluginNamesWhatIsUnavailable)
{
    PluginRegistry registry;
    try {
        registry.fileChooser();
        // This line is reached only when the missing plug-in was returned instead of throwing.
        FAIL() << "a missing plug-in was handed out";
    } catch (const PluginUnavailableError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The file chooser is not available on this desktop."));
    }
}

} // namespace
} // namespace penwick
