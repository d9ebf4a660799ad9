/*
 * Tests BacklinkService detection and storage against a real StorageService in a temporary
 * directory, and MentionMatcher against a regular-expression reference. Detection tests build
 * entries in memory and call detectBacklinks for [[title]] links and detectUnlinkedMentions for
 * bare mentions of titles, checking targets, order, context and word boundaries. Storage tests use
 * saveDetectedLinks, getAllLinks and detectAndSaveLinks, which reads the entries box itself. Tests
 * write entries and links straight into the boxes to stand for changes made outside the service.
 * The fixed clock makes creation times comparable.
 */
#include "core/storage/storage_service.h"
#include "core/time/clock.h"
#include "models/record_reading.h"
#include "services/backlink_service.h"
#include "services/mention_matcher.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace penwick {
namespace {

const LocalDateTime kNow = LocalDateTime::fromParts(2024, 3, 5, 14, 7, 9);

// Real stores in a private directory and a fixed clock. The entries the detection tests link
// to are kept in list order in `all`.
class BacklinkTest : public ::testing::Test {
protected:
    // Prepares the boxes before any test writes to them; storage is already constructed when this
    // body runs.
    BacklinkTest() { storage.init(); }

    JournalEntry entry(const QString& title, const QString& text = {})
    {
        const JournalEntry created = JournalEntry::create("journal", title, clock);
        // Entries with no text skip copyWith; otherwise only plainText changes.
        return text.isEmpty() ? created : created.copyWith(EntryChanges{.plainText = text}, clock);
    }

    // Also stores the entry under its id, because detectAndSaveLinks reads entries from the box
    // rather than taking a list.
    JournalEntry stored(const QString& title, const QString& text = {})
    {
        const JournalEntry e = entry(title, text);
        storage.entriesBox().put(e.id(), e.toJson());
        return e;
    }

    // The titles of the targets of links, in order.
    QStringList targetTitles(const QList<Backlink>& links, const QList<JournalEntry>& entries) const
    {
        // Looks up each link's target by id among entries. A link whose target is absent adds no
        // title, so a stray link shows up as a shorter list.
        QStringList titles;
        for (const Backlink& link : links) {
            for (const JournalEntry& e : entries) {
                if (e.id() == link.targetEntryId())
                    titles.append(e.title());
            }
        }
        return titles;
    }

    QList<Backlink> storedLinksFrom(const QString& sourceId) const
    {
        QList<Backlink> links;
        // Filters the service's full list, so the order follows getAllLinks.
        for (const Backlink& link : service.getAllLinks()) {
            if (link.sourceEntryId() == sourceId)
                links.append(link);
        }
        return links;
    }

