/*
 * Runs one AI action per call. Each call creates a fresh AiService as a child of this object and
 * configures it from the settings as they are at that moment. The chosen action's callback turns
 * the outcome into the text to show. It passes that text to finish, which schedules the service
 * for deletion and then reports it. Suggest Tags also applies the tags through EntryTagging and
 * reports how many were added.
 */
#include "providers/entry_ai_actions.h"

#include "core/error.h"
#include "providers/entry_tagging.h"
#include "providers/settings_provider.h"
#include "services/ai_service.h"

namespace penwick {
namespace {

// Every request failure is shown as "Error: " followed by the failure's own text.
QString failed(const AiServiceException& failure) { return QStringLiteral("Error: ") + failure.toString(); }

} // namespace

EntryAiActions::EntryAiActions(EntryListNotifier& entries, TagListNotifier& tags, const SettingsNotifier& settings,
                               LogService& log, QObject* parent)
    : QObject(parent), entries_(entries), tags_(tags), settings_(settings), log_(log)
{
}

bool EntryAiActions::run(EntryAiAction action, const QString& entryId, const QString& text, Report report)
{
    const AppSettings& settings = settings_.state();
    // Checked before any service is made, so nothing is sent and report runs at once, inside
    // run().
    if (settings.aiProvider() == AiProvider::none) {
        report(kNotConfigured);
        return false;
    }
    // A child of this object: destroying it destroys the service, which drops its callbacks.
    auto* service = new AiService(log_, this);
    service->configure(settings);
    // deleteLater rather than delete, because finish runs from inside the service's own callback,
    // while the service is still in use.
    const auto finish = [service, report](const QString& result) {
        service->deleteLater();
        report(result);
    };

    switch (action) {
    case EntryAiAction::analyzeMood:
        service->analyzeMood(text, [finish](const AiService::TextOutcome& outcome) {
            if (const auto* failure = outcome.failure())
                return finish(failed(*failure));
            const auto& mood = outcome.value();
            // An empty optional answer becomes "Could not analyze mood." rather than an empty
            // mood.
            finish(mood ? QStringLiteral("Mood: ") + *mood : QStringLiteral("Could not analyze mood."));
        });
        break;
    case EntryAiAction::summarize:
        service->summarize(text, [finish](const AiService::TextOutcome& outcome) {
            if (const auto* failure = outcome.failure())
                return finish(failed(*failure));
            finish(outcome.value().value_or(QStringLiteral("No summary generated.")));
        });
        break;
    case EntryAiAction::suggestTags:
        // Captures this to reach the entry and tag holders, and entryId so the tags go to the
        // entry the action started for.
        service->suggestTags(text, [this, finish, entryId](const AiService::TagsOutcome& outcome) {
            if (const auto* failure = outcome.failure())
                return finish(failed(*failure));
            const QStringList& suggested = outcome.value();
            if (suggested.isEmpty())
                return finish(QStringLiteral("No tags suggested."));
            try {
                // Three tags added give "Added 3 tags."; an Error thrown while applying the tags
                // is reported as "Error: " + its message.
                const int added = EntryTagging(entries_, tags_).applySuggestedTags(entryId, suggested);
                finish(QStringLiteral("Added %1 tags.").arg(added));
            } catch (const Error& error) {
                finish(QStringLiteral("Error: ") + error.message());
            }
        });
        break;
    }
    // true means a request is under way; its report comes later on the event loop.
    return true;
}

} // namespace penwick
