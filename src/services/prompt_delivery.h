#pragma once
// Prompt delivery: which prompt of a pool comes next when the user asks it for one, by the
// pool's mode, leaving out prompts on cooldown. Pure: the prompt state holder applies and
// stores the outcome.

#include "core/random/random_source.h"
#include "core/time/local_date_time.h"
#include "models/journal_prompt.h"
#include "models/prompt_pool.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace penwick {

// What one delivery picked and what it changes besides the prompt's own delivery record.
struct PromptChoice {
    JournalPrompt prompt;  // as listed, before it is marked used
    // sequential: the pool's cursor after this delivery (one more than before).
    std::optional<qint64> nextPosition;
    // randomNoRepeat: the pool's ids delivered in the current cycle, this one included (a new
    // cycle starts from this one alone).
    std::optional<QStringList> usedIds;
};

// The prompts of prompts not on cooldown at now, in list order.
QList<JournalPrompt> availablePrompts(const QList<JournalPrompt>& prompts, const LocalDateTime& now);

// The next prompt of pool, none when it has no prompt available at now.
//   sequential:     the available prompt at currentPosition modulo their number (the cursor
//                   itself is never reduced, so a prompt coming off cooldown shifts the pick)
//   random:         a uniform draw
//   randomNoRepeat: a uniform draw among the available prompts not in usedIds; when none is
//                   left, a new cycle draws among all of them
//   weighted:       r = draw x total weight, walked down by each prompt's weight in order until
//                   it is at most 0 (the last prompt when it never is); uniform when the total
//                   weight is not above 0
// The pool's enabled flag is not consulted.
std::optional<PromptChoice> choosePrompt(const PromptPool& pool, const QList<JournalPrompt>& prompts,
                                         const QStringList& usedIds, const LocalDateTime& now, RandomSource& random);

} // namespace penwick
