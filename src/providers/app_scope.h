#pragma once
// AppScope: the application-wide provider scope. Start-up binds the storage service to it;
// every state holder is created on first use, receives what it needs from here, and lives
// for the rest of the run.

#include "core/time/clock.h"

#include <memory>

namespace penwick {

class StorageService;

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

    const Clock& clock() const { return clock_; }

private:
    const Clock& clock_;
    StorageService* storage_ = nullptr;
};

} // namespace penwick