    // Declared first so the directory exists before storage uses its path, and is removed only
    // after storage is destroyed.
    QTemporaryDir tmp;
    StorageService storage{tmp.path()};
    FixedClock clock{kNow};
    BacklinkService service{storage, clock};
};

struct DetectionCase {
    const char* name;
    QString text;
    QStringList explicitTargets;
    QStringList mentionTargets;
};

TEST_F(BacklinkTest, DetectsExplicitLinksAndMentionsAsWritten)
{
    // Mentions come back in this list order, and the titles cover punctuation, regex
    // metacharacters, non-ASCII letters and a two-character title.
    const QList<JournalEntry> all{entry("Morning walk"), entry("Walk"), entry("Go"),      entry("C++ notes"),
                                  entry("(draft)"),      entry("Café"), entry("straße"), entry("Naïve plan")};
    // Rules the cases fix: a bracketed title matches trimmed and in any case, one link per target
    // in text order. Brackets cannot span a line break, and a [[ run closes at its first ]]. A
    // mention must be a whole word in any case, never a two-character title, and not also
    // bracketed. A title edge that is not a word character needs a word character beside it, as in
    // x(draft)y.
    const DetectionCase cases[] = {
        {"brackets, spaces and case", "Went on a [[ morning WALK ]] today", {"Morning walk"}, {"Walk"}},
        {"unknown title", "See [[Unknown title]].", {}, {}},
        {"line break inside brackets", "[[Morning\nwalk]] and [[Morning\rwalk]]", {}, {"Walk"}},
        {"one link per target, text order", "[[Walk]], [[Morning walk]], [[walk]]", {"Walk", "Morning walk"}, {}},
        {"empty and blank brackets", "[[]] [[   ]] []]", {}, {}},
        {"third bracket belongs to the title", "[[[Walk]]", {}, {"Walk"}},
        {"shortest run closes at the first pair", "[[Walk]]]] [[Go]]", {"Walk", "Go"}, {}},
        {"word boundaries", "I walked home along the sidewalk and walk_way", {}, {}},
        {"whole word in any case", "A WALK, then walk-way.", {}, {"Walk"}},
        {"two-character title is never a mention", "Go go GO", {}, {}},
        {"bracketed title is not also a mention", "[[Walk]] and a walk", {"Walk"}, {}},
        {"bracketed with spaces still excludes the mention", "[[ walk ]] and a walk", {"Walk"}, {}},
        {"metacharacters are literal", "I wrote C++ notes. Cxx notes too.", {}, {"C++ notes"}},
        {"boundary before a non-word edge needs a word character", "the (draft) copy", {}, {}},
        {"non-word edges between word characters", "x(draft)y", {}, {"(draft)"}},
        {"non-ASCII case folding", "A NAÏVE PLAN and STRASSE", {}, {"Naïve plan"}},
        {"a non-word last character needs a word character after it", "CAFÉ and café.", {}, {}},
        {"mentions in list order", "walk before a morning walk", {}, {"Morning walk", "Walk"}},
    };
    for (const DetectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const JournalEntry source = entry("Source", c.text);
        EXPECT_EQ(targetTitles(service.detectBacklinks(source, all), all), c.explicitTargets);
        EXPECT_EQ(targetTitles(service.detectUnlinkedMentions(source, all), all), c.mentionTargets);
    }
}

TEST_F(BacklinkTest, LinksCarryTheirSourceANewIdAndTheDetectionTime)
{
    const JournalEntry walk = entry("Walk");
    const JournalEntry source = entry("Source", "[[Walk]] walk");
    // Links from both detection paths are auto-detected, stamped with the clock's time, and given
    // distinct ids.
    const QList<Backlink> links = service.detectBacklinks(source, {walk, source})
                                  + service.detectUnlinkedMentions(entry("Other", "a walk"), {walk});
    ASSERT_EQ(links.size(), 2);
    for (const Backlink& link : links) {
        EXPECT_TRUE(link.autoDetected());
        EXPECT_EQ(link.createdAt(), kNow);
        EXPECT_EQ(link.targetEntryId(), walk.id());
    }
    EXPECT_EQ(links[0].sourceEntryId(), source.id());
    EXPECT_NE(links[0].id(), links[1].id());
}

TEST_F(BacklinkTest, ContextIsSixtyCodeUnitsEachSideTrimmedAndFromTheFirstOccurrence)
{
    const JournalEntry walk = entry("Walk");
    const QString before = QString(70, u'a') + " ";
    const QString after = " " + QString(70, u'b');

    const auto contextOf = [&](const QList<Backlink>& links) {
        EXPECT_EQ(links.size(), 1);
        // A missing context reads as "(none)", so it fails visibly instead of comparing equal to
        // an empty string.
        return links.isEmpty() ? QString() : links[0].context().value_or("(none)");
    };
    const auto explicitContext = [&](const QString& text) {
        return contextOf(service.detectBacklinks(entry("Source", text), {walk}));
    };
    const auto mentionContext = [&](const QString& text) {
        return contextOf(service.detectUnlinkedMentions(entry("Source", text), {walk}));
    };

    // Up to 60 units are taken on each side of the match, then trimmed. The 70 a's and a space
    // before the link leave 59 a's and that space; the same holds after. The edges are letters, so
    // trimming changes nothing.
    EXPECT_EQ(explicitContext(before + "[[Walk]]" + after), QString(59, u'a') + " [[Walk]] " + QString(59, u'b'));
    EXPECT_EQ(explicitContext("  [[Walk]] end  "), "[[Walk]] end");
    // Only the first occurrence gives context. The 60 units after "[[Walk]]" are " one" plus the
    // line break (5) and 55 x's.
    EXPECT_EQ(explicitContext("[[Walk]] one\n" + QString(80, u'x') + "\n[[walk]] two"),
              "[[Walk]] one\n" + QString(55, u'x'));
    EXPECT_EQ(mentionContext(before + "WALK" + after), QString(59, u'a') + " WALK " + QString(59, u'b'));
    // After the first "walk", " first, then " takes 13 units, so 47 z's fill the 60.
    EXPECT_EQ(mentionContext("walk first, then " + QString(80, u'z') + " walk"), "walk first, then " + QString(47, u'z'));
}

TEST_F(BacklinkTest, AnEntryNeverLinksToItselfAndTheLaterOfTwoSameTitlesWins)
{
    // The entry's own title is ignored even though it is bracketed and mentioned. The two Walk
    // entries share a title regardless of case, and the link goes to the later one in the list.
    const JournalEntry self = entry("Daily notes", "[[Daily notes]] and daily notes, see [[Walk]]");
    const JournalEntry first = entry("walk");
    const JournalEntry second = entry("WALK");
    const QList<JournalEntry> all{self, first, second};

    const QList<Backlink> links = service.detectBacklinks(self, all);
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0].targetEntryId(), second.id());

    // Daily notes is bracketed; both Walk entries are bracketed too.
    EXPECT_TRUE(service.detectUnlinkedMentions(self, all).isEmpty());
    EXPECT_TRUE(service.detectBacklinks(entry("Empty"), all).isEmpty());
    EXPECT_TRUE(service.detectUnlinkedMentions(entry("Empty"), all).isEmpty());
}

