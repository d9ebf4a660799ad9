#include "core/storage/storage_service.h"

#include <QDir>
#include <QStandardPaths>

#include <stdexcept>

namespace penwick {

StorageService::StorageService(QString documentsDirectory)
    : directory_(QDir(documentsDirectory).filePath(QStringLiteral("penwick")))
{
}

QString StorageService::defaultDocumentsDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

const QStringList& StorageService::storeNames()
{
    static const QStringList names = {
        QStringLiteral("settings"), QStringLiteral("journals"),     QStringLiteral("entries"),
        QStringLiteral("tags"),     QStringLiteral("search_index"), QStringLiteral("prompts"),
        QStringLiteral("backlinks"), QStringLiteral("attachments"),
    };
    return names;
}

void StorageService::init()
{
    std::shared_ptr<Store>* handles[] = {&settingsBox_, &journalsBox_, &entriesBox_, &tagsBox_,
                                         &searchIndexBox_, &promptsBox_, &backlinksBox_, &attachmentsBox_};
    const QStringList& names = storeNames();
    // Opened into locals first so a failure leaves no handle half set.
    std::shared_ptr<Store> opened[8];
    for (int i = 0; i < 8; ++i)
        opened[i] = Store::open(names[i], directory_);
    for (int i = 0; i < 8; ++i) {
        if (const std::optional<SalvageReport>& report = opened[i]->salvageReport())
            salvageReports_.append(*report);
        *handles[i] = std::move(opened[i]);
    }
}

Store& StorageService::handle(const std::shared_ptr<Store>& store)
{
    if (!store)
        throw std::logic_error("StorageService: a store was read before init() opened it");
    return *store;
}

} // namespace penwick
