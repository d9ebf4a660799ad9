/*
 * Tests AppSettings against its JSON form: toJson writes every key in a fixed order, fromJson
 * reads it back, and copyWith makes changed copies. everyFieldChanged builds a record with every
 * field away from its default except the API key, which serves as the reference for round trips,
 * and without removes one key from a written map. The tests cover the exact default text,
 * tolerated input that falls back to defaults, wrong types rejected with the key named, and clear
 * flags in copyWith.
 */
#include "models/app_settings.h"

#include "core/error.h"
#include "core/storage/json_codec.h"

#include <gtest/gtest.h>

#include <functional>

namespace penwick {
namespace {

// The milliseconds are set so the round trip shows they survive as .123 in the written text.
const LocalDateTime kBackupTime = LocalDateTime::fromParts(2024, 3, 5, 14, 7, 9, 123);

// Every field away from its default, so a field read into or written from the wrong place shows.
AppSettings everyFieldChanged()
{
    // The language packs come in through fromJson, then copyWith changes the rest; the API key
    // stays unset because toJson never writes it, so a round trip could not bring it back.
    const AppSettings withPacks = AppSettings::fromJson({{"ocrLanguagePacks", QStringList{"eng", "deu"}}});
    return withPacks.copyWith({
        .autoSaveIntervalMs = 7000,
        .spellCheckEnabled = false,
        .autoTranscribeOnAttach = true,
        .whisperLanguage = QString("de"),
        .whisperModel = QString("ggml-small.bin"),
        .customWhisperPath = QString("/opt/whisper"),
        .autoOcrOnAttach = true,
        .ocrLanguage = QString("deu"),
        .customTesseractPath = QString("/opt/tesseract"),
        .autoTagEnabled = false,
        .tagConfidenceThreshold = 3.5,
        .autoBackupEnabled = true,
        .autoBackupFrequencyHours = 6,
        .backupLocation = QString("/backups"),
        .lastBackupAt = kBackupTime,
        .autoUpdateEnabled = false,
        .aiProvider = AiProvider::ollama,
        .aiEndpoint = QString("http://localhost:11434"),
        .aiModel = QString("llama3"),
        .streakFreezeEnabled = false,
        .dailyWordCountGoal = 750,
        .wordCountGoalEnabled = false,
        .enabledPromptCategories = QStringList{"gratitude", "dreams"},
    });
}

// Copies every pair except the one whose key text equals dropped.
ValueMap without(const ValueMap& map, const QString& dropped)
{
    ValueMap out;
    for (const auto& [key, value] : map) {
        if (key.toText() != dropped)
            out.insert(key, value);
    }
    return out;
}

// The exact bytes fix the key order, write null for each unset optional, and write the threshold
// as 2.0 rather than 2.
TEST(AppSettings, DefaultRecordWritesEveryKeyInOrder)
{
    EXPECT_EQ(json::serialize(AppSettings::defaults().toJson()),
              QByteArray("{\"autoSaveIntervalMs\":5000,\"spellCheckEnabled\":true,\"autoTranscribeOnAttach\":false,"
                         "\"whisperLanguage\":\"en\",\"whisperModel\":\"ggml-base.bin\",\"customWhisperPath\":null,"
                         "\"autoOcrOnAttach\":false,\"ocrLanguage\":\"eng\",\"ocrLanguagePacks\":[\"eng\"],"
                         "\"customTesseractPath\":null,\"autoTagEnabled\":true,\"tagConfidenceThreshold\":2.0,"
                         "\"autoBackupEnabled\":false,\"autoBackupFrequencyHours\":24,\"backupLocation\":null,"
                         "\"lastBackupAt\":null,\"autoUpdateEnabled\":true,\"aiProvider\":\"none\",\"aiApiKey\":null,"
                         "\"aiEndpoint\":null,\"aiModel\":null,\"streakFreezeEnabled\":true,\"dailyWordCountGoal\":300,"
                         "\"wordCountGoalEnabled\":true,\"enabledPromptCategories\":[]}"));
    EXPECT_EQ(AppSettings(), AppSettings::defaults());
}

TEST(AppSettings, EveryFieldRoundTripsButTheKeyIsNeverWritten)
{
    const AppSettings record = everyFieldChanged().copyWith({.aiApiKey = QString("sk-secret")});
    const ValueMap map = record.toJson();

    // The key is written as null even when it is set, yet the record read back still equals
    // everyFieldChanged.
    EXPECT_TRUE(map.value("aiApiKey").isNull());
    EXPECT_EQ(map.value("lastBackupAt"), Value("2024-03-05T14:07:09.123"));
    EXPECT_EQ(map.value("aiProvider"), Value("ollama"));
    EXPECT_EQ(map.value("tagConfidenceThreshold").type(), Value::Type::Double);
    EXPECT_EQ(AppSettings::fromJson(map), everyFieldChanged());
    // The second check goes through the serialized text, so type and precision survive the JSON
    // codec as well.
    EXPECT_EQ(AppSettings::fromJson(json::parse(json::serialize(map)).toMap()), everyFieldChanged());
}

TEST(AppSettings, FromJsonToleratesWhatTheRulesAllow)
{
    // Takes its keys from toJson, so every written key is present and null, and each one must fall
    // back to its default.
    ValueMap allNull;
    for (const auto& pair : everyFieldChanged().toJson())
        allNull.insert(pair.first, Value());

    struct Case {
        const char* name;
        ValueMap stored;
        AppSettings expected;
    };
    // Missing, null, unknown and unreadable values fall back to defaults; an integer is accepted
    // for the double threshold; an API key is still read from an old document though never
    // written; unknown keys are ignored.
    const Case cases[] = {
        {"empty map", {}, AppSettings::defaults()},
        {"every key null", allNull, AppSettings::defaults()},
        {"missing goal keeps the rest", without(everyFieldChanged().toJson(), "dailyWordCountGoal"),
         everyFieldChanged().copyWith({.dailyWordCountGoal = 300})},
        {"integer threshold", {{"tagConfidenceThreshold", 3}}, AppSettings().copyWith({.tagConfidenceThreshold = 3.0})},
        {"unknown provider", {{"aiProvider", "anthropic"}}, AppSettings::defaults()},
        {"provider by name", {{"aiProvider", "custom"}}, AppSettings().copyWith({.aiProvider = AiProvider::custom})},
        {"backup time that is no date", {{"lastBackupAt", "last Tuesday"}}, AppSettings::defaults()},
        {"backup time as written", {{"lastBackupAt", "2024-03-05T14:07:09.123"}},
         AppSettings().copyWith({.lastBackupAt = kBackupTime})},
        {"key of an old document", {{"aiApiKey", "sk-old"}}, AppSettings().copyWith({.aiApiKey = QString("sk-old")})},
        {"list of values holding texts", {{"enabledPromptCategories", ValueList{"gratitude"}}},
         AppSettings().copyWith({.enabledPromptCategories = QStringList{"gratitude"}})},
        {"unknown keys", {{"themeFamily", "tessel"}, {"dailyWordCountGoal", 10}},
         AppSettings().copyWith({.dailyWordCountGoal = 10})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppSettings::fromJson(c.stored), c.expected);
    }
}

TEST(AppSettings, FromJsonRejectsAWrongTypeNamingTheKey)
{
    // A double is rejected for an integer field, as are 1 for a bool and a text for a number; one
    // non-text item makes a whole list wrong.
    const std::pair<const char*, Value> cases[] = {
        {"autoSaveIntervalMs", "5000"},
        {"autoSaveIntervalMs", 5000.0},
        {"spellCheckEnabled", 1},
        {"whisperLanguage", 3},
        {"customWhisperPath", true},
        {"ocrLanguagePacks", "eng"},
        {"enabledPromptCategories", ValueList{"gratitude", 2}},
        {"tagConfidenceThreshold", "2.0"},
        {"lastBackupAt", 1709647629},
        {"aiProvider", 1},
        {"aiApiKey", ValueList{"sk-in-a-list"}},
        {"dailyWordCountGoal", Value(ValueMap{{"words", 300}})},
    };
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        try {
            AppSettings::fromJson({{key, value}});
            ADD_FAILURE() << "accepted a value of the wrong type";
        } catch (const Error& e) {
            // The key is named in quotes, and the bad value is never echoed, so a secret held in a
            // wrong-typed value stays out of the message.
            EXPECT_TRUE(e.message().contains(QString("\"%1\"").arg(key))) << e.what();
            EXPECT_FALSE(e.message().contains("sk-in-a-list")) << e.what();
        }
    }
}

TEST(AppSettings, CopyWithKeepsWhatIsNotGivenAndClearFlagsWin)
{
    const AppSettings record = everyFieldChanged().copyWith({.aiApiKey = QString("sk-1")});
    EXPECT_EQ(record.copyWith({}), record);

    // Each clear flag wins over a value given in the same call; fields that are neither given nor
    // cleared stay as they were.
    const AppSettings cleared = record.copyWith({
        .customWhisperPath = QString("/ignored"),
        .customTesseractPath = QString("/ignored"),
        .aiApiKey = QString("ignored"),
        .aiEndpoint = QString("ignored"),
        .aiModel = QString("ignored"),
        .clearAiApiKey = true,
        .clearAiEndpoint = true,
        .clearAiModel = true,
        .clearTesseractPath = true,
        .clearWhisperPath = true,
    });
    EXPECT_EQ(cleared.customWhisperPath(), std::nullopt);
    EXPECT_EQ(cleared.customTesseractPath(), std::nullopt);
    EXPECT_EQ(cleared.aiApiKey(), std::nullopt);
    EXPECT_EQ(cleared.aiEndpoint(), std::nullopt);
    EXPECT_EQ(cleared.aiModel(), std::nullopt);
    EXPECT_EQ(cleared.backupLocation(), record.backupLocation());
    EXPECT_EQ(cleared.ocrLanguagePacks(), (QStringList{"eng", "deu"}));

    const AppSettings changed = record.copyWith({.whisperModel = QString("ggml-large.bin"), .aiModel = QString("gpt-4o")});
    EXPECT_EQ(changed.whisperModel(), "ggml-large.bin");
    EXPECT_EQ(changed.aiModel(), "gpt-4o");
    // Copying the old values back restores a record equal to the original.
    EXPECT_EQ(changed.copyWith({.whisperModel = record.whisperModel(), .aiModel = record.aiModel()}), record);
}

} // namespace
} // namespace penwick
