#pragma once
// StorageService: the one owner of the application's eight stores, opened once at start-up
// in a fixed order from the "penwick" directory under the user's documents directory, and
// kept open for the whole run.

#include "core/storage/store.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace penwick {

class StorageService {
public:
    // documentsDirectory: the user's documents directory; the stores live in its "penwick" folder.
    explicit StorageService(QString documentsDirectory);

    // The platform's documents directory for the current user.
    static QString defaultDocumentsDirectory();
    // The store names in the order init opens them.
    static const QStringList& storeNames();

    // Opens the eight stores, each finishing before the next starts. Throws StoreError with
    // the first failure (a directory that cannot be created, an unreadable file, a store held
    // by another running copy, a frame that cannot be decoded).
    void init();
    bool isInitialized() const { return attachmentsBox_ != nullptr; }
    // What init found damaged and salvaged, one report per damaged store, in opening order.
    const QList<SalvageReport>& salvageReports() const { return salvageReports_; }
    const QString& directory() const { return directory_; }

    // The handles; reading one before init has set it is a programming error and throws std::logic_error.
    Store& settingsBox() const { return handle(settingsBox_); }
    Store& journalsBox() const { return handle(journalsBox_); }
    Store& entriesBox() const { return handle(entriesBox_); }
    Store& tagsBox() const { return handle(tagsBox_); }
    Store& searchIndexBox() const { return handle(searchIndexBox_); }
    Store& promptsBox() const { return handle(promptsBox_); }
    Store& backlinksBox() const { return handle(backlinksBox_); }
    Store& attachmentsBox() const { return handle(attachmentsBox_); }

private:
    static Store& handle(const std::shared_ptr<Store>& store);

    QString directory_;
    QList<SalvageReport> salvageReports_;
    std::shared_ptr<Store> settingsBox_;
    std::shared_ptr<Store> journalsBox_;
    std::shared_ptr<Store> entriesBox_;
    std::shared_ptr<Store> tagsBox_;
    std::shared_ptr<Store> searchIndexBox_;
    std::shared_ptr<Store> promptsBox_;
    std::shared_ptr<Store> backlinksBox_;
    std::shared_ptr<Store> attachmentsBox_;
};

} // namespace penwick
