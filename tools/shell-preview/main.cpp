// shell-preview: shows the application root over throwaway stores, in the theme asked for, and
// optionally writes the window to a PNG; for looking at the shell's layout and colours.
//
//   shell-preview [--family journal|nord|dracula] [--variant dark|light|highContrast]
//                 [--tab 0..4] [--png FILE] [--size WxH]

#include "app.h"
#include "core/platform/in_memory_credential_store.h"
#include "core/storage/storage_service.h"
#include "core/theme/theme_notifier.h"
#include "core/theme/theme_variant.h"
#include "core/time/clock.h"
#include "providers/app_scope.h"
#include "providers/selected_tab_provider.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"family", "Theme family id.", "id", "journal"});
    parser.addOption({"variant", "dark, light or highContrast.", "variant", "dark"});
    parser.addOption({"tab", "Selected tab, 0 to 4.", "tab", "0"});
    parser.addOption({"png", "Write the window to this PNG and quit.", "file"});
    parser.addOption({"size", "Window size.", "WxH", "1200x800"});
    // Unknown options or --help make process print a message and end the program here.
    parser.process(app);

    // The stores live in a temporary directory that is removed when dir goes out of scope at the
    // end of main, so a preview starts empty and leaves nothing behind.
    QTemporaryDir dir;
    penwick::StorageService storage(dir.path());
    storage.init();
    penwick::SystemClock clock;
    penwick::InMemoryCredentialStore credentials;
    penwick::AppScope scope(clock);
    scope.bindStorageService(storage);
    scope.bindCredentialStore(credentials);

    scope.theme().setFamily(parser.value("family"));
    const auto variant = penwick::themeVariantFromName(parser.value("variant"));
    // An unrecognised variant name gives an empty optional, which falls back to dark.
    scope.theme().setVariant(variant.value_or(penwick::ThemeVariant::dark));
    // Text that is not a number converts to 0, the first tab.
    scope.selectedTab().select(parser.value("tab").toInt());

    penwick::PenwickApp root(scope);
    const QStringList size = parser.value("size").split('x');
    // A malformed size such as "1200" has a missing part; value() gives an empty string for it,
    // and toInt turns that into 0.
    root.resize(size.value(0).toInt(), size.value(1).toInt());
    root.move(0, 0);
    root.show();

    if (parser.isSet("png")) {
        // The 300 ms delay lets the event loop lay out and paint the window before grab captures
        // it. If writing fails, only a message is printed, and the application still quits.
        QTimer::singleShot(300, &root, [&] {
            if (!root.grab().save(parser.value("png")))
                std::fprintf(stderr, "could not write %s\n", qUtf8Printable(parser.value("png")));
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
