#pragma once
// StorageService: the one owner of the application's eight stores, opened once at start-up
// in a fixed order from the "penwick" directory under the user's documents directory, and
// kept open for the whole run.

#include "core/storage/store.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

namespace penwick {

// What one store is to hold after its files are replaced.
struct StoreContents {
    QString storeName;
    QList<std::pair<StoreKey, Value>> pairs;
};

class StorageService {
public:
    // documentsDirectory: the user's documents directory; the stores live in its "penwick" folder.
    explicit StorageService(QString documentsDirectory);

    // The platform's documents directory for the current user.
    static QString defaultDocumentsDirectory();
    // The store names in the order init opens them.
    static const QStringList& storeNames();

    // Opens the eight stores, each finishing before the next starts. A replacement of stores
    // that a previous run left half done (see replaceStores) is finished first. Throws
    // StoreError with the first failure (a directory that cannot be created, an unreadable
    // file, a store held by another running copy, a frame that cannot be decoded).
    void init();

    // Replaces the named stores' whole content, all of them or none, also across a crash: each
    // new store file is written and flushed in the "incoming" folder beside the stores, then a
    // marker listing them is written; from that moment the new content wins. The stores are
    // closed, the new files renamed over the old ones, the marker removed and the stores opened
    // again, as the same objects, so every holder of a handle reads the new content. A start
    // that finds the marker finishes the renames before it opens anything.
    //
    // Throws StoreError when a new file cannot be written: nothing has changed then. When a
    // step after the marker fails, the steps are tried once more; if that fails too, the
    // stores stay closed and the error says that Penwick must be started again to finish.
    void replaceStores(const QList<StoreContents>& contents);

    // The steps of replaceStores, in order; index counts stores within a step.
    enum class ReplacementStep { NewFileWritten, MarkerWritten, StoresClosed, FileRenamed, MarkerRemoved };
    using ReplacementProbe = std::function<void(ReplacementStep step, int index)>;
    // For tests: called after each step, so a test can fail it (throw) or end the process there.
    void setReplacementProbeForTesting(ReplacementProbe probe) { probe_ = std::move(probe); }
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
    std::shared_ptr<Store>& handleNamed(const QString& name);
    QString incomingFolder() const;
    QString markerPath() const;
    void finishPendingReplacement();
    void probe(ReplacementStep step, int index) const;
    void closeAndReplace(const QStringList& names);

    ReplacementProbe probe_;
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
