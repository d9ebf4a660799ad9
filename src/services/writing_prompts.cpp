/*
 * Picks prompts from builtInPrompts. Both pickers first filter by the enabled categories and fall
 * back to the first library prompt when none remain. They then index the filtered list with a
 * number reduced by wrappedIndex: days since 2020 for the daily prompt, the current instant for
 * the random one.
 */
#include "services/writing_prompts.h"

namespace penwick {

namespace {

// The prompts taking part: all of them for none or an empty list, otherwise those whose
// category is named in enabledCategories, in library order.
QList<WritingPromptEntry> filterByCategories(const std::optional<QStringList>& enabledCategories)
{
    // Returns a copy of the whole library. A list naming no real category leaves the filtered list
    // empty, and callers then use the fallback.
    if (!enabledCategories || enabledCategories->isEmpty())
        return builtInPrompts();
    QList<WritingPromptEntry> filtered;
    for (const WritingPromptEntry& prompt : builtInPrompts()) {
        if (enabledCategories->contains(prompt.category(), Qt::CaseSensitive))
            filtered.append(prompt);
    }
    return filtered;
}

// The instant of a local wall-clock time, in microseconds since the Unix epoch.
qint64 microsSinceEpoch(const LocalDateTime& time)
{
    return time.toQDateTime().toMSecsSinceEpoch() * 1000 + time.microsecond();
}

qint64 wrappedIndex(qint64 value, qsizetype size)
{
    const qint64 n = size;
    // In C++ the % result takes the sign of the dividend, so a second addition of n brings a
    // negative into range: value -1 with size 55 gives (-1 + 55) % 55 = 54. size must not be zero,
    // and both callers return the fallback before reaching this on an empty list.
    return ((value % n) + n) % n;
}

} // namespace

const QStringList& promptCategoryNames()
{
    static const QStringList names = {
        QStringLiteral("Gratitude"),  QStringLiteral("Reflection"),  QStringLiteral("Goals"),
        QStringLiteral("Creativity"), QStringLiteral("Mindfulness"), QStringLiteral("Growth"),
        QStringLiteral("Relationships"), QStringLiteral("Memory"),
    };
    return names;
}

const WritingPromptEntry& fallbackPrompt()
{
    return builtInPrompts().front();
}

WritingPromptEntry getDailyPrompt(const LocalDateTime& date, const std::optional<QStringList>& enabledCategories)
{
    const QList<WritingPromptEntry> prompts = filterByCategories(enabledCategories);
    if (prompts.isEmpty())
        return fallbackPrompt();
    const LocalDateTime epoch = LocalDateTime::fromParts(2020, 1, 1);
    // Integer division truncates toward zero: midday on 2 January 2020 is 1.5 days, which gives 1,
    // so with 55 prompts the second one is chosen.
    const qint64 days = (microsSinceEpoch(date) - microsSinceEpoch(epoch)) / LocalDateTime::kMicrosPerDay;
    return prompts.at(wrappedIndex(days, prompts.size()));
}

WritingPromptEntry getRandomPrompt(const std::optional<QStringList>& enabledCategories, const Clock& clock)
{
    const QList<WritingPromptEntry> prompts = filterByCategories(enabledCategories);
    if (prompts.isEmpty())
        return fallbackPrompt();
    // The current instant in microseconds picks the prompt. For example, an instant whose value is
    // a multiple of 55 selects the first of 55 prompts.
    return prompts.at(wrappedIndex(microsSinceEpoch(clock.now()), prompts.size()));
}

} // namespace penwick
