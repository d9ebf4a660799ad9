// Writing an entry from a delivered prompt: its title, where it is stored, and that the editor
// shows it.

#include "providers/prompt_entry.h"

#include "providers/entry_opener.h"
#include "providers/journal_provider.h"
#include "providers/selected_tab_provider.h"
#include "scope_fixture.h"

namespace penwick {
namespace {

TEST(PromptEntryTitle, CutsThePromptAfterFortyCharacters)
{
    // Forty characters is the cut. A forty-character prompt stays whole, one more character drops
    // the forty-first and appends "...", and an empty prompt gives just the prefix.
    const QString forty(40, 'a');
    struct Case {
        QString text;
        QString title;
    } cases[] = {
        {"Why?", "Prompt: Why?"},
        {forty, "Prompt: " + forty},
        {forty + "b", "Prompt: " + forty + "..."},
        {"", "Prompt: "},
    };
    // Each case is checked on its own, so a failure names the text that broke the rule.
    for (const Case& c : cases)
        EXPECT_EQ(promptEntryTitle(c.text), c.title);
}

class PromptEntryTest : public ScopeFixture {
protected:
    // The text is 48 characters long, so the title keeps the first forty, which end in the space
    // before "...".
    JournalPrompt prompt = JournalPrompt::create("pool", "Describe your ideal daily routine, hour by hour.",
                                                 std::nullopt, 1.0, std::nullopt, clock);
};

TEST_F(PromptEntryTest, WithoutASelectedJournalNothingIsWritten)
{
    scope.journals().createJournal("Home", {}, {}, {});
    // Selecting an empty id leaves no journal selected even though one exists.
    scope.journals().selectJournal(QString());
    scope.selectedTab().select(SelectedTabNotifier::kPromptsTab);
    // With no journal selected, nothing is returned, no entry is stored, and the prompts tab stays
    // showing.
    EXPECT_EQ(writeEntryFromPrompt(scope.entryOpener(), prompt), std::nullopt);
    EXPECT_EQ(storage.entriesBox().length(), 0);
    EXPECT_EQ(scope.selectedTab().state(), SelectedTabNotifier::kPromptsTab);
}

TEST_F(PromptEntryTest, TheNewEmptyEntryOpensInTheEditor)
{
    const QString home = scope.journals().createJournal("Home", {}, {}, {}).id();
    // Opening the journal through the entry opener selects it, which gives the prompt entry a
    // journal to store into.
    scope.entryOpener().openJournal(home);
    scope.selectedTab().select(SelectedTabNotifier::kPromptsTab);

    const std::optional<JournalEntry> entry = writeEntryFromPrompt(scope.entryOpener(), prompt);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->title(), "Prompt: Describe your ideal daily routine, hour ...");
    EXPECT_EQ(entry->journalId(), home);
    EXPECT_EQ(entry->content(), QString());
    // The new entry becomes the selected entry and the tab switches to the editor, so the editor
    // shows it.
    EXPECT_EQ(scope.entries().state().selectedEntryId(), entry->id());
    EXPECT_EQ(scope.selectedTab().state(), SelectedTabNotifier::kEditorTab);
    EXPECT_EQ(stored(entry->id()).title(), entry->title());
}

} // namespace
} // namespace penwick
