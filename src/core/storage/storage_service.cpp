/*
 * Owns the eight application stores and swaps their content across crashes. init finishes any
 * replacement a previous run left half done, then opens every store and collects salvage reports.
 * replaceStores writes and flushes new store files in an "incoming" folder, then writes a marker
 * listing them, which is the commit point. closeAndReplace closes the stores, lets
 * finishPendingReplacement rename the files and drop the marker, and reopens the same Store
 * objects. Name lookups index the member array by position in storeNames, so both orders must
 * agree.
 */
#include "core/storage/storage_service.h"

#include "core/storage/json_codec.h"
#include "core/storage/replacing_write.h"
#include "core/storage/store_error.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtDebug>

#include <exception>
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
    // Must stay in the order of storeNames; handleNamed relies on the same order.
    std::shared_ptr<Store>* handles[] = {&settingsBox_, &journalsBox_, &entriesBox_, &tagsBox_,
                                         &searchIndexBox_, &promptsBox_, &backlinksBox_, &attachmentsBox_};
    const QStringList& names = storeNames();
    // Runs before any store opens, because the renames replace data files that an open store would
    // hold and lock.
    finishPendingReplacement();
    // Opened into locals first so a failure leaves no handle half set.
    std::shared_ptr<Store> opened[8];
    // If any open throws, no member has been assigned yet, so isInitialized stays false.
    for (int i = 0; i < 8; ++i)
        opened[i] = Store::open(names[i], directory_);
    for (int i = 0; i < 8; ++i) {
        if (const std::optional<SalvageReport>& report = opened[i]->salvageReport())
            salvageReports_.append(*report);
        *handles[i] = std::move(opened[i]);
    }
    // The search holder builds the index again from the entries at every start of the program,
    // so a compacted index file cut short by a power loss is mended then; its compactions need
    // not wait for the disk. Every other store keeps the flush.
    searchIndexBox_->setFlushesBeforeReplacing(false);
}

QString StorageService::incomingFolder() const { return QDir(directory_).filePath(QStringLiteral("incoming")); }

QString StorageService::markerPath() const { return QDir(directory_).filePath(QStringLiteral("incoming.ready")); }

std::shared_ptr<Store>& StorageService::handleNamed(const QString& name)
{
    std::shared_ptr<Store>* handles[] = {&settingsBox_, &journalsBox_, &entriesBox_, &tagsBox_,
                                         &searchIndexBox_, &promptsBox_, &backlinksBox_, &attachmentsBox_};
    // indexOf compares exactly, so a name differing only in case is rejected.
    const qsizetype i = storeNames().indexOf(name);
    if (i < 0)
        throw StoreError(QStringLiteral("There is no store named \"%1\".").arg(name));
    return *handles[i];
}

void StorageService::probe(ReplacementStep step, int index) const
{
    if (probe_)
        probe_(step, index);
}

// Puts the files the marker lists in place and removes the marker; a folder of new files
// without a marker is an attempt that never finished, and goes.
void StorageService::finishPendingReplacement()
{
    const QString marker = markerPath();
    // A marker means the new content already won; each listed file still in incoming is renamed
    // into place. Files already moved by an earlier attempt are skipped, so this can run again
    // after a crash or a failure.
    if (fileops::exists(marker)) {
        QFile file(marker);
        if (!file.open(QIODevice::ReadOnly))
            throw StoreError(QStringLiteral("Could not read \"%1\", the list of restored store files to put in place: %2")
                                 .arg(marker, file.errorString()));
        QStringList names;
        try {
            names = json::parse(file.readAll()).toTextList();
        } catch (const Error& e) {
            throw StoreError(QStringLiteral("\"%1\", the list of restored store files to put in place, cannot be read: %2")
                                 .arg(marker, e.message()));
        }
        int index = 0;
        for (const QString& name : names) {
            // Only known store names may become file paths here.
            if (!storeNames().contains(name))
                throw StoreError(QStringLiteral("\"%1\" lists \"%2\", which is not a store.").arg(marker, name));
            const QString incoming = QDir(incomingFolder()).filePath(name + QLatin1String(Store::kDataExtension));
            if (fileops::exists(incoming))
                fileops::renameFile(incoming, QDir(directory_).filePath(name + QLatin1String(Store::kDataExtension)));
            probe(ReplacementStep::FileRenamed, index++);
        }
        // Removed only after every rename, so a crash before this point repeats the renames at the
        // next start.
        fileops::removeFile(marker);
        probe(ReplacementStep::MarkerRemoved, 0);
    }
    // Incoming without a marker is an unfinished attempt, or the emptied folder left after the
    // renames.
    if (QDir(incomingFolder()).exists())
        QDir(incomingFolder()).removeRecursively();
}

