/*
 * Keeps AppSettings in memory and saves it as one document in the settings store, while the AI API
 * key goes through the credential store. Loading a document that still holds a key records it in
 * keyStillInDocument_, and every save() puts it back until moveKeyToCredentialStore's write
 * succeeds; then the document is rewritten without it and the store compacted. Otherwise the key
 * is read from the credential store, which answers later. Each setter goes through update, which
 * replaces the state and then saves. setAiApiKey and resetAll also drop the old document key and
 * start a credential write or deletion. lastKeyJob_ numbers these requests so only the latest
 * answer sets the in-memory-only flag.
 */
#include "providers/settings_provider.h"

#include "core/error.h"
#include "core/logging/log_category.h"
#include "core/storage/json_codec.h"
#include "core/storage/storage_service.h"

#include <QtGlobal>

namespace penwick {

namespace {

using Changes = AppSettings::Changes;

// The stored document as a map: stored as a map, or as JSON text holding an object.
ValueMap documentOf(const Value& stored)
{
    // A map is used as it is, and text must parse to a JSON object. Any other stored value, or
    // text whose parse result is not a map, throws Error naming the stored type, and the callers
    // catch and log it.
    if (stored.isMap())
        return stored.toMap();
    if (stored.isText()) {
        const Value decoded = json::parse(stored.toText());
        if (decoded.isMap())
            return decoded.toMap();
    }
    throw Error(QStringLiteral("The stored settings are not a settings document but a value of type %1.")
                    .arg(Value::typeName(stored.type())));
}

// The member pointers pick which optional to fill and which clear flag to set, so one helper
// serves the key, the endpoint and the model. For example, none or "" sets clearAiModel, while
// "abc" sets aiModel to "abc".
Changes clearedOrGiven(const std::optional<QString>& text, std::optional<QString> Changes::*field, bool Changes::*clear)
{
    Changes changes;
    if (!text || text->isEmpty())
        changes.*clear = true;
    else
        changes.*field = text;
    return changes;
}

} // namespace

SettingsNotifier::SettingsNotifier(StorageService& storage, CredentialStore& credentials, const Clock& clock)
    : Notifier(AppSettings::defaults()), storage_(storage), credentials_(credentials), clock_(clock)
{
    loadFromStorage();
}

void SettingsNotifier::loadFromStorage()
{
    // This read is outside any try, so a failure here leaves the constructor.
    const Value stored = storage_.settingsBox().get(QString::fromLatin1(kStoreKey));
    if (stored.isNull())
        return;

    AppSettings loaded;
    try {
        loaded = AppSettings::fromJson(documentOf(stored));
    } catch (const Error& e) {
        // A damaged document gives way to the defaults and is overwritten at the next change.
        qCWarning(lcPenwick, "Using the default settings: %s", qUtf8Printable(e.message()));
        // A damaged document still lets the key arrive from the credential store over the
        // defaults.
        readApiKey();
        return;
    }

    const std::optional<QString>& documentKey = loaded.aiApiKey();
    if (documentKey && !documentKey->isEmpty()) {
        // A document from before the key moved to the credential store. The document keeps the
        // key until the credential store holds it; only then is it rewritten without the key
        // and the old copies compacted away (see moveKeyToCredentialStore).
        keyStillInDocument_ = documentKey;
        setState(loaded);
        moveKeyToCredentialStore();
        return;
    }
    // A document without a key, or with an empty one, gives a state with no key until the
    // credential read answers.
    setState(loaded.copyWith({.clearAiApiKey = true}));
    readApiKey();
}

void SettingsNotifier::reloadFromStorage()
{
    // The key held in memory is laid over the reloaded or default settings. keyStillInDocument_ is
    // not touched.
    const std::optional<QString> key = state().aiApiKey();
    AppSettings loaded = AppSettings::defaults();
    const Value stored = storage_.settingsBox().get(QString::fromLatin1(kStoreKey));
    if (!stored.isNull()) {
        try {
            loaded = AppSettings::fromJson(documentOf(stored));
        } catch (const Error& e) {
            qCWarning(lcPenwick, "Using the default settings: %s", qUtf8Printable(e.message()));
        }
    }
    setState(key ? loaded.copyWith({.aiApiKey = *key}) : loaded.copyWith({.clearAiApiKey = true}));
}

void SettingsNotifier::readApiKey()
{
    credentials_.readApiKey(this, [this](const CredentialRead& read) {
        // Once setAiApiKey or resetAll has run, this answer is ignored so it cannot undo the
        // user's choice. A found but empty secret changes nothing, and a failure logs only the
        // store's message.
        if (keyChangedSinceLoad_)
            return;
        switch (read.outcome()) {
        case CredentialRead::Outcome::Found:
            if (!read.secret().isEmpty())
                setState(state().copyWith({.aiApiKey = read.secret()}));
            break;
        case CredentialRead::Outcome::NoEntry:
            break;
        case CredentialRead::Outcome::Failed:
            qCWarning(lcPenwick, "%s", qUtf8Printable(read.failureMessage()));
            break;
        }
    });
}

void SettingsNotifier::update(const Changes& changes)
{
    // The state is replaced before saving, so a failed save still leaves the new settings in
    // memory.
    setState(state().copyWith(changes));
    save();
}

bool SettingsNotifier::save()
{
    ValueMap document = state().toJson();
    // A pending old key is put back under "aiApiKey", replacing any value there. The document
    // keeps it until the credential store has it. The return value tells callers whether
    // compaction is worth running.
    if (keyStillInDocument_)
        document.insert(QStringLiteral("aiApiKey"), *keyStillInDocument_);
    try {
        storage_.settingsBox().put(QString::fromLatin1(kStoreKey), document);
        return true;
    } catch (const Error& e) {
        qCWarning(lcPenwick, "Could not save the settings: %s", qUtf8Printable(e.message()));
        return false;
    }
}

void SettingsNotifier::removeSupersededDocuments()
{
    // The store appends: the replaced document stays in the data file until it is compacted.
    try {
        storage_.settingsBox().compact();
    } catch (const Error& e) {
        qCWarning(lcPenwick, "Could not compact the settings store: %s", qUtf8Printable(e.message()));
    }
}

void SettingsNotifier::moveKeyToCredentialStore()
{
    // The job number is taken before the write, so an answer that arrives after a later write or
    // deletion does not set the flag.
    const quint64 job = ++lastKeyJob_;
    credentials_.writeApiKey(*keyStillInDocument_, this, [this, job](const CredentialChange& change) {
        if (!change.succeeded()) {
            // The document still holds the key, so the next start tries again.
            qCWarning(lcPenwick, "%s The AI API key stays in the settings document until the keyring takes it.",
                                 qUtf8Printable(change.failureMessage()));
            if (job == lastKeyJob_)
                setKeyKeptForThisRunOnly(true);
            return;
        }
        if (job == lastKeyJob_)
            setKeyKeptForThisRunOnly(false);
        if (!keyStillInDocument_)
            return;  // the user has set or cleared the key since: that change settled the document
        keyStillInDocument_.reset();
        // Compaction follows only a successful save, so the old copies go only once a document
        // without the key is in place.
        if (save())
            removeSupersededDocuments();
    });
}

bool SettingsNotifier::dropKeyFromDocument()
{
    // Returns whether a pending key was dropped, so callers compact only when old copies exist.
    if (!keyStillInDocument_)
        return false;
    keyStillInDocument_.reset();
    return true;
}

void SettingsNotifier::storeApiKey()
{
    // The number is raised even for a deletion, so an earlier write's late answer becomes stale.
    // For example, if setAiApiKey runs twice (jobs 1 and 2) and write 1 fails after write 2
    // succeeded, the flag stays false.
    const quint64 job = ++lastKeyJob_;
    const std::optional<QString>& apiKey = state().aiApiKey();
    if (!apiKey) {
        setKeyKeptForThisRunOnly(false);
        credentials_.deleteApiKey(this, [](const CredentialChange& change) {
            if (!change.succeeded())
                qCWarning(lcPenwick, "%s", qUtf8Printable(change.failureMessage()));
        });
        return;
    }
    credentials_.writeApiKey(*apiKey, this, [this, job](const CredentialChange& change) {
        if (!change.succeeded()) {
            qCWarning(lcPenwick, "%s The AI API key is kept in memory until Penwick quits.",
                                 qUtf8Printable(change.failureMessage()));
        }
        if (job == lastKeyJob_)
            setKeyKeptForThisRunOnly(!change.succeeded());
    });
}

void SettingsNotifier::setKeyKeptForThisRunOnly(bool kept)
{
    // The flag is not part of the state, so changed() is emitted by hand, and only when the value
    // really turns.
    if (keyKeptForThisRunOnly_ == kept)
        return;
    keyKeptForThisRunOnly_ = kept;
    emit changed();
}

void SettingsNotifier::setAutoSaveInterval(qint64 milliseconds) { update({.autoSaveIntervalMs = milliseconds}); }
void SettingsNotifier::setSpellCheck(bool enabled) { update({.spellCheckEnabled = enabled}); }
void SettingsNotifier::setAutoTranscribe(bool enabled) { update({.autoTranscribeOnAttach = enabled}); }
void SettingsNotifier::setWhisperLanguage(const QString& language) { update({.whisperLanguage = language}); }
void SettingsNotifier::setWhisperModel(const QString& model) { update({.whisperModel = model}); }

void SettingsNotifier::setCustomWhisperPath(const std::optional<QString>& path)
{
    // An empty string is an engaged optional, so it is stored rather than cleared.
    update(path ? Changes{.customWhisperPath = path} : Changes{.clearWhisperPath = true});
}

void SettingsNotifier::setAutoOcr(bool enabled) { update({.autoOcrOnAttach = enabled}); }
void SettingsNotifier::setOcrLanguage(const QString& language) { update({.ocrLanguage = language}); }

void SettingsNotifier::setCustomTesseractPath(const std::optional<QString>& path)
{
    update(path ? Changes{.customTesseractPath = path} : Changes{.clearTesseractPath = true});
}

void SettingsNotifier::setAutoTag(bool enabled) { update({.autoTagEnabled = enabled}); }
void SettingsNotifier::setTagConfidenceThreshold(double threshold) { update({.tagConfidenceThreshold = threshold}); }
void SettingsNotifier::setAutoBackup(bool enabled) { update({.autoBackupEnabled = enabled}); }
void SettingsNotifier::setAutoBackupFrequency(qint64 hours) { update({.autoBackupFrequencyHours = hours}); }
void SettingsNotifier::setBackupLocation(const std::optional<QString>& directory) { update({.backupLocation = directory}); }
void SettingsNotifier::setAutoUpdate(bool enabled) { update({.autoUpdateEnabled = enabled}); }
void SettingsNotifier::setAiProvider(AiProvider provider) { update({.aiProvider = provider}); }

void SettingsNotifier::setAiApiKey(const std::optional<QString>& apiKey)
{
    // The flag is set before anything else, so a credential read still pending from the load
    // cannot overwrite this choice.
    keyChangedSinceLoad_ = true;
    // A key the user sets or clears supersedes one an old document still holds: this save
    // leaves that key out, and the compaction drops its old copies.
    const bool oldKeyDropped = dropKeyFromDocument();
    setState(state().copyWith(clearedOrGiven(apiKey, &Changes::aiApiKey, &Changes::clearAiApiKey)));
    // The order matters: save first, compact only when both the save succeeded and an old key was
    // dropped, then start the credential write or deletion from the new state.
    if (save() && oldKeyDropped)
        removeSupersededDocuments();
    storeApiKey();
}

void SettingsNotifier::setAiEndpoint(const std::optional<QString>& endpoint)
{
    update(clearedOrGiven(endpoint, &Changes::aiEndpoint, &Changes::clearAiEndpoint));
}

void SettingsNotifier::setAiModel(const std::optional<QString>& model)
{
    update(clearedOrGiven(model, &Changes::aiModel, &Changes::clearAiModel));
}

void SettingsNotifier::setStreakFreeze(bool enabled) { update({.streakFreezeEnabled = enabled}); }
void SettingsNotifier::setDailyWordCountGoal(qint64 words) { update({.dailyWordCountGoal = words}); }
void SettingsNotifier::setWordCountGoalEnabled(bool enabled) { update({.wordCountGoalEnabled = enabled}); }

void SettingsNotifier::setEnabledPromptCategories(const QStringList& categories)
{
    update({.enabledPromptCategories = categories});
}

// The timestamp comes from the injected clock.
void SettingsNotifier::recordBackupTimestamp() { update({.lastBackupAt = clock_.now()}); }

void SettingsNotifier::resetAll()
{
    // Like setAiApiKey: the load's late read is ignored, any old document key is dropped, and
    // storeApiKey writes or deletes according to the default key.
    keyChangedSinceLoad_ = true;
    const bool oldKeyDropped = dropKeyFromDocument();
    setState(AppSettings::defaults());
    if (save() && oldKeyDropped)
        removeSupersededDocuments();
    storeApiKey();
}

} // namespace penwick
