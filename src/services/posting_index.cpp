#include "services/posting_index.h"

#include "core/storage/store_error.h"

#include <unordered_map>

namespace penwick {

std::shared_ptr<PostingIndex> PostingIndex::forStore(Store& store)
{
    static std::unordered_map<const Store*, std::weak_ptr<PostingIndex>> mirrors;
    for (auto it = mirrors.begin(); it != mirrors.end();) {
        if (it->second.expired())
            it = mirrors.erase(it);
        else
            ++it;
    }
    if (auto it = mirrors.find(&store); it != mirrors.end())
        return it->second.lock();
    auto mirror = std::make_shared<PostingIndex>(store);
    mirrors[&store] = mirror;
    return mirror;
}

QStringList PostingIndex::postings(const QString& word)
{
    sync();
    const auto it = postings_.find(word);
    return it == postings_.end() ? QStringList() : it->second;
}

bool PostingIndex::isLastPosted(const QString& word, const QString& id)
{
    sync();
    const auto it = postings_.find(word);
    return it != postings_.end() && !it->second.isEmpty() && it->second.constLast() == id;
}

QSet<QString> PostingIndex::wordsOf(const QString& entryId)
{
    sync();
    return wordsByEntry_.value(entryId);
}

void PostingIndex::apply(const PostingChanges& changes)
{
    sync();
    QList<std::pair<StoreKey, Value>> puts;
    QList<StoreKey> deletes;
    for (auto it = changes.lists.constBegin(); it != changes.lists.constEnd(); ++it) {
        if (it->isEmpty())
            deletes.append(QString(kWordPrefix) + it.key());
        else
            puts.append({QString(kWordPrefix) + it.key(), Value(*it)});
    }
    puts.append(changes.puts);
    deletes.append(changes.deletes);

    try {
        if (!puts.isEmpty())
            store_.putAll(puts);
        if (!deletes.isEmpty())
            store_.deleteAll(deletes);
    } catch (...) {
        loaded_ = false;  // the store may hold the first write without the second
        throw;
    }
    for (auto it = changes.lists.constBegin(); it != changes.lists.constEnd(); ++it) {
        if (it->isEmpty())
            postings_.erase(it.key());
        else
            postings_.insert_or_assign(it.key(), *it);
    }
    for (auto it = changes.entryWords.constBegin(); it != changes.entryWords.constEnd(); ++it) {
        if (it->isEmpty())
            wordsByEntry_.remove(it.key());
        else
            wordsByEntry_.insert(it.key(), *it);
    }
    version_ = StoreVersion::of(store_);
}

void PostingIndex::clear()
{
    store_.clear();
    postings_.clear();
    wordsByEntry_.clear();
    loaded_ = true;
    version_ = StoreVersion::of(store_);
}

void PostingIndex::sync()
{
    if (!loaded_ || version_ != StoreVersion::of(store_))
        load();
}

void PostingIndex::load()
{
    loaded_ = false;
    postings_.clear();
    wordsByEntry_.clear();
    const QString prefix(kWordPrefix);
    for (const StoreKey& key : store_.keys()) {
        if (!key.isText() || !key.text().startsWith(prefix))
            continue;
        const Value value = store_.get(key);
        if (value.isNull())
            continue;
        if (!value.isTextList()) {
            throw StoreError(QStringLiteral("The posting list \"%1\" in the store \"%2\" is not a list of texts; "
                                            "clear the search index to rebuild it.")
                                 .arg(key.text(), store_.name()));
        }
        const QString word = key.text().mid(prefix.size());
        const QStringList ids = value.toTextList();
        for (const QString& id : ids)
            wordsByEntry_[id].insert(word);
        postings_.insert_or_assign(word, ids);
    }
    loaded_ = true;
    version_ = StoreVersion::of(store_);
}

} // namespace penwick
