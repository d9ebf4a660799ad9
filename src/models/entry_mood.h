#pragma once
// EntryMood: how the writer felt, one of five values in a fixed order that menus and charts
// follow; stored by its name.

#include <QString>

#include <array>
#include <optional>

namespace penwick {

enum class EntryMood { great, good, neutral, bad, terrible };

// Every mood, best first.
inline constexpr std::array<EntryMood, 5> kEntryMoods = {EntryMood::great, EntryMood::good, EntryMood::neutral,
                                                         EntryMood::bad, EntryMood::terrible};

// The stored name: "great", "good", "neutral", "bad", "terrible".
QString entryMoodName(EntryMood mood);
// The mood whose stored name is exactly name; none for any other text.
std::optional<EntryMood> entryMoodFromName(const QString& name);
// The emoji shown for the mood.
QString entryMoodSymbol(EntryMood mood);

} // namespace penwick
