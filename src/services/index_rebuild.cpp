/*
 * Rebuilds the search index in stages driven by the event loop. Entries are read into a copy in
 * time-budgeted turns, a worker thread builds the posting index and the meta records from that
 * copy, the result is written back in slices, and then the entries that changed meanwhile are
 * replayed through SearchService. Each step is scheduled with a zero-delay timer and first checks
 * step_, so cancel stops the chain. Every failure ends in finish, which calls done. The thread
 * touches only its copy and cancelled_, and hands its result back through a queued call.
 */
#include "services/index_rebuild.h"

#include "core/storage/storage_service.h"
#include "services/entry_cache.h"
#include "services/posting_index.h"
#include "services/search_service.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTimer>

#include <utility>

namespace penwick {

namespace {

bool outOfTime(const QElapsedTimer& turn, std::chrono::milliseconds budget) { return turn.elapsed() >= budget.count(); }

} // namespace

// What the worker hands back: the index of the copied entries, in memory, and their meta records.
struct IndexRebuild::Computed {
    PostingIndex index;
    QList<std::pair<StoreKey, Value>> metaRecords;
    // Carries an exception out of the worker thread so that finish reports it on the object's own
    // thread instead of letting it escape the thread.
    std::exception_ptr failure;
};

IndexRebuild::IndexRebuild(StorageService& storage, SearchService& search, Done done, Pace pace)
    : storage_(storage), search_(search), done_(std::move(done)), pace_(pace),
      index_(PostingIndex::forStore(storage.searchIndexBox())), entries_(sharedEntryCache(storage.entriesBox()))
{
}

IndexRebuild::~IndexRebuild() { stopWorker(); }

void IndexRebuild::cancel()
{
    stopWorker();
    step_ = Step::Cancelled;
    // With done_ cleared, a cancelled rebuild never reports back, even when a queued step or adopt
    // still arrives.
    done_ = nullptr;
    keys_.clear();
    copy_.clear();
    computed_.reset();
}

void IndexRebuild::stopWorker()
{
    // The worker checks cancelled_ before each entry, so join returns after at most one more entry
    // is indexed.
    cancelled_ = true;
    if (worker_.joinable())
        worker_.join();
}

void IndexRebuild::start()
{
    step_ = Step::Reading;
    schedule(&IndexRebuild::begin);
}

void IndexRebuild::schedule(void (IndexRebuild::*step)())
{
    // Each step runs on a later turn of the event loop, after whatever is waiting there.
    QTimer::singleShot(0, this, [this, step] {
        if (step_ == Step::Cancelled)
            return;
        try {
            (this->*step)();
        } catch (...) {
            finish(std::current_exception());
        }
    });
}

void IndexRebuild::begin()
{
    // An empty index makes the saves made meanwhile cheap; step 4 indexes them again anyway.
    index_->clear();
    Store& entries = storage_.entriesBox();
    // This version lets beginCatchUp ask which entries changed while the copy was read, built and
    // written.
    entriesVersion_ = entries.version();
    keys_ = entries.keys();
    next_ = 0;
    copy_.clear();
    copy_.reserve(keys_.size());
    step_ = Step::Reading;
    readSome();
}

void IndexRebuild::readSome()
{
    QElapsedTimer turn;
    turn.start();
    Store& entries = storage_.entriesBox();
    while (next_ < keys_.size()) {
        if (std::optional<JournalEntry> entry = entries_->recordAt(entries, keys_[next_]))
            copy_.append(std::move(*entry));
        ++next_;
        // The budget is checked only while keys remain, so the last entry leads straight into
        // compute instead of an empty extra turn.
        if (next_ < keys_.size() && outOfTime(turn, pace_.turnBudget)) {
            schedule(&IndexRebuild::readSome);
            return;
        }
    }
    keys_.clear();
    compute();
}

void IndexRebuild::compute()
{
    step_ = Step::Computing;
    // The worker owns its copy of the entries (their texts are shared read-only with the
    // cache) and reads nothing else; its result comes back as an event to this object.
    worker_ = std::thread([this, entries = std::exchange(copy_, {})] {
        auto computed = std::make_shared<Computed>();
        try {
            PostingIndex& index = computed->index;
            computed->metaRecords.reserve(entries.size());
            for (const JournalEntry& entry : entries) {
                if (cancelled_)
                    return;
                index.postNew(index.ordinalOf(entry.id()),
                              index.wordsOfText(SearchService::indexedText(entry), SearchService::kMaxIndexedWordLength));
                computed->metaRecords.append(SearchService::metaRecord(entry));
            }
        } catch (...) {
            computed->failure = std::current_exception();
        }
        // Queueing onto this object keeps adopt and every index write on the object's thread; the
        // shared result stays alive until adopt has run.
        QMetaObject::invokeMethod(this, [this, computed] { adopt(computed); }, Qt::QueuedConnection);
    });
}

void IndexRebuild::adopt(const std::shared_ptr<Computed>& computed)
{
    // A result that arrives after cancel is dropped, because cancel has already joined the thread.
    if (step_ == Step::Cancelled)
        return;
    worker_.join();  // it has just handed its result over and is ending
    if (computed->failure) {
        finish(computed->failure);
        return;
    }
    try {
        step_ = Step::Writing;
        generation_ = index_->adoptBuilt(std::move(computed->index));
        computed_ = computed;
        metaWritten_ = 0;
        lastWordWritten_.clear();
        schedule(&IndexRebuild::writeSome);
    } catch (...) {
        finish(std::current_exception());
    }
}

void IndexRebuild::writeSome()
{
    QElapsedTimer turn;
    turn.start();
    const QList<std::pair<StoreKey, Value>>& meta = computed_->metaRecords;
    for (;;) {
        const QList<std::pair<StoreKey, Value>> puts = meta.mid(metaWritten_, pace_.metaRecordsPerSlice);
        // writeBuiltSlice resumes after lastWordWritten_ and reports whether every posting list is
        // written, while meta records go out alongside in chunks of metaRecordsPerSlice. The loop
        // ends only when both are done.
        const bool listsWritten = index_->writeBuiltSlice(generation_, puts, lastWordWritten_, pace_.sliceBytes);
        metaWritten_ += puts.size();
        if (listsWritten && metaWritten_ >= meta.size())
            break;
        if (outOfTime(turn, pace_.turnBudget)) {
            schedule(&IndexRebuild::writeSome);
            return;
        }
    }
    computed_.reset();
    beginCatchUp();
}

void IndexRebuild::beginCatchUp()
{
    step_ = Step::CatchingUp;
    const std::optional<QList<StoreKey>> changed = storage_.entriesBox().changedKeysSince(entriesVersion_);
    if (!changed) {
        // Too many changes to replay: copy the entries again.
        schedule(&IndexRebuild::begin);
        return;
    }
    QSet<QString> seen;
    keys_.clear();
    for (const StoreKey& key : *changed) {
        // A key that appears several times in the change list is replayed once, and keys that are
        // not text are skipped.
        if (key.isText() && !seen.contains(key.text())) {
            seen.insert(key.text());
            keys_.append(key);
        }
    }
    next_ = 0;
    catchUpSome();
}

void IndexRebuild::catchUpSome()
{
    QElapsedTimer turn;
    turn.start();
    Store& entries = storage_.entriesBox();
    while (next_ < keys_.size()) {
        const StoreKey& key = keys_[next_];
        // An entry present now is indexed again, and one deleted meanwhile is removed from the
        // index by its id.
        if (const std::optional<JournalEntry> entry = entries_->recordAt(entries, key))
            search_.indexEntry(*entry);
        else
            search_.removeFromIndex(key.text());
        ++next_;
        if (next_ < keys_.size() && outOfTime(turn, pace_.turnBudget)) {
            schedule(&IndexRebuild::catchUpSome);
            return;
        }
    }
    keys_.clear();
    finish(nullptr);
}

void IndexRebuild::finish(std::exception_ptr failure)
{
    step_ = Step::Finished;
    keys_.clear();
    copy_.clear();
    computed_.reset();
    // Called last, from a copy: done may destroy this rebuild.
    const Done done = std::move(done_);
    done_ = nullptr;
    if (done)
        done(failure);
}

} // namespace penwick
