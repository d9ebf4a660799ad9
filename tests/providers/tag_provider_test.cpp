/*
 * Tests TagListNotifier over a real tag store seeded with three records. tags() creates the
 * notifier lazily, so a test can write records first and the first call loads them; listed() and
 * storedCount() read back the in-memory list and the stored records. Writes are forced to fail by
 * a file size limit at the store's current length, and each failing operation must throw
 * StoreError while leaving list and store unchanged.
 */
#include "core/storage/storage_service.h"
#include "core/storage/store_error.h"
#include "support/file_size_limit.h"
#include "providers/tag_provider.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace penwick {
namespace {

// Real stores in a private directory holding three tags: "work" (used 2 times), "Travel" (5)
// and "ideas" (0), stored under keys that list them in that order.
class TagListTest : public ::testing::Test {
protected:
    TagListTest()
    {
        storage.init();
        storeTag("t1", "work", 2);
        storeTag("t2", "Travel", 5);
        storeTag("t3", "ideas", 0);
    }

    void storeTag(const QString& id, const QString& name, qint64 count)
    {
        storage.tagsBox().put(id, ValueMap{{"id", id}, {"name", name}, {"color", nullptr}, {"usageCount", count}});
    }

    TagListNotifier& tags()
    {
        // Created on first use so tests may alter the store before the initial load.
        if (!notifier)
            notifier = std::make_unique<TagListNotifier>(storage);
        return *notifier;
    }

    // The list as "name:count".
    QStringList listed()
    {
        QStringList out;
        for (const Tag& tag : tags().state())
            out.append(QStringLiteral("%1:%2").arg(tag.name()).arg(tag.usageCount()));
        return out;
    }

    qint64 storedCount(const QString& id) { return Tag::fromJson(storage.tagsBox().get(id).toMap()).usageCount(); }

    QTemporaryDir tmp;
    StorageService storage{tmp.path()};
    std::unique_ptr<TagListNotifier> notifier;
};

TEST_F(TagListTest, LoadsAtOnceMostUsedFirst)
{
    // Sorted by usage count, highest first, not by key or name.
    EXPECT_EQ(listed(), (QStringList{"Travel:5", "work:2", "ideas:0"}));
}

TEST_F(TagListTest, AnUnreadableRecordKeepsThePreviousList)
{
    tags();
    // A record with no name is unreadable; the reload fails as a whole and the previous list
    // stays, rather than showing only the readable tags.
    storage.tagsBox().put("t4", ValueMap{{"id", "t4"}, {"usageCount", 1}});  // no name
    tags().loadTags();
    EXPECT_EQ(listed(), (QStringList{"Travel:5", "work:2", "ideas:0"}));

    // A notifier whose first load fails has no earlier list to keep, so it starts empty.
    TagListNotifier fresh(storage);  // a first load that fails leaves the list empty
    EXPECT_TRUE(fresh.state().isEmpty());
}

TEST_F(TagListTest, CreatingAnExistingNameInAnyCaseReturnsTheExistingTagAndWritesNothing)
{
    tags();
    const qint64 written = storage.tagsBox().writePosition();
    // Names match case-insensitively and the stored spelling is returned; the unchanged write
    // position proves nothing was written.
    for (const char* name : {"travel", "TRAVEL", "Travel"}) {
        const Tag found = tags().createTag(name);
        EXPECT_EQ(found.id(), "t2") << name;
        EXPECT_EQ(found.name(), "Travel");
    }
    EXPECT_EQ(storage.tagsBox().writePosition(), written);
    EXPECT_EQ(tags().state().size(), 3);
}

TEST_F(TagListTest, ANewTagIsStoredAsTypedAndAppended)
{
    const Tag created = tags().createTag("Deep Work");
    EXPECT_EQ(created.name(), "Deep Work");
    EXPECT_EQ(created.usageCount(), 0);
    EXPECT_EQ(created.color(), std::nullopt);
    EXPECT_EQ(tags().state().last(), created);
    EXPECT_EQ(Tag::fromJson(storage.tagsBox().get(created.id()).toMap()), created);
}

TEST_F(TagListTest, CountsChangeOnTheFirstMatchInAnyCase)
{
    struct Case {
        const char* name;
        bool increment;
        QStringList expected;
    };
    // Cases run in order on one notifier, so each expectation includes the earlier changes.
    const Case cases[] = {
        {"WORK", true, {"Travel:5", "work:3", "ideas:0"}},
        {"travel", false, {"Travel:4", "work:3", "ideas:0"}},
        {"Ideas", false, {"Travel:4", "work:3", "ideas:0"}},   // 0 stays 0, and the tag stays
        {"missing", true, {"Travel:4", "work:3", "ideas:0"}},  // nothing, and no tag is made
        {"missing", false, {"Travel:4", "work:3", "ideas:0"}},
    };
    for (const Case& c : cases) {
        if (c.increment)
            tags().incrementUsage(c.name);
        else
            tags().decrementUsage(c.name);
        EXPECT_EQ(listed(), c.expected) << c.name;
    }
    // The counts persist too, and the unknown name created no record.
    EXPECT_EQ(storedCount("t1"), 3);
    EXPECT_EQ(storedCount("t2"), 4);
    EXPECT_EQ(storedCount("t3"), 0);
    EXPECT_EQ(storage.tagsBox().length(), 3);
}

TEST_F(TagListTest, ATagCreatedDuringTheRunStaysLastUntilTheNextLoad)
{
    tags().createTag("fresh");
    for (int i = 0; i < 6; ++i)
        tags().incrementUsage("fresh");
    // A new tag is appended without resorting even once its count passes the others; only loadTags
    // reorders.
    EXPECT_EQ(listed(), (QStringList{"Travel:5", "work:2", "ideas:0", "fresh:6"}));

    tags().loadTags();
    EXPECT_EQ(listed(), (QStringList{"fresh:6", "Travel:5", "work:2", "ideas:0"}));
}

TEST_F(TagListTest, AFailedWriteReachesTheCallerAndLeavesTheListAlone)
{
    tags();
    const QList<Tag> before = tags().state();
    int changes = 0;
    QObject::connect(&tags(), &NotifierBase::changed, [&] { ++changes; });
    {
        // Caps the process file size at the store's current write position, so any write that
        // would grow the file fails until this scope ends.
        FileSizeLimit full(rlim_t(storage.tagsBox().writePosition()));
        EXPECT_THROW(tags().createTag("new"), StoreError);
        EXPECT_THROW(tags().incrementUsage("work"), StoreError);
        EXPECT_THROW(tags().updateTag(before.first().copyWith(9)), StoreError);
    }
    // None of the three failures changed the list, emitted a signal or altered the stored count.
    EXPECT_EQ(tags().state(), before);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(storedCount("t1"), 2);
}

TEST_F(TagListTest, UpdatingAnUnlistedTagStoresItWithoutListingIt)
{
    tags();
    const Tag outsider = Tag::create("outsider").copyWith(3);
    // The tag is written to the store but, not being listed, is not added to the list.
    tags().updateTag(outsider);
    EXPECT_EQ(tags().state().size(), 3);
    EXPECT_EQ(storedCount(outsider.id()), 3);
}

} // namespace
} // namespace penwick
