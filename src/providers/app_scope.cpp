#include "providers/app_scope.h"

#include "core/error.h"
#include "core/storage/storage_service.h"

namespace penwick {

AppScope::AppScope(const Clock& clock) : clock_(clock) {}

AppScope::~AppScope() = default;

void AppScope::bindStorageService(StorageService& storage) { storage_ = &storage; }

StorageService& AppScope::storageService() const
{
    if (!storage_)
        throw Error(QStringLiteral("StorageService must be overridden in main()"));
    return *storage_;
}

} // namespace penwick
