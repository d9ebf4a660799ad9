#pragma once
// IndexRebuild: rebuilds the whole search index while the application goes on answering. The
// posting lists are computed on a worker thread from a copy of the entries, and everything that
// touches a store runs on the UI thread in short turns of the event loop, so that a rebuild at
// ten thousand entries never holds the window up for more than a few tens of milliseconds.

#include "core/storage/store_key.h"
#include "models/entry.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

namespace penwick {

class PostingIndex;
class SearchService;
class StorageService;
template <class Record>
class DecodedRecordCache;

// How much each turn of the event loop takes on while the index is rebuilt.
struct RebuildPace {
    std::chrono::milliseconds turnBudget{10};
    std::size_t sliceBytes = 512 * 1024;  // of posting lists per write
    qsizetype metaRecordsPerSlice = 2000;
};

// Contract: start() begins the rebuild on the next turn of the event loop; done is called once,
// on the UI thread and never from inside start(), with none when the "search_index" store holds
// the index of every entry of the "entries" store, or with the failure that ended the rebuild.
// The outcome is the index SearchService::buildIndex would write (posting lists in another
// order, perhaps), including every save and deletion made while the rebuild ran.
//
// The turns, each stopping once it has worked for the pace's turnBudget:
//   1. empty the index, note the entries store's version, and copy the entries, decoded through
//      the shared entry cache, as many as the turn's budget allows;
//   2. a worker thread computes the posting lists and meta records from that copy; it reads no store;
//   3. the mirror of the index adopts the computed lists, and the store is written in slices of
//      about sliceBytes of lists and metaRecordsPerSlice meta records;
//   4. every entry saved or deleted since step 1 is indexed again (or removed) as the save path
//      does. When the entries store no longer remembers that far back, the rebuild starts over.
// Saves made during steps 1 and 2 go into an index that step 3 replaces, and step 4 mends that;
// saves made after step 3 began change the adopted lists, which the slices then write as changed.
//
// A failure (an entry that cannot be read, a failed write, the index cleared from elsewhere
// while its slices were written) ends the rebuild with the index holding what was written so far.
// cancel() ends it where it stands without calling done: the worker stops at its next entry and
// is waited for, and no further step runs. Destroying a running rebuild cancels it. Do not
// destroy the rebuild from inside done (it is still delivering that call); deleteLater serves.
class IndexRebuild final : public QObject {
public:
    using Done = std::function<void(std::exception_ptr failure)>;

    using Pace = RebuildPace;

    // storage and search must outlive the rebuild.
    IndexRebuild(StorageService& storage, SearchService& search, Done done, Pace pace = Pace());
    ~IndexRebuild() override;

    void start();
    void cancel();
    bool isRunning() const { return step_ != Step::Idle && step_ != Step::Finished && step_ != Step::Cancelled; }

private:
    enum class Step { Idle, Reading, Computing, Writing, CatchingUp, Finished, Cancelled };
    struct Computed;

    void schedule(void (IndexRebuild::*step)());
    void begin();
    void readSome();
    void compute();
    void adopt(const std::shared_ptr<Computed>& computed);
    void writeSome();
    void beginCatchUp();
    void catchUpSome();
    void finish(std::exception_ptr failure);
    void stopWorker();

    StorageService& storage_;
    SearchService& search_;
    Done done_;
    Pace pace_;
    std::shared_ptr<PostingIndex> index_;
    std::shared_ptr<DecodedRecordCache<JournalEntry>> entries_;
    Step step_ = Step::Idle;

    quint64 entriesVersion_ = 0;  // the entries store's version when the copy began
    QList<StoreKey> keys_;        // the keys still to copy, or to index again when catching up
    qsizetype next_ = 0;
    QList<JournalEntry> copy_;

    std::thread worker_;
    std::atomic<bool> cancelled_{false};

    quint64 generation_ = 0;  // of the mirror that adopted the computed lists
    std::shared_ptr<Computed> computed_;
    qsizetype metaWritten_ = 0;
    QString lastWordWritten_;
};

} // namespace penwick
