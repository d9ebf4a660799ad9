#pragma once
// The built-in prompt library: a fixed list of categorised writing prompts compiled into the
// program, with the prompt of the day, the "Inspire Me" prompt and the restriction to the
// categories the user enabled. It holds no state, reads no store and never fails.

#include "core/time/clock.h"
#include "core/time/local_date_time.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace penwick {

// One prompt of the library: the text shown to the writer and its category, one of
// promptCategoryNames(). Compares by value.
class WritingPromptEntry {
public:
    WritingPromptEntry(QString text, QString category) : text_(std::move(text)), category_(std::move(category)) {}

    const QString& text() const { return text_; }
    const QString& category() const { return category_; }

    friend bool operator==(const WritingPromptEntry&, const WritingPromptEntry&) = default;

private:
    QString text_;
    QString category_;
};

// The eight category names, as stored in the settings and compared (case-sensitively):
// "Gratitude", "Reflection", "Goals", "Creativity", "Mindfulness", "Growth", "Relationships",
// "Memory".
const QStringList& promptCategoryNames();

// The 55 prompts in their fixed order, grouped by category in the order of
// promptCategoryNames(): seven each, six for "Memory". The order matters: the prompt of the
// day is chosen by position.
const QList<WritingPromptEntry>& builtInPrompts();

// What the functions below return when the enabled categories leave no prompt: the first prompt
// of the library.
const WritingPromptEntry& fallbackPrompt();

// enabledCategories in the functions below: none, or an empty list, means every category;
// otherwise only prompts whose category is named (exactly) in the list take part, in library
// order, and names that match no category are ignored.

// The prompt for the day of date: counting whole periods of 24 hours from local midnight of
// 1 January 2020 (truncated toward zero, so the day before that midnight is -1), the prompt at
// that count modulo the number of prompts taking part, wrapped into range for a negative count.
WritingPromptEntry getDailyPrompt(const LocalDateTime& date, const std::optional<QStringList>& enabledCategories);

// An "Inspire Me" prompt: the one at clock's current instant, in microseconds since the Unix
// epoch, modulo the number of prompts taking part. Calls in quick succession may repeat a prompt.
WritingPromptEntry getRandomPrompt(const std::optional<QStringList>& enabledCategories, const Clock& clock);

} // namespace penwick
