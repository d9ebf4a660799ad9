// The editor's tag suggestions over real stores: what is offered after a save and what
// accepting one does to the entry, the catalogue and the list.

#include "providers/tag_suggestion_provider.h"

#include "core/error.h"
#include "providers/settings_provider.h"
#include "scope_fixture.h"

namespace penwick {
namespace {

// Long enough to be tagged; "garden" and "harbour" stand out by repetition.
const QString kText = QStringLiteral("The garden by the harbour. The garden was quiet, the harbour busy, "
                                     "and the garden smelled of rain near the harbour.");

QStringList tagsOf(const QList<TagSuggestion>& suggestions)
{
    QStringList tags;
    for (const TagSuggestion& suggestion : suggestions)
        tags << suggestion.tag();
    return tags;
}

class TagSuggestionTest : public ScopeFixture {
protected:
    TagSuggestionNotifier suggestions{scope.entries(), scope.tags(), scope.settings()};
    JournalEntry entry = scope.entries().createEntry(QStringLiteral("j1"), QStringLiteral("Rain"));
};

TEST_F(TagSuggestionTest, OffersWhatTheEntryLacksAndOtherwiseKeepsWhatItShows)
{
    suggestions.offer(kText, {QStringLiteral("harbour")});
    const QList<TagSuggestion> offered = suggestions.state();
    EXPECT_TRUE(tagsOf(offered).contains("garden")) << tagsOf(offered).join(',').toStdString();
    EXPECT_FALSE(tagsOf(offered).contains("harbour"));

    // Nothing new to offer leaves the list as it was.
    suggestions.offer(kText, tagsOf(offered) + QStringList{QStringLiteral("harbour")});
    suggestions.offer(kText.left(TagSuggestionNotifier::kMinimumTaggedLength - 1), {});
    suggestions.offer(QStringLiteral("  ") + kText.left(TagSuggestionNotifier::kMinimumTaggedLength - 1) + "  ", {});
    scope.settings().setAutoTag(false);
    suggestions.offer(kText, {});
    EXPECT_EQ(suggestions.state(), offered);

    suggestions.clear();
    EXPECT_TRUE(suggestions.state().isEmpty());
}

TEST_F(TagSuggestionTest, AcceptingTagsTheEntryCountsTheTagAndTakesItOffTheList)
{
    scope.tags().createTag(QStringLiteral("garden"));  // catalogued before, at 0
    suggestions.offer(kText, {});
    ASSERT_TRUE(tagsOf(suggestions.state()).contains("harbour"));

    suggestions.accept(entry.id(), QStringLiteral("harbour"));
    suggestions.accept(entry.id(), QStringLiteral("garden"));
    EXPECT_EQ(stored(entry.id()).tags(), (QStringList{"harbour", "garden"}));
    EXPECT_EQ(usageOf("harbour"), 1);
    EXPECT_EQ(usageOf("garden"), 1);
    EXPECT_FALSE(tagsOf(suggestions.state()).contains("harbour"));
    EXPECT_FALSE(tagsOf(suggestions.state()).contains("garden"));
}

TEST_F(TagSuggestionTest, ASuggestionThatCannotBeAppliedIsStillTakenOffTheList)
{
    suggestions.offer(kText, {});
    ASSERT_TRUE(tagsOf(suggestions.state()).contains("garden"));
    scope.entries().loadEntries(QStringLiteral("j2"));  // the entry is no longer listed
    EXPECT_THROW(suggestions.accept(entry.id(), QStringLiteral("garden")), Error);
    EXPECT_FALSE(tagsOf(suggestions.state()).contains("garden"));
    EXPECT_EQ(stored(entry.id()).tags(), QStringList());
    EXPECT_EQ(usageOf("garden"), std::nullopt);
}

} // namespace
} // namespace penwick
