#pragma once
// Penwick's start-up, the entry point of the application library: opens the stores, restores
// the window's size and place from the last run, shows the window, starts the application root,
// and keeps the window's size and place when the user closes it. The shared library App
// (libpenwickapp.so) exports startApp as a plain C++ function; the program links against the
// library, and the dynamic loader loads it when the program starts.

#include <QString>

#include <memory>

class QWidget;

namespace penwick {

class AppScope;
class Clock;
class CredentialStore;
class PluginRegistry;
class StorageService;

// Contract: the program's side of start-up: the plug-ins it registered, and the place in its
// main window where the application's root view goes.
class AppHost {
public:
    virtual PluginRegistry& plugins() = 0;
    // Puts root into the main window; the host owns it from then on and deletes it before the
    // plug-ins go away.
    virtual void setRootView(QWidget* root) = 0;

protected:
    ~AppHost() = default;
};

// What a start differs in between the user's run and a test's.
struct StartOptions {
    QString documentsDirectory;              // the stores live in its "penwick" folder
    CredentialStore* credentials = nullptr;  // none: the desktop session's keyring
    const Clock* clock = nullptr;            // none: the system clock
};

// Contract: owns what start-up made for the run (clock, keyring, stores, provider scope); it
// must outlive the root view. The stores stay open until it is destroyed.
class AppSession {
public:
    struct Parts;
    explicit AppSession(std::unique_ptr<Parts> parts);
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    StorageService& storage() const;
    AppScope& scope() const;

private:
    std::unique_ptr<Parts> parts_;
};

// The library's main: opens the stores, gathers entries whose journal is gone into "Recovered
// entries", prepares the window through the host's window manager (showing it from the event
// loop once ready), and puts the application root into the host's window, with a notice when a
// store had to be salvaged or entries were gathered. Returns once the root has been started. Throws penwick::Error when the stores cannot
// be opened (StoreError), there is no window manager, or the window cannot be prepared; then
// nothing has been shown. Needs a running QApplication.
std::unique_ptr<AppSession> startApp(AppHost& host, StartOptions options);

// The user's start: loads Penwick's fonts, then starts with the data under the user's documents
// directory, the desktop session's keyring and the system clock.
std::unique_ptr<AppSession> startApp(AppHost& host);

} // namespace penwick
