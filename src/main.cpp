// Penwick's start-up: the stores, the window's geometry from the last run, the application
// root, and the close sequence that keeps the geometry for the next run.

#include "main.h"

#include "app.h"
#include "core/error.h"
#include "core/platform/plugin_registry.h"
#include "core/platform/secret_service_credential_store.h"
#include "core/storage/storage_service.h"
#include "core/theme/font_loader.h"
#include "core/time/clock.h"
#include "providers/app_scope.h"
#include "services/damage_notice.h"
#include "services/orphaned_entries.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>

namespace penwick {

namespace {

// The settings keys of the window's geometry, and what a first run uses.
constexpr const char* kWindowX = "windowX";
constexpr const char* kWindowY = "windowY";
constexpr const char* kWindowWidth = "windowWidth";
constexpr const char* kWindowHeight = "windowHeight";
constexpr double kDefaultWidth = 1200;
constexpr double kDefaultHeight = 800;
const QSizeF kMinimumSize(900, 600);

// A stored geometry number; anything else (absent, text, not finite) counts as absent.
std::optional<double> storedNumber(const Store& settings, const char* key)
{
    const Value value = settings.get(key);
    if (!value.isNumber())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

// Sits between the provider scope and the application root: shows nothing but its child, and
// when the user closes the window settles the editor's unsaved edits (asking when they cannot
// be saved), keeps the window's place and size in the "settings" store, then destroys the window.
class WindowCloseHandler final : public QWidget, public WindowListener {
public:
    WindowCloseHandler(StorageService& storage, WindowManager& windowManager, PenwickApp* child)
        : storage_(storage), windowManager_(windowManager), app_(child)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(child);
        windowManager_.addListener(*this);
    }

    ~WindowCloseHandler() override { windowManager_.removeListener(*this); }

    void onWindowClose() override
    {
        app_->settleUnsavedEdits();
        saveGeometry();
        try {
            windowManager_.destroy();
        } catch (const Error&) {
            // The window is gone already; the run ends all the same.
            QCoreApplication::quit();
        }
    }

private:
    // Each write finishes before the next; the first failure skips the rest. The geometry is
    // a convenience: failing to keep it must never keep the window open, so a failure is dropped.
    void saveGeometry()
    {
        try {
            const QPointF position = windowManager_.getPosition();
            const QSizeF size = windowManager_.getSize();
            Store& settings = storage_.settingsBox();
            settings.put(kWindowX, position.x());
            settings.put(kWindowY, position.y());
            settings.put(kWindowWidth, size.width());
            settings.put(kWindowHeight, size.height());
        } catch (const std::exception&) {
        }
    }

    StorageService& storage_;
    WindowManager& windowManager_;
    PenwickApp* app_;
};

// Runs from the event loop once the window is prepared: place, show, focus, then intercept
// the close button. A failure here leaves no window to work in, so the run ends with it.
void showPreparedWindow(WindowManager& windowManager, std::optional<QPointF> position)
{
    try {
        if (position)
            windowManager.setPosition(*position);
        windowManager.show();
        windowManager.focus();
        windowManager.setPreventClose(true);
    } catch (const Error& e) {
        std::fprintf(stderr, "Penwick could not show its window: %s\n", e.what());
        QCoreApplication::exit(1);
    }
}

// Entries without a journal go into "Recovered entries" before any list reads the stores.
// Failing that, they stay where they are, unseen, until a later start manages it; the run goes
// on, and the console says why.
qsizetype gatherOrphans(StorageService& storage, const Clock& clock)
{
    try {
        return gatherOrphanedEntries(storage, clock).moved;
    } catch (const Error& e) {
        std::fprintf(stderr, "Penwick could not gather the entries whose journal is gone: %s\n", e.what());
        return 0;
    }
}

} // namespace

struct AppSession::Parts {
    std::unique_ptr<Clock> ownClock;
    std::unique_ptr<CredentialStore> ownCredentials;
    std::unique_ptr<StorageService> storage;
    std::unique_ptr<AppScope> scope;
};

AppSession::AppSession(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

AppSession::~AppSession()
{
    parts_->scope.reset();  // the state holders go before the stores they write to
}

StorageService& AppSession::storage() const { return *parts_->storage; }

AppScope& AppSession::scope() const { return *parts_->scope; }

std::unique_ptr<AppSession> startApp(AppHost& host, StartOptions options)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw Error(QStringLiteral("Penwick's start-up needs a running QApplication."));

    auto parts = std::make_unique<AppSession::Parts>();
    const Clock* clock = options.clock;
    if (!clock) {
        parts->ownClock = std::make_unique<SystemClock>();
        clock = parts->ownClock.get();
    }
    CredentialStore* credentials = options.credentials;
    if (!credentials) {
        parts->ownCredentials = std::make_unique<SecretServiceCredentialStore>();
        credentials = parts->ownCredentials.get();
    }

    parts->storage = std::make_unique<StorageService>(options.documentsDirectory);
    StorageService& storage = *parts->storage;
    storage.init();
    const qsizetype orphansGathered = gatherOrphans(storage, *clock);

    WindowManager& windowManager = host.plugins().windowManager();
    windowManager.ensureInitialized();

    const Store& settings = storage.settingsBox();
    const std::optional<double> x = storedNumber(settings, kWindowX);
    const std::optional<double> y = storedNumber(settings, kWindowY);
    const std::optional<double> width = storedNumber(settings, kWindowWidth);
    const std::optional<double> height = storedNumber(settings, kWindowHeight);

    WindowOptions windowOptions;
    windowOptions.size = QSizeF(width.value_or(kDefaultWidth), height.value_or(kDefaultHeight));
    windowOptions.center = !x.has_value();
    windowOptions.minimumSize = kMinimumSize;
    windowOptions.title = QStringLiteral("Penwick");

    std::optional<QPointF> position;
    if (x && y)
        position = QPointF(*x, *y);
    windowManager.waitUntilReadyToShow(windowOptions, [&windowManager, position] {
        showPreparedWindow(windowManager, position);
    });

    parts->scope = std::make_unique<AppScope>(*clock);
    AppScope& scope = *parts->scope;
    scope.bindStorageService(storage);
    scope.bindCredentialStore(*credentials);
    scope.bindPlugins(host.plugins());
    scope.setStartupNotice(damageNotice(storage.salvageReports(), orphansGathered));

    auto session = std::make_unique<AppSession>(std::move(parts));
    auto root = std::make_unique<WindowCloseHandler>(storage, windowManager, new PenwickApp(scope));
    host.setRootView(root.release());
    return session;
}

std::unique_ptr<AppSession> startApp(AppHost& host)
{
    FontLoader(FontLoader::standardDirectories(QStringLiteral(PENWICK_FONT_DIR))).load();
    StartOptions options;
    options.documentsDirectory = StorageService::defaultDocumentsDirectory();
    return startApp(host, options);
}

} // namespace penwick