TEST_F(BacklinkTest, SavingReplacesOnlyTheSourcesAutoDetectedLinks)
{
    // aManual is written straight to the box as a manual link from "a", to show that replacing a's
    // auto-detected links leaves it alone.
    const Backlink aToB = Backlink::create("a", "b", QString("ctx"), true, clock);
    const Backlink aToC = Backlink::create("a", "c", std::nullopt, true, clock);
    const Backlink aManual = Backlink::create("a", "c", std::nullopt, false, clock);
    const Backlink bToA = Backlink::create("b", "a", QString("back"), true, clock);
    service.saveDetectedLinks("a", {aToB, aToC});
    service.saveDetectedLinks("b", {bToA});
    storage.backlinksBox().put(aManual.id(), aManual.toJson());

    const Backlink aToD = Backlink::create("a", "d", QString("new"), true, clock);
    service.saveDetectedLinks("a", {aToD});

    QList<Backlink> expected{aToD, bToA, aManual};
    // getAllLinks is expected sorted by id, so the expectation is sorted the same way.
    std::sort(expected.begin(), expected.end(), [](const Backlink& x, const Backlink& y) { return x.id() < y.id(); });
    EXPECT_EQ(service.getAllLinks(), expected);
    EXPECT_EQ(storage.backlinksBox().get(aToD.id()).toMap(), aToD.toJson());

    // An empty list removes a's auto-detected links, leaving bToA and aManual.
    service.saveDetectedLinks("a", {});
    EXPECT_EQ(service.getAllLinks().size(), 2);

    // Links written or rewritten behind the service's back count as they now stand.
    const Backlink aBehind = Backlink::create("a", "e", std::nullopt, true, clock);
    ValueMap manual = bToA.toJson();
    manual.insert("autoDetected", false);
    const Backlink bTurnedManual = Backlink::fromJson(manual);
    storage.backlinksBox().putAll({{aBehind.id(), aBehind.toJson()}, {bToA.id(), manual}});
    service.saveDetectedLinks("b", {});
    service.saveDetectedLinks("a", {});
    // aBehind was auto-detected, so a's save removes it. bToA was rewritten as manual in the box,
    // so b's save keeps it in that stored form.
    expected = {bTurnedManual, aManual};
    std::sort(expected.begin(), expected.end(), [](const Backlink& x, const Backlink& y) { return x.id() < y.id(); });
    EXPECT_EQ(service.getAllLinks(), expected);
}

