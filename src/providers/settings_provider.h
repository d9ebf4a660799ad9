#pragma once
// SettingsNotifier: the state holder of the user's preferences. It loads the settings record
// once, replaces it on every change and writes it back at once; the AI API key goes to the
// operating system's credential store instead of the settings document.

#include "core/platform/credential_store.h"
#include "core/state/notifier.h"
#include "core/time/clock.h"
#include "models/app_settings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace penwick {

class StorageService;

// Contract: every operation replaces the state first (changed() fires), then writes the whole
// record under "appSettings" in the settings store; a failed write is logged and the new state
// stays. The key is never logged, and never written to a data file but in one case: a
// settings document from before the key moved to the credential store keeps its key until the
// credential store has taken it. On load the key is written there first; only when the store
// reports success is the document rewritten without the key and the settings store compacted,
// so no copy is left. When the store refuses, the document stays as it is (later saves keep
// the key in it) and the next start tries again. The key moves through the credential store,
// which answers later: on load the key arrives when the store answers, and a key the store
// refuses is kept in memory for this run only (isKeyKeptForThisRunOnly()).
class SettingsNotifier final : public Notifier<AppSettings> {
public:
    static constexpr const char* kStoreKey = "appSettings";

    // Loads at once; storage must be initialised. All three must outlive the notifier.
    SettingsNotifier(StorageService& storage, CredentialStore& credentials, const Clock& clock);

    // True while the current AI API key could not be put in the credential store, so it lives in
    // memory only for this run: a key set here is gone at the next start, while one an old
    // settings document holds stays there and is moved at the next start. changed() fires when
    // this turns.
    bool isKeyKeptForThisRunOnly() const { return keyKeptForThisRunOnly_; }

    void setAutoSaveInterval(qint64 milliseconds);
    void setSpellCheck(bool enabled);
    void setAutoTranscribe(bool enabled);
    void setWhisperLanguage(const QString& language);
    void setWhisperModel(const QString& model);
    void setCustomWhisperPath(const std::optional<QString>& path);     // none clears; "" is kept as ""
    void setAutoOcr(bool enabled);
    void setOcrLanguage(const QString& language);
    void setCustomTesseractPath(const std::optional<QString>& path);   // none clears; "" is kept as ""
    void setAutoTag(bool enabled);
    void setTagConfidenceThreshold(double threshold);
    void setAutoBackup(bool enabled);
    void setAutoBackupFrequency(qint64 hours);
    void setBackupLocation(const std::optional<QString>& directory);   // none keeps the location
    void setAutoUpdate(bool enabled);
    void setAiProvider(AiProvider provider);
    void setAiApiKey(const std::optional<QString>& apiKey);            // none or "" clears
    void setAiEndpoint(const std::optional<QString>& endpoint);        // none or "" clears
    void setAiModel(const std::optional<QString>& model);              // none or "" clears
    void setStreakFreeze(bool enabled);
    void setDailyWordCountGoal(qint64 words);
    void setWordCountGoalEnabled(bool enabled);
    void setEnabledPromptCategories(const QStringList& categories);
    // lastBackupAt := now.
    void recordBackupTimestamp();
    // Reads the record again from the store, after its content was replaced (a restore); a
    // missing or unreadable record gives the defaults. The AI key stays as it is: it lives in
    // the credential store, which a restore does not touch.
    void reloadFromStorage();
    // Everything, the key and lastBackupAt included, back to the defaults.
    void resetAll();

private:
    void loadFromStorage();
    void readApiKey();
    void update(const AppSettings::Changes& changes);
    bool save();
    void removeSupersededDocuments();
    void moveKeyToCredentialStore();
    bool dropKeyFromDocument();
    void storeApiKey();
    void setKeyKeptForThisRunOnly(bool kept);

    StorageService& storage_;
    CredentialStore& credentials_;
    const Clock& clock_;
    bool keyChangedSinceLoad_ = false;   // a late answer to the load's read must not undo it
    quint64 lastKeyJob_ = 0;             // only the latest write or deletion decides the flag
    bool keyKeptForThisRunOnly_ = false;
    // The key an old settings document holds, kept in every save until the credential store has it.
    std::optional<QString> keyStillInDocument_;
};

} // namespace penwick
