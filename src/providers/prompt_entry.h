#pragma once
// Writing from a prompt: a new entry in the selected journal titled after the prompt, opened
// in the editor for the user to write.

#include "models/entry.h"
#include "models/journal_prompt.h"

#include <QString>

#include <optional>

namespace penwick {

class EntryOpener;

// "Prompt: " and the prompt's text, cut to its first 40 characters and "..." when longer.
QString promptEntryTitle(const QString& promptText);

// Stores a new, empty entry titled promptEntryTitle(prompt) in the selected journal and opens it
// in the editor; none, changing nothing, when no journal is selected. Store failures reach the
// caller (StoreError).
std::optional<JournalEntry> writeEntryFromPrompt(EntryOpener& opener, const JournalPrompt& prompt);

} // namespace penwick