TEST_F(BacklinkTest, AnUnreadableStoredLinkFailsSavingAndListingAndChangesNothing)
{
    const Backlink old = Backlink::create("a", "b", std::nullopt, true, clock);
    service.saveDetectedLinks("a", {old});
    // Missing required fields make this record unreadable as a Backlink.
    storage.backlinksBox().put("broken", ValueMap{{"id", "broken"}, {"sourceEntryId", "x"}});

    EXPECT_THROW(service.getAllLinks(), RecordError);
    // The save has to read the existing links first, so it throws before writing, and both old and
    // broken are still stored.
    EXPECT_THROW(service.saveDetectedLinks("a", {Backlink::create("a", "c", std::nullopt, true, clock)}), RecordError);
    EXPECT_EQ(storage.backlinksBox().length(), 2);
    EXPECT_TRUE(storage.backlinksBox().contains(old.id()));

    storage.backlinksBox().deleteKey("broken");
    // Once the bad record is gone, listing works again and the stored link is intact.
    EXPECT_EQ(service.getAllLinks(), QList<Backlink>{old});
}

TEST_F(BacklinkTest, DetectionRunStoresExplicitLinksThenOtherMentions)
{
    const JournalEntry walk = stored("Morning walk");
    const JournalEntry reading = stored("Reading list");
    const JournalEntry b = stored("Entry B", "back to entry a");
    // A mentions B's title in lower case and B mentions A's. The bracketed morning walk keeps the
    // later plain mention from adding a second link.
    const JournalEntry a = stored("Entry A", "my reading list, then [[morning walk]] and a morning walk; entry b");

    service.detectAndSaveLinks(b);
    service.detectAndSaveLinks(a);
    const QList<JournalEntry> all{walk, reading, b, a};
    const QList<Backlink> fromA = storedLinksFrom(a.id());
    QStringList targets = targetTitles(fromA, all);
    std::sort(targets.begin(), targets.end());
    // Sorted, because which order the links are stored in is not under test; one link per target
    // is.
    EXPECT_EQ(targets, (QStringList{"Entry B", "Morning walk", "Reading list"}));
    for (const Backlink& link : fromA) {
        if (link.targetEntryId() == walk.id()) {
            // The explicit link's context comes from the bracketed text.
            EXPECT_TRUE(link.context()->contains("[[morning walk]]"));
        }
    }

    // Saving A again with other text replaces A's links; B's link to A stays.
    const JournalEntry aAgain = a.copyWith(EntryChanges{.plainText = "only the reading list now"}, clock);
    storage.entriesBox().put(aAgain.id(), aAgain.toJson());
    service.detectAndSaveLinks(aAgain);
    EXPECT_EQ(targetTitles(storedLinksFrom(a.id()), all), QStringList{"Reading list"});
    EXPECT_EQ(targetTitles(storedLinksFrom(b.id()), all), QStringList{"Entry A"});
}

TEST_F(BacklinkTest, DetectionRunsFollowEntriesAddedRenamedAndDeleted)
{
    // The 80 x's keep the two phrases apart. The context of "the lake" starts 60 units back: " and
    // " (5) plus 55 x's.
    const JournalEntry source = stored("Source", "garden notes, " + QString(80, u'x') + " and the lake");
    service.detectAndSaveLinks(source);
    EXPECT_TRUE(storedLinksFrom(source.id()).isEmpty());

    // Storing a new entry runs nothing by itself; the next run for the source picks it up.
    const JournalEntry garden = stored("Garden notes");
    service.detectAndSaveLinks(source);
    ASSERT_EQ(storedLinksFrom(source.id()).size(), 1);
    EXPECT_EQ(storedLinksFrom(source.id())[0].targetEntryId(), garden.id());

    // Renaming goes through a save of that entry, which runs detection for it.
    const JournalEntry lake = garden.copyWith(EntryChanges{.title = QString("The lake")}, clock);
    storage.entriesBox().put(lake.id(), lake.toJson());
    service.detectAndSaveLinks(lake);
    service.detectAndSaveLinks(source);
    ASSERT_EQ(storedLinksFrom(source.id()).size(), 1);
    EXPECT_EQ(storedLinksFrom(source.id())[0].context(), QString(55, u'x') + " and the lake");

    storage.entriesBox().deleteKey(lake.id());
    service.detectAndSaveLinks(source);
    // Deleting the target drops the link at the next run.
    EXPECT_TRUE(storedLinksFrom(source.id()).isEmpty());

    // A title changed behind the service's back is seen at the next run.
    const JournalEntry other = stored("Unrelated");
    service.detectAndSaveLinks(source);
    const JournalEntry renamed = other.copyWith(EntryChanges{.title = QString("Garden notes")}, clock);
    storage.entriesBox().put(renamed.id(), renamed.toJson());
    service.detectAndSaveLinks(source);
    EXPECT_EQ(storedLinksFrom(source.id()).size(), 1);

    // So is one among more changes than the store remembers.
    const JournalEntry far = other.copyWith(EntryChanges{.title = QString("The far lake")}, clock);
    storage.entriesBox().put(far.id(), far.toJson());
    const JournalEntry filler = stored("Filler");
    // Rewriting one entry 5000 times buries the rename under later changes; the run must still see
    // that "Garden notes" no longer exists.
    for (int i = 0; i < 5000; ++i)
        storage.entriesBox().put(filler.id(), filler.toJson());
    service.detectAndSaveLinks(source);
    EXPECT_TRUE(storedLinksFrom(source.id()).isEmpty());
}

