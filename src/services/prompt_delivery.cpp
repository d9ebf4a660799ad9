/*
 * Picks the next prompt of a pool without storing anything. availablePrompts drops the prompts on
 * cooldown, and choosePrompt branches on the pool's delivery mode over what is left. It returns
 * the pick along with the sequential cursor or the no-repeat cycle that the caller must save for
 * the next call; weightedIndex serves the weighted mode alone.
 */
#include "services/prompt_delivery.h"

namespace penwick {
namespace {

qsizetype weightedIndex(const QList<JournalPrompt>& available, RandomSource& random)
{
    double total = 0;
    for (const JournalPrompt& prompt : available)
        total += prompt.weight();
    // The negated test also sends a NaN total to the uniform draw, since NaN > 0 is false.
    if (!(total > 0))
        return random.nextIndex(available.size());
    // With weights 1 and 3 (total 4) and a draw of 0.5, r starts at 2. It drops to 1 after the
    // first prompt and to -2 after the second, so index 1 is chosen.
    double r = random.nextDouble() * total;
    for (qsizetype i = 0; i < available.size(); ++i) {
        r -= available[i].weight();
        if (r <= 0)
            return i;
    }
    // Reached when r stays above 0 after every weight, as floating-point rounding of the running
    // subtraction can leave it.
    return available.size() - 1;
}

} // namespace

QList<JournalPrompt> availablePrompts(const QList<JournalPrompt>& prompts, const LocalDateTime& now)
{
    QList<JournalPrompt> available;
    for (const JournalPrompt& prompt : prompts) {
        if (!prompt.isOnCooldown(now))
            available.append(prompt);
    }
    return available;
}

std::optional<PromptChoice> choosePrompt(const PromptPool& pool, const QList<JournalPrompt>& prompts,
                                         const QStringList& usedIds, const LocalDateTime& now, RandomSource& random)
{
    const QList<JournalPrompt> available = availablePrompts(prompts, now);
    if (available.isEmpty())
        return std::nullopt;

    switch (pool.deliveryMode()) {
    case DeliveryMode::sequential: {
        const qsizetype count = available.size();
        // The double modulo keeps the index in range for a negative cursor: position -1 with 3
        // prompts gives (-1 % 3) = -1, then (-1 + 3) % 3 = 2.
        const qsizetype index = ((pool.currentPosition() % count) + count) % count;
        return PromptChoice{available[index], pool.currentPosition() + 1, std::nullopt};
    }
    case DeliveryMode::random:
        return PromptChoice{available[random.nextIndex(available.size())], std::nullopt, std::nullopt};
    case DeliveryMode::randomNoRepeat: {
        QList<JournalPrompt> candidates;
        for (const JournalPrompt& prompt : available) {
            if (!usedIds.contains(prompt.id()))
                candidates.append(prompt);
        }
        // The cycle keeps every used id, even those of prompts now on cooldown; it is emptied only
        // when no available prompt is left unused.
        QStringList cycle = usedIds;
        if (candidates.isEmpty()) {
            cycle.clear();
            candidates = available;
        }
        const JournalPrompt& chosen = candidates[random.nextIndex(candidates.size())];
        cycle.append(chosen.id());
        return PromptChoice{chosen, std::nullopt, cycle};
    }
    case DeliveryMode::weighted:
        return PromptChoice{available[weightedIndex(available, random)], std::nullopt, std::nullopt};
    }
    // Reached only for a mode value outside the listed cases.
    return std::nullopt;
}

} // namespace penwick
