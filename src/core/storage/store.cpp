#include "core/storage/store.h"

#include "core/machine/machine.h"
#include "core/storage/damaged_bytes_file.h"
#include "core/storage/store_error.h"
#include "core/storage/value_format.h"

#include <QDir>
#include <QMutex>
#include <QtDebug>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <utility>

namespace penwick {

namespace {

constexpr std::size_t kCompactionBufferSize = 64000;
constexpr qint64 kCompactionMinSuperseded = 60;
constexpr double kCompactionMinRatio = 0.15;
constexpr qint64 kCompactionMinDeadBytes = 1 << 20;
constexpr double kCompactionDeadBytesRatio = 2.0;
constexpr std::size_t kRememberedChanges = 4096;
constexpr std::size_t kKeptBufferBytes = 1 << 20;  // a larger write buffer is freed after use

// The stores this process has open, by data file path, so a second open yields the same one.
struct OpenStores {
    QMutex mutex;
    std::map<QString, std::weak_ptr<Store>> byPath;
};

OpenStores& openStores()
{
    static OpenStores stores;
    return stores;
}

QString cleanDirectory(const QString& directory)
{
    QString dir = directory;
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
}

} // namespace

std::shared_ptr<Store> Store::open(const QString& name, const QString& directory)
{
    const QString lowerName = name.toLower();
    if (lowerName.isEmpty() || lowerName.contains(QLatin1Char('/')) || lowerName.contains(QChar(0))
        || lowerName == QLatin1String(".") || lowerName == QLatin1String(".."))
        throw StoreError(QStringLiteral("\"%1\" is not a store name: a name is a plain file name.").arg(name));
    const QString dir = cleanDirectory(directory);
    const QString path = QDir::cleanPath(QDir(dir).absoluteFilePath(lowerName + QLatin1String(kDataExtension)));

    OpenStores& stores = openStores();
    QMutexLocker locker(&stores.mutex);
    if (auto it = stores.byPath.find(path); it != stores.byPath.end()) {
        if (auto existing = it->second.lock())
            return existing;
    }
    std::shared_ptr<Store> store(new Store(lowerName, dir));
    store->openFiles();
    stores.byPath[path] = store;
    store->registered_ = true;
    return store;
}

Store::Store(QString name, QString directory)
    : name_(std::move(name)), directory_(std::move(directory))
{
    const QString base = QDir::cleanPath(QDir(directory_).absoluteFilePath(name_));
    dataPath_ = base + QLatin1String(kDataExtension);
    compactionPath_ = base + QLatin1String(kCompactionExtension);
    lockPath_ = base + QLatin1String(kLockExtension);
}

Store::~Store() { close(); }

void Store::openFiles()
{
    fileops::makeDirectories(directory_);
    // The lock comes first, so a second copy of the application never touches files the
    // first one is working on.
    lockStore();
    settleDataFile();
    data_ = StoreFile(dataPath_, StoreFile::Mode::ReadWriteCreate);

    ReplayResult replay = replayDataFile(data_);
    arena_ = std::move(replay.arena);
    entries_ = std::move(replay.entries);
    superseded_ = replay.supersededFrames;
    writePosition_ = replay.fileLength;
    liveFrameBytes_ = 0;
    for (const auto& [key, entry] : entries_)
        liveFrameBytes_ += entry.length;
    if (replay.isDamaged())
        salvage(replay);
}

// Keeps the unreadable bytes beside the store, then takes them out of the data file: a cut
// final frame is cut off, damage before the end goes with a rewrite of the file, as a
// compaction makes it. The data file loses nothing before its bytes are safe on disk.
void Store::salvage(const ReplayResult& replay)
{
    qWarning().noquote() << "Recovering corrupted box.";
    SalvageReport report;
    report.storeName = name_;
    report.dataPath = dataPath_;
    report.damagedSpans = replay.damagedSpans;
    report.unreadableBytes = replay.damagedBytes();
    report.endsInCutFrame = replay.endsInCutFrame;
    report.recordsRecovered = length();
    report.lastChangeLost = QList<StoreKey>(replay.lastChangeLost.begin(), replay.lastChangeLost.end());
    report.lossFullyTraced = replay.lossFullyTraced;
    for (const StoreKey& key : report.lastChangeLost)
        report.lastChangeLostAbsent += !contains(key);

    const QString keptPath = damagedbytes::newPathFor(dataPath_);
    try {
        damagedbytes::write(keptPath, data_, replay.fileLength, replay.damagedSpans);
        report.damagedBytesPath = keptPath;
    } catch (const StoreError& e) {
        // Left where they are, they are read past again at every open until they can be kept.
        report.problem = QStringLiteral("The unreadable bytes could not be kept: %1").arg(e.message());
        try {
            fileops::removeFile(keptPath);
        } catch (const StoreError&) {
        }
    }
    if (!report.damagedBytesPath.isEmpty()) {
        if (replay.isDamagedBeforeEnd()) {
            try {
                rewriteLiveFrames();
            } catch (const std::exception& e) {
                report.problem = QStringLiteral("The store file could not be rewritten without them: %1")
                                     .arg(QString::fromLocal8Bit(e.what()));
            }
        } else {
            writePosition_ = replay.intactLength();
            data_.truncate(writePosition_);
        }
    }

    const QString spans = report.damagedSpans.size() == 1 ? QStringLiteral("1 span")
                                                            : QStringLiteral("%1 spans").arg(report.damagedSpans.size());
    if (!report.damagedBytesPath.isEmpty()) {
        qWarning().noquote() << QStringLiteral("Store \"%1\": kept %2 records, set aside %3 damaged bytes in %4 in \"%5\".")
                                    .arg(name_)
                                    .arg(report.recordsRecovered)
                                    .arg(report.unreadableBytes)
                                    .arg(spans, report.damagedBytesPath);
    } else {
        qWarning().noquote() << QStringLiteral("Store \"%1\": read %2 records past %3 damaged bytes in %4.")
                                    .arg(name_)
                                    .arg(report.recordsRecovered)
                                    .arg(report.unreadableBytes)
                                    .arg(spans);
    }
    if (!report.problem.isEmpty())
        qWarning().noquote() << QStringLiteral("Store \"%1\": %2").arg(name_, report.problem);
    salvageReport_ = std::move(report);
}

void Store::lockStore()
{
    // A lock file deleted and recreated by a closing process between our open and our lock
    // would leave us holding a lock nobody else sees; retry on the file now at the path.
    for (int attempt = 0; attempt < 5; ++attempt) {
        lock_ = StoreFile(lockPath_, StoreFile::Mode::ReadWriteCreate);
        if (!lock_.tryLock()) {
            lock_.close();
            throw StoreError(QStringLiteral("The store \"%1\" is in use by another running copy of Penwick "
                                            "(the lock on \"%2\" is held).")
                                 .arg(name_, lockPath_));
        }
        if (lock_.stillAtPath())
            return;
        lock_.close();
    }
    throw StoreError(QStringLiteral("Could not lock \"%1\": the lock file keeps changing.").arg(lockPath_));
}

void Store::settleDataFile()
{
    if (fileops::exists(dataPath_)) {
        fileops::removeFile(compactionPath_);
    } else if (fileops::exists(compactionPath_)) {
        qWarning().noquote() << "Restoring compacted file.";
        fileops::renameFile(compactionPath_, dataPath_);
    }
}

void Store::close()
{
    if (!data_.isOpen() && !lock_.isOpen())
        return;
    data_.close();
    if (lock_.isOpen()) {
        try {
            fileops::removeFile(lockPath_);
        } catch (const StoreError& e) {
            qWarning().noquote() << e.message();
        }
        lock_.close();
    }
    if (!registered_)
        return;
    registered_ = false;
    OpenStores& stores = openStores();
    QMutexLocker locker(&stores.mutex);
    auto it = stores.byPath.find(dataPath_);
    if (it != stores.byPath.end() && (it->second.expired() || it->second.lock().get() == this))
        stores.byPath.erase(it);
}

void Store::reopen(const std::shared_ptr<Store>& store)
{
    if (store->isOpen())
        throw StoreError(QStringLiteral("The store \"%1\" is open already.").arg(store->name_));
    OpenStores& stores = openStores();
    QMutexLocker locker(&stores.mutex);
    if (auto it = stores.byPath.find(store->dataPath_); it != stores.byPath.end() && !it->second.expired())
        throw StoreError(QStringLiteral("The store \"%1\" is open elsewhere in this process.").arg(store->name_));
    store->salvageReport_.reset();
    store->openFiles();
    ++store->version_;
    store->recentChanges_.clear();
    store->rememberedSince_ = store->version_;
    stores.byPath[store->dataPath_] = store;
    store->registered_ = true;
}

void Store::ensureOpen() const
{
    if (!data_.isOpen())
        throw StoreError(QStringLiteral("The store \"%1\" is closed.").arg(name_));
}

Value Store::get(const StoreKey& key) const
{
    const StoredEntry* entry = entries_.find(key);
    if (!entry)
        return Value();
    return valueformat::decode(entry->value, entry->valueSize);
}

bool Store::contains(const StoreKey& key) const { return entries_.contains(key); }

QList<StoreKey> Store::keys() const
{
    const std::vector<StoreKey>& sorted = entries_.sortedKeys();
    return QList<StoreKey>(sorted.begin(), sorted.end());
}

void Store::put(const StoreKey& key, const Value& value) { putAll({{key, value}}); }

void Store::deleteKey(const StoreKey& key) { deleteAll({key}); }

void Store::applyFrame(const frameformat::AppendedFrame& frame, const StoreKey& key, std::vector<Undo>& undo,
                       bool keepBuffer)
{
    if (const StoredEntry* previous = entries_.find(key)) {
        undo.push_back({key, *previous});
        ++superseded_;
        liveFrameBytes_ -= previous->length;
    } else {
        undo.push_back({key, std::nullopt});
    }
    if (frame.valueSize == 0) {
        entries_.erase(key);
        return;
    }
    liveFrameBytes_ += frame.length;
    const char* value = keepBuffer ? buffer_.data() + frame.valueStart
                                   : arena_->copy(buffer_.data() + frame.valueStart, frame.valueSize);
    entries_.assign(key, StoredEntry{value, std::uint32_t(frame.valueSize), frame.length, writePosition_ + qint64(frame.start)});
}

void Store::putAll(const QList<std::pair<StoreKey, Value>>& pairs)
{
    putAll(pairs, {});
}

void Store::putAll(const QList<std::pair<StoreKey, Value>>& pairs,
                   const std::vector<std::pair<StoreKey, EncodedValue>>& encoded, std::size_t expectedBytes)
{
    ensureOpen();
    if (pairs.isEmpty() && encoded.empty())
        return;
    buffer_.clear();
    if (expectedBytes > buffer_.capacity()) {
        buffer_.reserveMore(expectedBytes);
        machine::adviseHugePages(buffer_.data(), buffer_.capacity());
    }
    std::vector<frameformat::AppendedFrame> frames;
    std::vector<const StoreKey*> keys;
    frames.reserve(std::size_t(pairs.size()) + encoded.size());
    keys.reserve(frames.capacity());
    for (const auto& [key, value] : pairs) {
        frames.push_back(frameformat::appendValueFrame(buffer_, key, value));
        keys.push_back(&key);
    }
    for (const auto& [key, write] : encoded) {
        frames.push_back(frameformat::appendEncodedValueFrame(buffer_, key, write));
        keys.push_back(&key);
#ifndef NDEBUG
        const frameformat::AppendedFrame& frame = frames.back();
        if (valueformat::validate(buffer_.data() + frame.valueStart, frame.valueSize) != frame.valueSize)
            throw StoreError(QStringLiteral("The encoded value for \"%1\" is not one value.").arg(key.text()));
#endif
    }

    // A buffer too large to keep for the next write is handed to the arena once written, and
    // the values stay where they lie in it instead of being copied.
    const bool keepBuffer = buffer_.capacity() > kKeptBufferBytes;
    const Counts before = counts();
    std::vector<Undo> undo;
    undo.reserve(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        applyFrame(frames[i], *keys[i], undo, keepBuffer);
    writeChange(undo, before, keepBuffer);
}

void Store::deleteAll(const QList<StoreKey>& keys)
{
    ensureOpen();
    for (const StoreKey& key : keys)
        frameformat::checkKey(key);
    buffer_.clear();
    const Counts before = counts();
    std::vector<Undo> undo;
    for (const StoreKey& key : keys) {
        if (!contains(key))
            continue;
        applyFrame(frameformat::appendDeletionFrame(buffer_, key), key, undo, false);
    }
    if (undo.empty())
        return;
    writeChange(undo, before, false);
}

void Store::writeChange(std::vector<Undo>& undo, const Counts& before, bool keepBuffer)
{
    try {
        data_.writeAt(writePosition_, buffer_.data(), buffer_.size());
    } catch (const StoreError& e) {
        // Cut off whatever part of the change reached the file, then put memory back.
        try {
            data_.truncate(writePosition_);
        } catch (const StoreError&) {
            // The next write starts at the same position and overwrites the partial bytes.
        }
        for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
            if (it->previous)
                entries_.assign(it->key, std::move(*it->previous));
            else
                entries_.erase(it->key);
        }
        superseded_ = before.superseded;
        liveFrameBytes_ = before.liveFrameBytes;
        buffer_.clearAndShrink(kKeptBufferBytes);
        throw StoreError(QStringLiteral("Could not save to the store \"%1\": %2").arg(name_, e.message()));
    }
    writePosition_ += qint64(buffer_.size());
    if (keepBuffer) {
        arena_->adopt(buffer_);
    } else {
        buffer_.clearAndShrink(kKeptBufferBytes);
    }
    ++version_;
    rememberChangedKeys(undo);
    compactIfNeeded();
}

void Store::compactIfNeeded()
{
    const qint64 live = length();
    const bool manyFrames = superseded_ > kCompactionMinSuperseded
        && (live == 0 || double(superseded_) / double(live) > kCompactionMinRatio);
    // Few frames can still hold many bytes (long lists rewritten whole): the file is also
    // rewritten when what is dead in it outweighs the live frames kCompactionDeadBytesRatio
    // times over.
    const qint64 deadBytes = writePosition_ - liveFrameBytes_;
    const bool manyBytes = deadBytes > kCompactionMinDeadBytes
        && double(deadBytes) > kCompactionDeadBytesRatio * double(liveFrameBytes_);
    if (!manyFrames && !manyBytes)
        return;
    // The change itself is on disk and in memory: whatever goes wrong in the compaction (a
    // file error, memory running out) leaves the old file in place, does not fail the change,
    // and the compaction is tried again after the next write.
    try {
        compact();
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Could not compact the store \"%1\": %2")
                                    .arg(name_, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        qWarning().noquote() << QStringLiteral("Could not compact the store \"%1\".").arg(name_);
    }
}

std::optional<QList<StoreKey>> Store::changedKeysSince(quint64 version) const
{
    if (version < rememberedSince_ || version > version_)
        return std::nullopt;
    QList<StoreKey> keys;
    for (auto it = recentChanges_.rbegin(); it != recentChanges_.rend() && it->first > version; ++it)
        keys.append(it->second);
    return keys;
}

void Store::rememberChangedKeys(const std::vector<Undo>& undo)
{
    for (const Undo& change : undo)
        recentChanges_.emplace_back(version_, change.key);
    while (recentChanges_.size() > kRememberedChanges) {
        rememberedSince_ = recentChanges_.front().first;
        recentChanges_.pop_front();
    }
}

qsizetype Store::clear()
{
    ensureOpen();
    const qsizetype removed = length();
    data_.truncate(0);
    entries_.clear();
    arena_ = std::make_unique<ValueArena>();
    ++version_;
    superseded_ = 0;
    writePosition_ = 0;
    liveFrameBytes_ = 0;
    recentChanges_.clear();
    rememberedSince_ = version_;
    return removed;
}

void Store::compact()
{
    ensureOpen();
    if (superseded_ == 0)
        return;
    rewriteLiveFrames();
}

void Store::rewriteLiveFrames()
{
    std::vector<StoredEntry*> live;
    live.reserve(entries_.size());
    for (auto& [key, entry] : entries_)
        live.push_back(&entry);
    std::sort(live.begin(), live.end(),
              [](const StoredEntry* a, const StoredEntry* b) { return a->offset < b->offset; });

    // Memory sheds the superseded values together with the file: the live ones slide together
    // in the memory the arena already has, which is warm, instead of being copied to new memory.
    std::vector<ValueArena::LiveValue> values;
    values.reserve(live.size());
    for (StoredEntry* entry : live)
        values.push_back({&entry->value, entry->valueSize});
    const std::optional<ValueArena::SlidePlan> slide = arena_->planSlide(std::move(values));
    if (!slide)
        throw StoreError(QStringLiteral("Could not compact \"%1\": a value lies outside the store's memory.").arg(name_));

    StoreFile out(compactionPath_, StoreFile::Mode::ReadWriteCreateTruncate);
    std::vector<qint64> newOffsets;
    newOffsets.reserve(live.size());
    qint64 outPosition = 0;
    try {
        // The old file is read front to back a buffer at a time, skipping what no live frame
        // needs; the live frames' bytes are gathered into the output buffer unchanged.
        if (failingCompactionAllocations_ > 0) {
            --failingCompactionAllocations_;
            throw std::bad_alloc();
        }
        std::unique_ptr<char[]> input(new char[kCompactionBufferSize]);
        std::unique_ptr<char[]> output(new char[kCompactionBufferSize]);
        qint64 inputStart = 0;
        std::size_t inputFilled = 0;
        std::size_t pending = 0;
        qint64 written = 0;
        for (const StoredEntry* entry : live) {
            newOffsets.push_back(outPosition);
            outPosition += entry->length;
            qint64 from = entry->offset;
            std::size_t left = entry->length;
            while (left > 0) {
                if (from < inputStart || from >= inputStart + qint64(inputFilled)) {
                    inputStart = from;
                    inputFilled = data_.readAt(from, input.get(), kCompactionBufferSize);
                    if (inputFilled == 0)
                        throw StoreError(QStringLiteral("Could not compact box: Unexpected EOF."));
                }
                const std::size_t available = std::size_t(inputStart + qint64(inputFilled) - from);
                const std::size_t chunk = std::min({left, available, kCompactionBufferSize - pending});
                std::memcpy(output.get() + pending, input.get() + (from - inputStart), chunk);
                pending += chunk;
                from += qint64(chunk);
                left -= chunk;
                if (pending >= kCompactionBufferSize) {
                    out.writeAt(written, output.get(), pending);
                    written += qint64(pending);
                    pending = 0;
                }
            }
        }
        out.writeAt(written, output.get(), pending);
        // The rename below replaces the only copy of the data: the new file must be on disk first.
        if (flushesBeforeReplacing_)
            out.syncData();
        fileops::renameFile(compactionPath_, dataPath_);
    } catch (...) {
        out.close();
        try {
            fileops::removeFile(compactionPath_);
        } catch (const StoreError&) {
            // Deleted at the next open.
        }
        throw;
    }

    // Nothing below may fail: memory follows the file that is now in place.
    out.setPath(dataPath_);
    StoreFile replaced = std::exchange(data_, std::move(out));
    for (std::size_t i = 0; i < live.size(); ++i)
        live[i]->offset = newOffsets[i];
    arena_->slide(*slide);
    superseded_ = 0;
    writePosition_ = outPosition;
    closeInBackground(std::move(replaced));
}

} // namespace penwick