TEST_F(BacklinkTest, AnUnreadableEntryFailsTheRunAndLeavesTheLinks)
{
    const JournalEntry walk = stored("Walk");
    const JournalEntry source = stored("Source", "a walk");
    service.detectAndSaveLinks(source);
    // A record that is not a readable entry makes the run throw and keep the previous link.
    storage.entriesBox().put("bad", ValueMap{{"id", "bad"}, {"mood", "elated"}});
    EXPECT_THROW(service.detectAndSaveLinks(source), RecordError);
    EXPECT_EQ(storedLinksFrom(source.id()).size(), 1);
    EXPECT_EQ(storedLinksFrom(source.id())[0].targetEntryId(), walk.id());
}

TEST_F(BacklinkTest, InstancesOnOneStorageSeeEachOthersWrites)
{
    // A second service on the same storage: neither may keep links across calls, or the other's
    // writes would go unseen.
    BacklinkService other(storage, clock);
    const Backlink first = Backlink::create("a", "b", std::nullopt, true, clock);
    service.saveDetectedLinks("a", {first});
    EXPECT_EQ(other.getAllLinks(), QList<Backlink>{first});

    const Backlink second = Backlink::create("a", "c", std::nullopt, true, clock);
    other.saveDetectedLinks("a", {second});
    EXPECT_EQ(service.getAllLinks(), QList<Backlink>{second});

    const Backlink third = Backlink::create("a", "d", std::nullopt, true, clock);
    service.saveDetectedLinks("a", {third});
    // Each save for "a" replaced the one before, so a single link remains.
    EXPECT_EQ(storage.backlinksBox().length(), 1);
    EXPECT_EQ(other.getAllLinks(), QList<Backlink>{third});
}

// Against the pattern "\b" + escaped phrase + "\b" with case-insensitive matching, on ASCII
// texts where every regular-expression engine agrees on both.
TEST(MentionMatcherTest, FindsWhatTheWholePhrasePatternFinds)
{
    // A fixed seed makes the random cases the same on every run.
    QRandomGenerator random(7);
    // Letters of both cases plus space, underscore, hyphen and dot exercise both word and non-word
    // boundaries.
    const QString alphabet = "abAB _-.";
    const auto randomText = [&](int maxLength, int minLength) {
        QString text;
        const int length = minLength + int(random.bounded(maxLength - minLength + 1));
        for (int i = 0; i < length; ++i)
            text.append(alphabet[int(random.bounded(alphabet.size()))]);
        return text;
    };
    for (int round = 0; round < 400; ++round) {
        const QString text = randomText(40, 0);
        QList<QString> phrases;
        for (int i = 0; i < 6; ++i)
            phrases.append(randomText(4, 1).toLower());
        const QList<qsizetype> found = MentionMatcher(text).firstOccurrences(phrases);
        for (qsizetype i = 0; i < phrases.size(); ++i) {
            const QRegularExpression pattern("\\b" + QRegularExpression::escape(phrases[i]) + "\\b",
                                             QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch match = pattern.match(text);
            SCOPED_TRACE(("text \"" + text + "\" phrase \"" + phrases[i] + "\"").toStdString());
            // firstOccurrences gives, for each phrase, the start of its first whole-word match in
            // any case, or -1 when there is none.
            EXPECT_EQ(found[i], match.hasMatch() ? match.capturedStart() : -1);
        }
    }
}

} // namespace
} // namespace penwick
