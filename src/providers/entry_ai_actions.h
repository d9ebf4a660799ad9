#pragma once
// EntryAiActions: the metadata bar's three AI actions for an entry, from the request to the text
// the bar shows: each action asks its own AiService, configured from the settings as they are
// when it starts, and Suggest Tags applies the suggested tags to the entry it was started for.

#include <QObject>
#include <QString>

#include <functional>

namespace penwick {

class EntryListNotifier;
class LogService;
class SettingsNotifier;
class TagListNotifier;

enum class EntryAiAction { suggestTags, summarize, analyzeMood };

// Contract: run() sends at most one request and reports the text to show exactly once, later on
// the event loop; or, when no AI provider is set, at once with kNotConfigured, sending nothing
// (run then returns false). Results: Analyze Mood "Mood: " + the answer, or "Could not analyze
// mood."; Summarize the summary, or "No summary generated."; Suggest Tags "No tags suggested."
// or "Added N tags." after EntryTagging::applySuggestedTags (the entry need not be listed any
// more). Every failure, of the request or of applying the tags, is "Error: " + its text.
// Destroying the object abandons its requests without reporting. The holders and the log must
// outlive it.
class EntryAiActions final : public QObject {
    Q_OBJECT
public:
    static inline const QString kNotConfigured = QStringLiteral("AI not configured. Set up a provider in Settings.");

    using Report = std::function<void(const QString& result)>;

    EntryAiActions(EntryListNotifier& entries, TagListNotifier& tags, const SettingsNotifier& settings,
                   LogService& log, QObject* parent = nullptr);

    // Runs action on text for the entry entryId; returns whether a request was sent.
    bool run(EntryAiAction action, const QString& entryId, const QString& text, Report report);

private:
    EntryListNotifier& entries_;
    TagListNotifier& tags_;
    const SettingsNotifier& settings_;
    LogService& log_;
};

} // namespace penwick
