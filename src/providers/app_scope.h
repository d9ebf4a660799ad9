#pragma once
// AppScope: the application-wide provider scope. Start-up binds the storage service and the
// credential store to it; every state holder is created on first use, receives what it needs
// from here, and lives for the rest of the run.

#include "core/time/clock.h"

#include <QString>

#include <memory>

namespace penwick {

class BackupRestore;
class BackupService;
class BacklinkService;
class CredentialStore;
class EntryListNotifier;
class EntryOpener;
class JournalListNotifier;
class PluginRegistry;
class PromptNotifier;
class SearchNotifier;
class SearchService;
class SelectedTabNotifier;
class SettingsNotifier;
class StorageService;
class StreakNotifier;
class TagListNotifier;
class ThemeNotifier;
class UserMessageNotifier;

class AppScope {
public:
    // clock: the time every state holder reads; must outlive the scope.
    explicit AppScope(const Clock& clock);
    ~AppScope();
    AppScope(const AppScope&) = delete;
    AppScope& operator=(const AppScope&) = delete;

    // storageServiceProvider: bound once by start-up; reading it unbound throws
    // penwick::Error("StorageService must be overridden in main()").
    void bindStorageService(StorageService& storage);
    StorageService& storageService() const;

    // The operating system's credential store; bound once by start-up like the storage service.
    void bindCredentialStore(CredentialStore& credentials);
    CredentialStore& credentialStore() const;

    // The desktop's plug-ins (window manager, file chooser, clipboard, screen, URL opener), as
    // the program registered them; bound once by start-up like the storage service.
    void bindPlugins(PluginRegistry& plugins);
    PluginRegistry& plugins() const;

    const Clock& clock() const { return clock_; }

    // What start-up found that the user must hear about once (a store it had to salvage,
    // entries it gathered into "Recovered entries"); empty when there is nothing. Set by
    // start-up before the window is built; the shell shows it.
    void setStartupNotice(const QString& notice) { startupNotice_ = notice; }
    const QString& startupNotice() const { return startupNotice_; }

    // The state holders, each created the first time it is asked for.
    JournalListNotifier& journals();  // journalListProvider
    EntryListNotifier& entries();     // entryListProvider
    TagListNotifier& tags();          // tagListProvider
    SearchNotifier& search();         // searchProvider: starts rebuilding the search index when made
    SettingsNotifier& settings();     // settingsProvider
    ThemeNotifier& theme();           // themeProvider
    StreakNotifier& streak();         // streakProvider: refreshes on entry, journal and settings changes
    SelectedTabNotifier& selectedTab();  // selectedTabProvider
    PromptNotifier& prompts();        // promptProvider
    // The message the shell's message bar shows: failures of what the user asked for.
    UserMessageNotifier& userMessages();

    // Opening an entry from any view, and starting a new one, over the holders above.
    EntryOpener& entryOpener();

    // The services shared by the views, each created the first time it is asked for.
    SearchService& searchService();      // searchServiceProvider
    BacklinkService& backlinkService();  // backlinkServiceProvider
    BackupService& backups();
    // Restoring a backup file over the stores, reloading the holders above.
    BackupRestore& backupRestore();

private:
    const Clock& clock_;
    StorageService* storage_ = nullptr;
    CredentialStore* credentials_ = nullptr;
    PluginRegistry* plugins_ = nullptr;
    QString startupNotice_;
    std::unique_ptr<JournalListNotifier> journals_;
    std::unique_ptr<EntryListNotifier> entries_;
    std::unique_ptr<TagListNotifier> tags_;
    std::unique_ptr<SearchService> searchService_;
    std::unique_ptr<SearchNotifier> search_;
    std::unique_ptr<BacklinkService> backlinkService_;
    std::unique_ptr<SettingsNotifier> settings_;
    std::unique_ptr<ThemeNotifier> theme_;
    std::unique_ptr<StreakNotifier> streak_;
    std::unique_ptr<SelectedTabNotifier> selectedTab_;
    std::unique_ptr<PromptNotifier> prompts_;
    std::unique_ptr<UserMessageNotifier> userMessages_;
    std::unique_ptr<EntryOpener> entryOpener_;
    std::unique_ptr<BackupService> backups_;
    std::unique_ptr<BackupRestore> backupRestore_;
};

} // namespace penwick
