/*
 * Builds and owns the application's state holders and shared services, creating each one lazily.
 * Each accessor makes its object with make_unique on the first call and returns that same instance
 * on every later call. It passes the new object the bound storage service, the credential store,
 * the clock, or other holders. Accessors that need other holders call those holders' accessors, so
 * one request can create a chain of objects. The bind calls must run before any accessor that
 * reaches storageService() or credentialStore(), or that accessor throws Error.
 */
#include "providers/app_scope.h"

#include "core/error.h"
#include "core/platform/credential_store.h"
#include "core/storage/storage_service.h"
#include "core/theme/theme_notifier.h"
#include "providers/backup_restore.h"
#include "providers/entry_opener.h"
#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "providers/prompt_provider.h"
#include "providers/search_provider.h"
#include "providers/selected_tab_provider.h"
#include "providers/settings_provider.h"
#include "providers/streak_provider.h"
#include "providers/tag_provider.h"
#include "providers/user_message_provider.h"
#include "services/backlink_service.h"
#include "services/backup_service.h"
#include "services/search_service.h"

namespace penwick {

// Only keeps a reference to the clock; nothing else exists until an accessor asks for it.
AppScope::AppScope(const Clock& clock) : clock_(clock) {}

// Defaulted here, where every forward-declared member type is complete, so the unique_ptr members
// can delete them; members go in reverse declaration order, so backupRestore_ is destroyed before
// backups_ and entries_ before journals_.
AppScope::~AppScope() = default;

// Holders created before a rebind were constructed with the earlier service.
void AppScope::bindStorageService(StorageService& storage) { storage_ = &storage; }

StorageService& AppScope::storageService() const
{
    // Throwing here, inside every lazy accessor's constructor arguments, means nothing is created
    // and the member stays null, so a later call tries again.
    if (!storage_)
        throw Error(QStringLiteral("StorageService must be overridden in main()"));
    return *storage_;
}

void AppScope::bindCredentialStore(CredentialStore& credentials) { credentials_ = &credentials; }

CredentialStore& AppScope::credentialStore() const
{
    if (!credentials_)
        throw Error(QStringLiteral("CredentialStore must be bound in main()"));
    return *credentials_;
}

void AppScope::bindPlugins(PluginRegistry& plugins) { plugins_ = &plugins; }

PluginRegistry& AppScope::plugins() const
{
    if (!plugins_)
        throw Error(QStringLiteral("The desktop plug-ins must be bound in main()"));
    return *plugins_;
}

JournalListNotifier& AppScope::journals()
{
    if (!journals_)
        journals_ = std::make_unique<JournalListNotifier>(storageService(), clock_);
    return *journals_;
}

EntryListNotifier& AppScope::entries()
{
    if (!entries_) {
        // The connection calls journals(), so asking for entries also creates the journal holder
        // if it is not there yet.
        entries_ = std::make_unique<EntryListNotifier>(storageService(), clock_);
        // A deleted journal takes its entries out of the list, the picks and the editor.
        QObject::connect(&journals(), &JournalListNotifier::journalDeleted, entries_.get(),
                         &EntryListNotifier::dropJournal);
    }
    return *entries_;
}

TagListNotifier& AppScope::tags()
{
    if (!tags_)
        tags_ = std::make_unique<TagListNotifier>(storageService());
    return *tags_;
}

SearchNotifier& AppScope::search()
{
    // Built over searchService(), so search() and searchService() share one SearchService
    // whichever is asked for first.
    if (!search_)
        search_ = std::make_unique<SearchNotifier>(searchService(), storageService());
    return *search_;
}

SearchService& AppScope::searchService()
{
    if (!searchService_)
        searchService_ = std::make_unique<SearchService>(storageService());
    return *searchService_;
}

BacklinkService& AppScope::backlinkService()
{
    if (!backlinkService_)
        backlinkService_ = std::make_unique<BacklinkService>(storageService(), clock_);
    return *backlinkService_;
}

BackupService& AppScope::backups()
{
    if (!backups_)
        backups_ = std::make_unique<BackupService>(storageService(), clock_);
    return *backups_;
}

BackupRestore& AppScope::backupRestore()
{
    // Gets the whole scope so it can reach and reload the holders later; backups() creates the
    // BackupService first when needed.
    if (!backupRestore_)
        backupRestore_ = std::make_unique<BackupRestore>(*this, backups());
    return *backupRestore_;
}

SettingsNotifier& AppScope::settings()
{
    // Needs both the storage service and the credential store, so either one unbound makes this
    // throw.
    if (!settings_)
        settings_ = std::make_unique<SettingsNotifier>(storageService(), credentialStore(), clock_);
    return *settings_;
}

ThemeNotifier& AppScope::theme()
{
    if (!theme_)
        theme_ = std::make_unique<ThemeNotifier>(storageService());
    return *theme_;
}

StreakNotifier& AppScope::streak()
{
    if (!streak_) {
        // settings() runs first, then entries() and journals(), so the first call to streak() can
        // create all three of those holders.
        streak_ = std::make_unique<StreakNotifier>(storageService(), settings(), clock_);
        streak_->watchEntries(entries());
        streak_->watchEntries(journals());
    }
    return *streak_;
}

SelectedTabNotifier& AppScope::selectedTab()
{
    if (!selectedTab_)
        selectedTab_ = std::make_unique<SelectedTabNotifier>();
    return *selectedTab_;
}

PromptNotifier& AppScope::prompts()
{
    if (!prompts_)
        prompts_ = std::make_unique<PromptNotifier>(storageService(), clock_);
    return *prompts_;
}

UserMessageNotifier& AppScope::userMessages()
{
    if (!userMessages_)
        userMessages_ = std::make_unique<UserMessageNotifier>();
    return *userMessages_;
}

EntryOpener& AppScope::entryOpener()
{
    // Takes references to three holders, creating any that do not exist yet.
    if (!entryOpener_)
        entryOpener_ = std::make_unique<EntryOpener>(journals(), entries(), selectedTab());
    return *entryOpener_;
}

} // namespace penwick
