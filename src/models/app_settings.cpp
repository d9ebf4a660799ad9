/*
 * Converts the user's preferences between an AppSettings record and the stored key map, and
 * derives edited copies. fromJson starts from the default record and asks a SettingsReader for
 * each key. A missing or null entry keeps the default, and a mistyped one stops the whole read
 * with an Error. toJson writes every key back, with empty optionals as null, which the reader
 * again takes as missing. copyWith starts from a full copy, so fields that Changes cannot name
 * pass through unchanged.
 */
#include "models/app_settings.h"

#include "core/error.h"

#include <array>
#include <utility>

namespace penwick {

namespace {

// This one table serves both provider conversions, so a member left out of it is written as "none"
// and can never be read back.
constexpr std::array<std::pair<AiProvider, const char*>, 4> kProviderNames = {{
    {AiProvider::none, "none"},
    {AiProvider::openai, "openai"},
    {AiProvider::ollama, "ollama"},
    {AiProvider::custom, "custom"},
}};

// Reads the keys of a stored settings map: a missing key or a null value gives the fallback,
// a value of another type fails with an error naming the key.
class SettingsReader {
public:
    // The reader holds a reference, not a copy, so it must not outlive the map; fromJson keeps it
    // local to its own call.
    explicit SettingsReader(const ValueMap& map) : map_(map) {}

    bool flag(const char* key, bool fallback) const
    {
        const Value* v = present(key);
        if (!v)
            return fallback;
        // The check is strict: a stored 0 or "true" is not taken as a flag and throws.
        if (v->type() != Value::Type::Bool)
            throw mismatch(key, *v, "true or false");
        return v->toBool();
    }

    qint64 integer(const char* key, qint64 fallback) const
    {
        const Value* v = present(key);
        if (!v)
            return fallback;
        // Any value whose type is not Integer throws, so 5000.5 is refused rather than rounded.
        if (v->type() != Value::Type::Integer)
            throw mismatch(key, *v, "a whole number");
        return v->toInteger();
    }

    double number(const char* key, double fallback) const
    {
        const Value* v = present(key);
        if (!v)
            return fallback;
        // This is looser than integer: any number passes, so a stored 2 for tagConfidenceThreshold
        // reads as 2.0.
        if (!v->isNumber())
            throw mismatch(key, *v, "a number");
        return v->toDouble();
    }

    // It returns an optional so that fields without a default can stay empty. With a filled
    // fallback the result is always filled, which lets fromJson dereference it.
    std::optional<QString> text(const char* key, const std::optional<QString>& fallback) const
    {
        const Value* v = present(key);
        if (!v)
            return fallback;
        if (!v->isText())
            throw mismatch(key, *v, "a text");
        return v->toText();
    }

    QStringList textList(const char* key, const QStringList& fallback) const
    {
        const Value* v = present(key);
        if (!v)
            return fallback;
        if (!v->isTextList())
            throw mismatch(key, *v, "a list of texts");
        return v->toTextList();
    }

private:
    // A null value counts as absent, so the nulls that toJson writes for empty optionals read back
    // as the fallback.
    const Value* present(const char* key) const
    {
        const Value* v = map_.find(QString::fromLatin1(key));
        return v && !v->isNull() ? v : nullptr;
    }

    // It returns the Error rather than throwing it, so each accessor's own throw statement stays
    // visible.
    static Error mismatch(const char* key, const Value& v, const char* expected)
    {
        return Error(QStringLiteral("The stored setting \"%1\" must be %2 (found: %3).")
                         .arg(QString::fromLatin1(key), QString::fromLatin1(expected), Value::typeName(v.type())));
    }

