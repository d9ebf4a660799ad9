/*
 * Maps each mood to its stored name and its display symbol, and parses names by searching every
 * mood.
 */
#include "models/entry_mood.h"

namespace penwick {

QString entryMoodName(EntryMood mood)
{
    switch (mood) {
    case EntryMood::great: return QStringLiteral("great");
    case EntryMood::good: return QStringLiteral("good");
    case EntryMood::neutral: return QStringLiteral("neutral");
    case EntryMood::bad: return QStringLiteral("bad");
    case EntryMood::terrible: return QStringLiteral("terrible");
    }
    // This is reached only for a value outside the enum, and "" matches no mood when parsed.
    return {};
}

std::optional<EntryMood> entryMoodFromName(const QString& name)
{
    for (EntryMood mood : kEntryMoods) {
        if (entryMoodName(mood) == name)
            return mood;
    }
    return std::nullopt;
}

QString entryMoodSymbol(EntryMood mood)
{
    switch (mood) {
    // Each symbol is one code point above U+FFFF, so the QString holds two UTF-16 units and its
    // length() is 2.
    case EntryMood::great: return QStringLiteral("\U0001F60A");
    case EntryMood::good: return QStringLiteral("\U0001F642");
    case EntryMood::neutral: return QStringLiteral("\U0001F610");
    case EntryMood::bad: return QStringLiteral("\U0001F61F");
    case EntryMood::terrible: return QStringLiteral("\U0001F622");
    }
    return {};
}

} // namespace penwick
