/*
 * Keeps the in-memory tag list in step with the tags store. The constructor loads every stored
 * tag, ordered by usage count. Lookups scan that list by case-insensitive name. Each change is
 * written to the store before the list is replaced through setState. incrementUsage and
 * decrementUsage both go through findByName and then updateTag, so a name that no tag matches
 * changes neither the store nor the list.
 */
#include "providers/tag_provider.h"

#include "core/logging/log_category.h"
#include "core/storage/record_loader.h"
#include "core/storage/storage_service.h"

#include <QtGlobal>

#include <algorithm>
#include <exception>

namespace penwick {
namespace {

// Names match when their lower-case forms are equal.
bool namesMatch(const QString& a, const QString& b)
{
    // Lower-cased copies are compared, so "Gulls" and "gulls" are the same tag and createTag
    // returns the existing one instead of storing a second.
    return a.toLower() == b.toLower();
}

} // namespace

TagListNotifier::TagListNotifier(StorageService& storage) : storage_(storage)
{
    loadTags();
}

void TagListNotifier::loadTags()
{
    try {
        QList<Tag> tags = loadAllRecords(storage_.tagsBox(), &Tag::fromJson);
        // stable_sort keeps the store's order among equal counts: counts 3, 5, 3 come out as 5, 3,
        // 3, with the two 3s in the order they were loaded.
        std::stable_sort(tags.begin(), tags.end(),
                         [](const Tag& a, const Tag& b) { return a.usageCount() > b.usageCount(); });
        setState(std::move(tags));
    } catch (const std::exception& e) {
        // A loader never fails to its caller: the list stays as it was.
        qCWarning(lcPenwick, "Could not load the tags: %s", e.what());
    }
}

std::optional<Tag> TagListNotifier::findByName(const QString& name) const
{
    // A linear scan in list order, so when several tags differ only in case, the one listed
    // earliest wins.
    for (const Tag& tag : state()) {
        if (namesMatch(tag.name(), name))
            return tag;
    }
    return std::nullopt;
}

Tag TagListNotifier::createTag(const QString& name)
{
    if (std::optional<Tag> existing = findByName(name))
        return *existing;

    const Tag tag = Tag::create(name);
    storage_.tagsBox().put(tag.id(), tag.toJson());

    QList<Tag> tags = state();
    tags.append(tag);
    setState(std::move(tags));
    return tag;
}

void TagListNotifier::incrementUsage(const QString& name)
{
    if (std::optional<Tag> tag = findByName(name))
        updateTag(tag->copyWith(tag->usageCount() + 1));
}

void TagListNotifier::decrementUsage(const QString& name)
{
    if (std::optional<Tag> tag = findByName(name))
        updateTag(tag->copyWith(std::max<qint64>(0, tag->usageCount() - 1)));
}

void TagListNotifier::updateTag(const Tag& tag)
{
    storage_.tagsBox().put(tag.id(), tag.toJson());

    QList<Tag> tags = state();
    // Matched by id, not by name, so the tag keeps its position and a rename through copyWith
    // still finds it.
    const auto found = std::find_if(tags.begin(), tags.end(), [&tag](const Tag& t) { return t.id() == tag.id(); });
    if (found == tags.end())
        return;
    *found = tag;
    setState(std::move(tags));
}

} // namespace penwick