    const ValueMap& map_;
};

// An empty optional becomes null, the form that present treats as missing.
Value optionalText(const std::optional<QString>& text)
{
    return text ? Value(*text) : Value();
}

} // namespace

QString aiProviderName(AiProvider provider)
{
    for (const auto& [member, name] : kProviderNames) {
        if (member == provider)
            return QString::fromLatin1(name);
    }
    // This is reached only for a value that the table lacks.
    return QStringLiteral("none");
}

// The match is exact and case-sensitive: "OpenAI" gives none, and an unknown name is never an
// error, unlike a value of the wrong type in fromJson.
AiProvider aiProviderFromName(const QString& name)
{
    for (const auto& [member, memberName] : kProviderNames) {
        if (name == QLatin1String(memberName))
            return member;
    }
    return AiProvider::none;
}

const AppSettings& AppSettings::defaults()
{
    // The record is built once, on the first call, with the thread safety of any function-local
    // static; the default member initialisers supply every value.
    static const AppSettings defaultRecord;
    return defaultRecord;
}

AppSettings AppSettings::fromJson(const ValueMap& map)
{
    const SettingsReader in(map);
    const AppSettings& d = defaults();
    AppSettings s;
    // Example: a map holding only {"autoSaveIntervalMs": 3000} gives 3000 here and every other
    // field its default. With {"spellCheckEnabled": "yes"}, the next line throws and no record is
    // returned.
    s.autoSaveIntervalMs_ = in.integer("autoSaveIntervalMs", d.autoSaveIntervalMs_);
    s.spellCheckEnabled_ = in.flag("spellCheckEnabled", d.spellCheckEnabled_);
    s.autoTranscribeOnAttach_ = in.flag("autoTranscribeOnAttach", d.autoTranscribeOnAttach_);
    // The dereference relies on the filled fallback, because text never returns empty when it is
    // given one.
    s.whisperLanguage_ = *in.text("whisperLanguage", d.whisperLanguage_);
    s.whisperModel_ = *in.text("whisperModel", d.whisperModel_);
    s.customWhisperPath_ = in.text("customWhisperPath", std::nullopt);
    s.autoOcrOnAttach_ = in.flag("autoOcrOnAttach", d.autoOcrOnAttach_);
    s.ocrLanguage_ = *in.text("ocrLanguage", d.ocrLanguage_);
    s.ocrLanguagePacks_ = in.textList("ocrLanguagePacks", d.ocrLanguagePacks_);
    s.customTesseractPath_ = in.text("customTesseractPath", std::nullopt);
    s.autoTagEnabled_ = in.flag("autoTagEnabled", d.autoTagEnabled_);
    s.tagConfidenceThreshold_ = in.number("tagConfidenceThreshold", d.tagConfidenceThreshold_);
    s.autoBackupEnabled_ = in.flag("autoBackupEnabled", d.autoBackupEnabled_);
    s.autoBackupFrequencyHours_ = in.integer("autoBackupFrequencyHours", d.autoBackupFrequencyHours_);
    s.backupLocation_ = in.text("backupLocation", std::nullopt);
    // The text is parsed only when it is stored; null or missing keeps no last backup.
    if (const auto lastBackup = in.text("lastBackupAt", std::nullopt))
        s.lastBackupAt_ = LocalDateTime::parseIso8601(*lastBackup);
    s.autoUpdateEnabled_ = in.flag("autoUpdateEnabled", d.autoUpdateEnabled_);
    // A missing or null provider keeps none, and an unrecognised name also becomes none.
    if (const auto provider = in.text("aiProvider", std::nullopt))
        s.aiProvider_ = aiProviderFromName(*provider);
    // The key is read when present, but toJson always stores null here, so a record read from its
    // own output has no key.
    s.aiApiKey_ = in.text("aiApiKey", std::nullopt);
    s.aiEndpoint_ = in.text("aiEndpoint", std::nullopt);
    s.aiModel_ = in.text("aiModel", std::nullopt);
    s.streakFreezeEnabled_ = in.flag("streakFreezeEnabled", d.streakFreezeEnabled_);
    s.dailyWordCountGoal_ = in.integer("dailyWordCountGoal", d.dailyWordCountGoal_);
    s.wordCountGoalEnabled_ = in.flag("wordCountGoalEnabled", d.wordCountGoalEnabled_);
    s.enabledPromptCategories_ = in.textList("enabledPromptCategories", d.enabledPromptCategories_);
    return s;
}

ValueMap AppSettings::toJson() const
{
    // Every key is written, empty optionals as null, so every record gives the same set of keys.
    return ValueMap{
        {"autoSaveIntervalMs", autoSaveIntervalMs_},
        {"spellCheckEnabled", spellCheckEnabled_},
        {"autoTranscribeOnAttach", autoTranscribeOnAttach_},
        {"whisperLanguage", whisperLanguage_},
        {"whisperModel", whisperModel_},
        {"customWhisperPath", optionalText(customWhisperPath_)},
        {"autoOcrOnAttach", autoOcrOnAttach_},
        {"ocrLanguage", ocrLanguage_},
        {"ocrLanguagePacks", ocrLanguagePacks_},
        {"customTesseractPath", optionalText(customTesseractPath_)},
        {"autoTagEnabled", autoTagEnabled_},
        {"tagConfidenceThreshold", tagConfidenceThreshold_},
        {"autoBackupEnabled", autoBackupEnabled_},
        {"autoBackupFrequencyHours", autoBackupFrequencyHours_},
        {"backupLocation", optionalText(backupLocation_)},
        {"lastBackupAt", lastBackupAt_ ? Value(lastBackupAt_->toIso8601()) : Value()},
        {"autoUpdateEnabled", autoUpdateEnabled_},
        {"aiProvider", aiProviderName(aiProvider_)},
        {"aiApiKey", Value()},  // the key lives in the credential store, never in the document
        {"aiEndpoint", optionalText(aiEndpoint_)},
        {"aiModel", optionalText(aiModel_)},
        {"streakFreezeEnabled", streakFreezeEnabled_},
        {"dailyWordCountGoal", dailyWordCountGoal_},
        {"wordCountGoalEnabled", wordCountGoalEnabled_},
        {"enabledPromptCategories", enabledPromptCategories_},
    };
}

AppSettings AppSettings::copyWith(const Changes& c) const
{
    // Starting from a full copy keeps ocrLanguagePacks_, which Changes cannot name.
    AppSettings s = *this;
    s.autoSaveIntervalMs_ = c.autoSaveIntervalMs.value_or(autoSaveIntervalMs_);
    s.spellCheckEnabled_ = c.spellCheckEnabled.value_or(spellCheckEnabled_);
    s.autoTranscribeOnAttach_ = c.autoTranscribeOnAttach.value_or(autoTranscribeOnAttach_);
    s.whisperLanguage_ = c.whisperLanguage.value_or(whisperLanguage_);
    s.whisperModel_ = c.whisperModel.value_or(whisperModel_);
    // A clear flag wins over a given value: clearWhisperPath together with customWhisperPath "x"
    // still gives none. Otherwise a given path replaces the old one.
    s.customWhisperPath_ = c.clearWhisperPath ? std::nullopt : c.customWhisperPath ? c.customWhisperPath : customWhisperPath_;
    s.autoOcrOnAttach_ = c.autoOcrOnAttach.value_or(autoOcrOnAttach_);
    s.ocrLanguage_ = c.ocrLanguage.value_or(ocrLanguage_);
    s.customTesseractPath_ =
        c.clearTesseractPath ? std::nullopt : c.customTesseractPath ? c.customTesseractPath : customTesseractPath_;
    s.autoTagEnabled_ = c.autoTagEnabled.value_or(autoTagEnabled_);
    s.tagConfidenceThreshold_ = c.tagConfidenceThreshold.value_or(tagConfidenceThreshold_);
    s.autoBackupEnabled_ = c.autoBackupEnabled.value_or(autoBackupEnabled_);
    s.autoBackupFrequencyHours_ = c.autoBackupFrequencyHours.value_or(autoBackupFrequencyHours_);
    // backupLocation and lastBackupAt have no clear flag, so a copy can set them but never empty
    // them.
    s.backupLocation_ = c.backupLocation ? c.backupLocation : backupLocation_;
    s.lastBackupAt_ = c.lastBackupAt ? c.lastBackupAt : lastBackupAt_;
    s.autoUpdateEnabled_ = c.autoUpdateEnabled.value_or(autoUpdateEnabled_);
    s.aiProvider_ = c.aiProvider.value_or(aiProvider_);
    s.aiApiKey_ = c.clearAiApiKey ? std::nullopt : c.aiApiKey ? c.aiApiKey : aiApiKey_;
    s.aiEndpoint_ = c.clearAiEndpoint ? std::nullopt : c.aiEndpoint ? c.aiEndpoint : aiEndpoint_;
    s.aiModel_ = c.clearAiModel ? std::nullopt : c.aiModel ? c.aiModel : aiModel_;
    s.streakFreezeEnabled_ = c.streakFreezeEnabled.value_or(streakFreezeEnabled_);
    s.dailyWordCountGoal_ = c.dailyWordCountGoal.value_or(dailyWordCountGoal_);
    s.wordCountGoalEnabled_ = c.wordCountGoalEnabled.value_or(wordCountGoalEnabled_);
    s.enabledPromptCategories_ = c.enabledPromptCategories.value_or(enabledPromptCategories_);
    return s;
}

} // namespace penwick