void StorageService::replaceStores(const QList<StoreContents>& contents)
{
    if (!isInitialized())
        throw std::logic_error("StorageService: replaceStores before init()");
    QStringList names;
    for (const StoreContents& store : contents) {
        // handleNamed throws on an unknown name, so every name is checked before any file is
        // written.
        handleNamed(store.storeName);
        if (names.contains(store.storeName))
            throw StoreError(QStringLiteral("The store \"%1\" is listed twice.").arg(store.storeName));
        names.append(store.storeName);
    }

    const QString incoming = incomingFolder();
    try {
        // Clears a leftover folder so no stale file from an earlier attempt can be listed.
        if (QDir(incoming).exists())
            QDir(incoming).removeRecursively();
        fileops::makeDirectories(incoming);
        for (int i = 0; i < contents.size(); ++i) {
            {
                // A Store on the incoming path is a separate object from the live one; the block
                // closes it before its file is flushed.
                std::shared_ptr<Store> store = Store::open(contents[i].storeName, incoming);
                store->putAll(contents[i].pairs);
                store->close();
            }
            // Flushed before the marker exists, so the marker never lists data that is not yet on
            // disk.
            StoreFile(QDir(incoming).filePath(contents[i].storeName + QLatin1String(Store::kDataExtension)),
                      StoreFile::Mode::ReadWrite)
                .syncData();
            probe(ReplacementStep::NewFileWritten, i);
        }
        writeFileReplacing(markerPath(), json::serialize(Value(names)));
    } catch (...) {
        // Before the marker exists, a failure removes every new file and leaves the stores as they
        // were.
        QDir(incoming).removeRecursively();
        throw;
    }

    // The new content wins from here on.
    try {
        probe(ReplacementStep::MarkerWritten, 0);
        closeAndReplace(names);
    } catch (const std::exception& first) {
        try {
            // Repeating the sequence is safe: closing skips stores already closed, renames skip
            // files already moved, and reopening skips stores already open.
            closeAndReplace(names);
            qWarning().noquote() << "Restored stores put in place on a second try after:" << first.what();
        } catch (const std::exception& second) {
            // The marker stays on disk, so the next init completes the renames.
            throw StoreError(QStringLiteral("The restored data could not be put in place (%1). It is kept and goes in "
                                            "place when Penwick starts again: quit Penwick and start it again.")
                                 .arg(QString::fromLocal8Bit(second.what())));
        }
    }
}

void StorageService::closeAndReplace(const QStringList& names)
{
    // Closing releases each store's lock and its entry in the open-store registry; reopen refuses
    // while either is still held.
    for (const QString& name : names)
        handleNamed(name)->close();
    probe(ReplacementStep::StoresClosed, 0);
    finishPendingReplacement();
    for (const QString& name : names) {
        const std::shared_ptr<Store>& store = handleNamed(name);
        // reopen refills the existing object, so every holder of the shared handle sees the new
        // content.
        if (!store->isOpen())
            Store::reopen(store);
    }
}

Store& StorageService::handle(const std::shared_ptr<Store>& store)
{
    if (!store)
        throw std::logic_error("StorageService: a store was read before init() opened it");
    return *store;
}

} // namespace penwick
