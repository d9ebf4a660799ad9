#pragma once
// AppSettings: the user's preferences as one immutable record (editor, goals, tag suggestion,
// backups, updates, AI and speech/text recognition), with the JSON form the settings store holds.

#include "core/storage/value.h"
#include "core/time/local_date_time.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace penwick {

// Where AI actions send their requests. Stored by member name.
enum class AiProvider { none, openai, ollama, custom };

QString aiProviderName(AiProvider provider);
// The member with this name; none for a name that is no member.
AiProvider aiProviderFromName(const QString& name);

// Contract: an immutable value; a default-constructed record is the default record. The AI API
// key is carried in memory only: toJson always writes "aiApiKey" as null. fromJson takes a
// missing or null key as the field's default and throws penwick::Error, naming the key, for a
// value of the wrong type.
class AppSettings {
public:
    // The fields copyWith changes: each one given replaces the field, each one left empty keeps
    // it. A clear flag makes its field null whatever is given. ocrLanguagePacks is always kept.
    struct Changes {
        std::optional<qint64> autoSaveIntervalMs{};
        std::optional<bool> spellCheckEnabled{};
        std::optional<bool> autoTranscribeOnAttach{};
        std::optional<QString> whisperLanguage{};
        std::optional<QString> whisperModel{};
        std::optional<QString> customWhisperPath{};
        std::optional<bool> autoOcrOnAttach{};
        std::optional<QString> ocrLanguage{};
        std::optional<QString> customTesseractPath{};
        std::optional<bool> autoTagEnabled{};
        std::optional<double> tagConfidenceThreshold{};
        std::optional<bool> autoBackupEnabled{};
        std::optional<qint64> autoBackupFrequencyHours{};
        std::optional<QString> backupLocation{};
        std::optional<LocalDateTime> lastBackupAt{};
        std::optional<bool> autoUpdateEnabled{};
        std::optional<AiProvider> aiProvider{};
        std::optional<QString> aiApiKey{};
        std::optional<QString> aiEndpoint{};
        std::optional<QString> aiModel{};
        std::optional<bool> streakFreezeEnabled{};
        std::optional<qint64> dailyWordCountGoal{};
        std::optional<bool> wordCountGoalEnabled{};
        std::optional<QStringList> enabledPromptCategories{};
        bool clearAiApiKey = false;
        bool clearAiEndpoint = false;
        bool clearAiModel = false;
        bool clearTesseractPath = false;
        bool clearWhisperPath = false;
    };

    AppSettings() = default;
    static const AppSettings& defaults();

    static AppSettings fromJson(const ValueMap& map);
    ValueMap toJson() const;
    AppSettings copyWith(const Changes& changes) const;

    qint64 autoSaveIntervalMs() const { return autoSaveIntervalMs_; }
    bool spellCheckEnabled() const { return spellCheckEnabled_; }
    bool autoTranscribeOnAttach() const { return autoTranscribeOnAttach_; }
    const QString& whisperLanguage() const { return whisperLanguage_; }
    const QString& whisperModel() const { return whisperModel_; }
    const std::optional<QString>& customWhisperPath() const { return customWhisperPath_; }
    bool autoOcrOnAttach() const { return autoOcrOnAttach_; }
    const QString& ocrLanguage() const { return ocrLanguage_; }
    const QStringList& ocrLanguagePacks() const { return ocrLanguagePacks_; }
    const std::optional<QString>& customTesseractPath() const { return customTesseractPath_; }
    bool autoTagEnabled() const { return autoTagEnabled_; }
    double tagConfidenceThreshold() const { return tagConfidenceThreshold_; }
    bool autoBackupEnabled() const { return autoBackupEnabled_; }
    qint64 autoBackupFrequencyHours() const { return autoBackupFrequencyHours_; }
    const std::optional<QString>& backupLocation() const { return backupLocation_; }
    const std::optional<LocalDateTime>& lastBackupAt() const { return lastBackupAt_; }
    bool autoUpdateEnabled() const { return autoUpdateEnabled_; }
    AiProvider aiProvider() const { return aiProvider_; }
    const std::optional<QString>& aiApiKey() const { return aiApiKey_; }
    const std::optional<QString>& aiEndpoint() const { return aiEndpoint_; }
    const std::optional<QString>& aiModel() const { return aiModel_; }
    bool streakFreezeEnabled() const { return streakFreezeEnabled_; }
    qint64 dailyWordCountGoal() const { return dailyWordCountGoal_; }
    bool wordCountGoalEnabled() const { return wordCountGoalEnabled_; }
    const QStringList& enabledPromptCategories() const { return enabledPromptCategories_; }

    friend bool operator==(const AppSettings&, const AppSettings&) = default;

private:
    qint64 autoSaveIntervalMs_ = 5000;
    bool spellCheckEnabled_ = true;
    bool autoTranscribeOnAttach_ = false;
    QString whisperLanguage_ = QStringLiteral("en");
    QString whisperModel_ = QStringLiteral("ggml-base.bin");
    std::optional<QString> customWhisperPath_;
    bool autoOcrOnAttach_ = false;
    QString ocrLanguage_ = QStringLiteral("eng");
    QStringList ocrLanguagePacks_ = {QStringLiteral("eng")};
    std::optional<QString> customTesseractPath_;
    bool autoTagEnabled_ = true;
    double tagConfidenceThreshold_ = 2.0;
    bool autoBackupEnabled_ = false;
    qint64 autoBackupFrequencyHours_ = 24;
    std::optional<QString> backupLocation_;
    std::optional<LocalDateTime> lastBackupAt_;
    bool autoUpdateEnabled_ = true;
    AiProvider aiProvider_ = AiProvider::none;
    std::optional<QString> aiApiKey_;
    std::optional<QString> aiEndpoint_;
    std::optional<QString> aiModel_;
    bool streakFreezeEnabled_ = true;
    qint64 dailyWordCountGoal_ = 300;
    bool wordCountGoalEnabled_ = true;
    QStringList enabledPromptCategories_;
};

} // namespace penwick
