/*
 * Drives SettingsNotifier against a real settings store in a temporary directory and an in-memory
 * credential store, checking what it loads, what each setter writes and where the AI key ends up.
 * Each test builds a SettingsWorld, may seed the "appSettings" record, opens a notifier and calls
 * settle() so queued credential-store replies are delivered before it asserts. Store write
 * positions are compared before and after to prove that loading never rewrites the record. The key
 * tests also scan every file under the store directory, and the captured console, for the key's
 * text in both UTF-8 and UTF-16.
 */
#include "providers/settings_provider.h"

#include "core/platform/in_memory_credential_store.h"
#include "core/storage/json_codec.h"
#include "core/storage/storage_service.h"
#include "core/storage/temp_store_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace penwick {
namespace {

using testing::ConsoleCapture;

// Fixed time for every notifier's clock; recordBackupTimestamp later stores it as the lastBackupAt
// text the setter cases expect, milliseconds included.
const LocalDateTime kNow = LocalDateTime::fromParts(2024, 3, 5, 14, 7, 9, 123);

// A fresh settings store and credential store, and a notifier over them.
struct SettingsWorld {
    // Without an argument the credential store starts with no key; with one, it starts holding
    // that key, which the notifier reads asynchronously after open.
    explicit SettingsWorld(std::optional<QString> keyInCredentialStore = std::nullopt)
        : credentials(std::move(keyInCredentialStore))
    {
        // The stores must be initialised before box() or open() is used, so this runs in the
        // constructor body once every member exists.
        storage.init();
    }

    Store& box() const { return storage.settingsBox(); }
    // The whole settings record lives under the single key "appSettings"; taking any Value lets
    // tests seed malformed or legacy records as well as valid maps.
    void storeDocument(const Value& document) const { box().put("appSettings", document); }
    Value storedDocument() const { return box().get("appSettings"); }
    ValueMap storedMap() const { return storedDocument().toMap(); }

    // Each call builds a new notifier over the same stores and clock, so a test can drop one and
    // reopen to check what persisted.
    std::unique_ptr<SettingsNotifier> open() { return std::make_unique<SettingsNotifier>(storage, credentials, clock); }

    // Everything in every file of the stores' directory.
    QByteArray bytesOnDisk() const
    {
        QByteArray all;
        // Walks every regular file below the store directory, subdirectories included, and
        // concatenates their contents; files that fail to open are skipped silently.
        QDirIterator files(storage.directory(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
        return all;
    }
    bool onDisk(const QString& text) const
    {
        const QByteArray bytes = bytesOnDisk();
        // Raw UTF-16 code units in host byte order, two bytes each, so a key stored as UTF-16 text
        // is found as well as one stored as UTF-8.
        const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return bytes.contains(text.toUtf8()) || bytes.contains(utf16);
    }

    // Declared before storage because members initialise in declaration order and storage takes
    // tmp's path; swapping them would hand storage an unset path.
    QTemporaryDir tmp;
    StorageService storage{tmp.path()};
    InMemoryCredentialStore credentials;
    FixedClock clock{kNow};
};

// Lets the credential store's answers arrive.
void settle()
{
    // Several rounds of posting and processing let events queued while earlier ones ran also be
    // handled before the test asserts.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Substring match over every captured line, used both to find expected error text and to prove a
// key never reached the console.
bool anyLineContains(const ConsoleCapture& console, const QString& text)
{
    for (const QString& line : console.lines()) {
        if (line.contains(text))
            return true;
    }
    return false;
}

ValueMap customisedDocument()
{
    // Differs from the defaults in several fields; the setter cases expect only their own key to
    // change from this map, and the "no backup location" case relies on /backups being here.
    return AppSettings().copyWith({
        .autoSaveIntervalMs = 8000,
        .whisperLanguage = QString("fr"),
        .customWhisperPath = QString("/opt/whisper"),
        .customTesseractPath = QString("/opt/tesseract"),
        .backupLocation = QString("/backups"),
        .aiProvider = AiProvider::openai,
        .aiEndpoint = QString("https://api.example.com/v1"),
        .aiModel = QString("gpt-4o-mini"),
        .dailyWordCountGoal = 500,
    }).toJson();
}

TEST(SettingsNotifier, EmptyStoreGivesTheDefaultsAndWritesNothing)
{
    SettingsWorld world;
    auto settings = world.open();
    settle();

    // An empty store yields the defaults without creating a record: length and write position both
    // stay zero.
    EXPECT_EQ(settings->state(), AppSettings::defaults());
    EXPECT_EQ(world.box().length(), 0);
    EXPECT_EQ(world.box().writePosition(), 0);
}

TEST(SettingsNotifier, LoadsTheStoredDocumentOrFallsBackToTheDefaults)
{
    // Same document minus dailyWordCountGoal; the expected result is the customised settings with
    // a goal of 300, so a missing field takes that value while the others still load.
    ValueMap withoutGoal;
    for (const auto& [key, value] : customisedDocument()) {
        if (key.toText() != "dailyWordCountGoal")
            withoutGoal.insert(key, value);
    }
    // Turning one number into text makes the whole document unreadable: the cases below expect all
    // defaults, not a partial load.
    ValueMap textInterval = customisedDocument();
    textInterval.insert("autoSaveIntervalMs", "5000");
    const AppSettings customised = AppSettings::fromJson(customisedDocument());

    struct Case {
        const char* name;
        Value stored;
        AppSettings expected;
    };
    // The stored value may be a map or JSON text; text that fails to parse, parses to a list, or a
    // bare number all fall back to the defaults.
    const Case cases[] = {
        {"map", customisedDocument(), customised},
        {"JSON text", QString::fromUtf8(json::serialize(customisedDocument())), customised},
        {"document without the goal", withoutGoal, customised.copyWith({.dailyWordCountGoal = 300})},
        {"interval as text", textInterval, AppSettings::defaults()},
        {"JSON text of the wrong types", QString::fromUtf8(json::serialize(textInterval)), AppSettings::defaults()},
        {"malformed JSON text", "{\"autoSaveIntervalMs\": 8000", AppSettings::defaults()},
        {"JSON text of a list", "[1, 2]", AppSettings::defaults()},
        {"a number", 42, AppSettings::defaults()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsWorld world;
        world.storeDocument(c.stored);
        // Taken after seeding, so any write by the notifier during load, even of an identical
        // record, would move it.
        const qint64 written = world.box().writePosition();

        auto settings = world.open();
        settle();

        EXPECT_EQ(settings->state(), c.expected);
        // Loading leaves the stored value exactly as seeded, even when it was unreadable and the
        // defaults were used instead.
        EXPECT_EQ(world.storedDocument(), c.stored);
        EXPECT_EQ(world.box().writePosition(), written);
    }
}

TEST(SettingsNotifier, EachOperationChangesItsFieldAndWritesTheWholeRecord)
{
    struct Case {
        const char* name;
        std::function<void(SettingsNotifier&)> operation;
        const char* key;
        Value expected;
    };
    // Each case pairs a setter with the JSON key it changes and the value that key must then hold.
    // Note the differences pinned here: an empty whisper or tesseract path stays empty text, an
    // empty endpoint or model becomes null, and clearing the backup location keeps /backups.
    const Case cases[] = {
        {"interval", [](SettingsNotifier& s) { s.setAutoSaveInterval(10000); }, "autoSaveIntervalMs", 10000},
        {"spell check", [](SettingsNotifier& s) { s.setSpellCheck(false); }, "spellCheckEnabled", false},
        {"transcribe", [](SettingsNotifier& s) { s.setAutoTranscribe(true); }, "autoTranscribeOnAttach", true},
        {"whisper language", [](SettingsNotifier& s) { s.setWhisperLanguage("de"); }, "whisperLanguage", "de"},
        {"whisper model", [](SettingsNotifier& s) { s.setWhisperModel("ggml-small.bin"); }, "whisperModel", "ggml-small.bin"},
        {"whisper path", [](SettingsNotifier& s) { s.setCustomWhisperPath(QString("/w")); }, "customWhisperPath", "/w"},
        {"empty whisper path", [](SettingsNotifier& s) { s.setCustomWhisperPath(QString("")); }, "customWhisperPath", ""},
        {"no whisper path", [](SettingsNotifier& s) { s.setCustomWhisperPath(std::nullopt); }, "customWhisperPath", Value()},
        {"ocr", [](SettingsNotifier& s) { s.setAutoOcr(true); }, "autoOcrOnAttach", true},
        {"ocr language", [](SettingsNotifier& s) { s.setOcrLanguage("deu"); }, "ocrLanguage", "deu"},
        {"empty tesseract path", [](SettingsNotifier& s) { s.setCustomTesseractPath(QString("")); }, "customTesseractPath", ""},
        {"no tesseract path", [](SettingsNotifier& s) { s.setCustomTesseractPath(std::nullopt); }, "customTesseractPath", Value()},
        {"auto tag", [](SettingsNotifier& s) { s.setAutoTag(false); }, "autoTagEnabled", false},
        {"threshold", [](SettingsNotifier& s) { s.setTagConfidenceThreshold(3.5); }, "tagConfidenceThreshold", 3.5},
        {"auto backup", [](SettingsNotifier& s) { s.setAutoBackup(true); }, "autoBackupEnabled", true},
        {"backup frequency", [](SettingsNotifier& s) { s.setAutoBackupFrequency(6); }, "autoBackupFrequencyHours", 6},
        {"backup location", [](SettingsNotifier& s) { s.setBackupLocation(QString("/elsewhere")); }, "backupLocation", "/elsewhere"},
        {"no backup location", [](SettingsNotifier& s) { s.setBackupLocation(std::nullopt); }, "backupLocation", "/backups"},
        {"backup time stamp", [](SettingsNotifier& s) { s.recordBackupTimestamp(); }, "lastBackupAt", "2024-03-05T14:07:09.123"},
        {"auto update", [](SettingsNotifier& s) { s.setAutoUpdate(false); }, "autoUpdateEnabled", false},
        {"provider", [](SettingsNotifier& s) { s.setAiProvider(AiProvider::ollama); }, "aiProvider", "ollama"},
        {"endpoint", [](SettingsNotifier& s) { s.setAiEndpoint(QString("http://localhost:11434")); }, "aiEndpoint", "http://localhost:11434"},
        {"empty endpoint", [](SettingsNotifier& s) { s.setAiEndpoint(QString("")); }, "aiEndpoint", Value()},
        {"model", [](SettingsNotifier& s) { s.setAiModel(QString("llama3")); }, "aiModel", "llama3"},
        {"empty model", [](SettingsNotifier& s) { s.setAiModel(QString("")); }, "aiModel", Value()},
        {"no model", [](SettingsNotifier& s) { s.setAiModel(std::nullopt); }, "aiModel", Value()},
        {"streak freeze", [](SettingsNotifier& s) { s.setStreakFreeze(false); }, "streakFreezeEnabled", false},
        {"goal", [](SettingsNotifier& s) { s.setDailyWordCountGoal(1000); }, "dailyWordCountGoal", 1000},
        {"goal shown", [](SettingsNotifier& s) { s.setWordCountGoalEnabled(false); }, "wordCountGoalEnabled", false},
        {"prompt categories", [](SettingsNotifier& s) { s.setEnabledPromptCategories({"gratitude", "dreams"}); },
         "enabledPromptCategories", QStringList{"gratitude", "dreams"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsWorld world;
        world.storeDocument(customisedDocument());
        auto settings = world.open();
        int changes = 0;
        // Connected after open, so only the operation's notices are counted; each setter must emit
        // exactly one.
        QObject::connect(settings.get(), &NotifierBase::changed, [&] { ++changes; });

        c.operation(*settings);

        EXPECT_EQ(changes, 1);
        const ValueMap state = settings->state().toJson();
        EXPECT_EQ(state.value(c.key), c.expected);
        ValueMap expected = customisedDocument();
        expected.insert(c.key, c.expected);
        // Comparing whole maps proves no other field moved, and the stored map matching without
        // settle() shows the write happens inside the setter.
        EXPECT_EQ(state, expected);
        EXPECT_EQ(world.storedMap(), expected);
    }
}

TEST(SettingsNotifier, ResetAllReturnsEverythingToTheDefaultsAndWritesThem)
{
    SettingsWorld world;
    world.storeDocument(customisedDocument());
    auto settings = world.open();
    // Puts a key in the credential store and a timestamp in the record so resetAll has both kinds
    // of state to clear.
    settings->setAiApiKey(QString("sk-test-123"));
    settings->recordBackupTimestamp();
    settle();
    ASSERT_EQ(world.credentials.apiKey(), "sk-test-123");

    // The credential store is cleared asynchronously, hence the second settle before checking it.
    settings->resetAll();
    settle();

    EXPECT_EQ(settings->state(), AppSettings::defaults());
    EXPECT_EQ(world.storedMap(), AppSettings::defaults().toJson());
    EXPECT_EQ(world.credentials.apiKey(), std::nullopt);
}

TEST(SettingsNotifier, TheKeyGoesToTheCredentialStoreAndNeverToDiskOrTheLog)
{
    const QString apiKey = "sk-live-7f3a9c2e";
    SettingsWorld world;
    ConsoleCapture console;
    auto settings = world.open();

    // The state shows the key at once, but the credential store only holds it after settle.
    settings->setAiApiKey(apiKey);
    EXPECT_EQ(settings->state().aiApiKey(), apiKey);
    settle();
    EXPECT_EQ(world.credentials.apiKey(), apiKey);
    // The record keeps null for aiApiKey, and the raw scan confirms the text is in no file in
    // either encoding.
    EXPECT_TRUE(world.storedMap().value("aiApiKey").isNull());
    EXPECT_FALSE(world.onDisk(apiKey));

    // Dropping the first notifier and reopening proves the key comes back from the credential
    // store, not from memory.
    settings.reset();
    auto reopened = world.open();
    settle();
    EXPECT_EQ(reopened->state().aiApiKey(), apiKey);

    // An empty key clears the state immediately and removes the stored key once settled.
    reopened->setAiApiKey(QString(""));
    EXPECT_EQ(reopened->state().aiApiKey(), std::nullopt);
    settle();
    EXPECT_EQ(world.credentials.apiKey(), std::nullopt);
    // Covers everything logged across saving, reloading and clearing the key.
    EXPECT_FALSE(anyLineContains(console, apiKey));
}

TEST(SettingsNotifier, TheKeyReadAtLoadKeepsChangesMadeWhileWaiting)
{
    SettingsWorld world(QString("sk-stored"));
    world.storeDocument(customisedDocument());

    auto settings = world.open();
    // The asynchronous read has not answered yet, so the key is absent while the rest of the
    // record is already loaded.
    EXPECT_EQ(settings->state().aiApiKey(), std::nullopt);
    // A change made while the read is pending must survive the read's answer and still be written.
    settings->setAiModel(QString("gpt-4o"));
    settle();

    EXPECT_EQ(settings->state().aiApiKey(), "sk-stored");
    EXPECT_EQ(settings->state().aiModel(), "gpt-4o");
    EXPECT_EQ(world.storedMap().value("aiModel"), Value("gpt-4o"));

    // A key the user sets before the answer arrives is not overwritten by it.
    auto second = world.open();
    // The typed key also replaces the earlier one in the credential store once settled.
    second->setAiApiKey(QString("sk-typed"));
    settle();
    EXPECT_EQ(second->state().aiApiKey(), "sk-typed");
    EXPECT_EQ(world.credentials.apiKey(), "sk-typed");
}

TEST(SettingsNotifier, AKeyInAnOldDocumentMovesToTheCredentialStoreBeforeItLeavesTheDocument)
{
    const QString apiKey = "sk-legacy-4c1d8e";
    ValueMap legacy = customisedDocument();
    legacy.insert("aiApiKey", apiKey);

    // Runs once with the legacy record as a map and once as JSON text, since both forms load.
    for (const Value& stored : {Value(legacy), Value(QString::fromUtf8(json::serialize(legacy)))}) {
        SCOPED_TRACE(Value::typeName(stored.type()).toStdString());
        SettingsWorld world;
        world.storeDocument(stored);
        // Precondition: the key really is in a file before migration, so the later negative scans
        // mean something.
        ASSERT_TRUE(world.onDisk(apiKey));

        // Until the credential store answers, the document is left as it is: stopping now
        // loses nothing.
        auto settings = world.open();
        EXPECT_EQ(settings->state().aiApiKey(), apiKey);
        EXPECT_EQ(world.storedDocument(), stored);
        settle();
        EXPECT_EQ(world.credentials.apiKey(), apiKey);
        // Once the credential store confirms the key, the record is rewritten without it, equal to
        // the customised document, and no file holds the text any more.
        EXPECT_EQ(world.storedMap(), customisedDocument());
        EXPECT_FALSE(world.onDisk(apiKey));
        // Migration succeeded, so the key is not flagged as held only in memory.
        EXPECT_FALSE(settings->isKeyKeptForThisRunOnly());

        settings.reset();
        auto reopened = world.open();
        settle();
        EXPECT_EQ(reopened->state().aiApiKey(), apiKey);
    }
}

TEST(SettingsNotifier, AKeyTheCredentialStoreRefusesStaysInTheOldDocumentAndInMemoryForThisRun)
{
    const QString apiKey = "sk-legacy-91b0aa";
    ValueMap legacy = customisedDocument();
    legacy.insert("aiApiKey", apiKey);
    SettingsWorld world;
    world.storeDocument(legacy);
    // Every credential-store call now fails with this message until succeedAgain is called.
    world.credentials.failWith("The keyring is locked.");
    ConsoleCapture console;

    auto settings = world.open();
    int changes = 0;
    QObject::connect(settings.get(), &NotifierBase::changed, [&] { ++changes; });
    // Polls the flag for up to a second instead of a fixed settle, waiting for the refused write
    // to be reported.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->isKeyKeptForThisRunOnly(); }, 1000));

    // Exactly one change notice follows open: the one that raises the flag.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(settings->state().aiApiKey(), apiKey);
    EXPECT_EQ(world.credentials.apiKey(), std::nullopt);
    // The record, key included, is left as stored so nothing is lost while the keyring is
    // unavailable.
    EXPECT_EQ(world.storedMap(), legacy);
    EXPECT_TRUE(anyLineContains(console, "The keyring is locked."));
    EXPECT_FALSE(anyLineContains(console, apiKey));

    // Other changes keep the key in the document, whatever compacts the store.
    settings->setAiModel(QString("gpt-4o"));
    // Compaction keeps only the latest records, so finding the key afterwards shows setAiModel
    // wrote it back rather than dropping it.
    world.box().compact();
    EXPECT_EQ(world.storedMap().value("aiApiKey"), Value(apiKey));
    EXPECT_EQ(world.storedMap().value("aiModel"), Value("gpt-4o"));

    // The next start, with the keyring open again, moves it.
    settings.reset();
    // With writes accepted again, the next open repeats the migration from the record that still
    // holds the key.
    world.credentials.succeedAgain();
    auto reopened = world.open();
    settle();
    EXPECT_EQ(world.credentials.apiKey(), apiKey);
    EXPECT_FALSE(world.onDisk(apiKey));
    EXPECT_FALSE(reopened->isKeyKeptForThisRunOnly());
}

TEST(SettingsNotifier, AKeyTheUserSetsReplacesTheOneAnOldDocumentStillHolds)
{
    ValueMap legacy = customisedDocument();
    legacy.insert("aiApiKey", "sk-legacy-old");
    SettingsWorld world;
    world.storeDocument(legacy);
    world.credentials.failWith("The keyring is locked.");
    ConsoleCapture console;
    auto settings = world.open();
    settle();
    ASSERT_TRUE(settings->isKeyKeptForThisRunOnly());

    world.credentials.succeedAgain();
    // The new key removes the old one from the record at once, before the credential store
    // answers.
    settings->setAiApiKey(QString("sk-new-key"));
    EXPECT_FALSE(world.onDisk("sk-legacy-old"));
    settle();
    EXPECT_FALSE(settings->isKeyKeptForThisRunOnly());
    EXPECT_EQ(world.credentials.apiKey(), "sk-new-key");

    // Once the store takes a key again the flag goes; clearing the key ends it as well.
    world.credentials.failWith("The keyring is locked.");
    // A refused new key raises the flag again, yet the new key is never written to disk.
    settings->setAiApiKey(QString("sk-newer-key"));
    settle();
    EXPECT_TRUE(settings->isKeyKeptForThisRunOnly());
    EXPECT_FALSE(world.onDisk("sk-newer-key"));
    // Clearing the key lowers the flag synchronously, without settle.
    settings->setAiApiKey(std::nullopt);
    EXPECT_FALSE(settings->isKeyKeptForThisRunOnly());
    // Every key in this test shares this prefix, so no line mentions any of them.
    EXPECT_FALSE(anyLineContains(console, "sk-"));
}

TEST(SettingsNotifier, AFailedReadLeavesTheKeyNull)
{
    SettingsWorld world;
    world.storeDocument(customisedDocument());
    // On a failed read the rest of the document loads and the key stays null; the flag stays false
    // because no key is being held in memory.
    world.credentials.failWith("No keyring is running.");
    ConsoleCapture console;

    auto settings = world.open();
    settle();

    EXPECT_EQ(settings->state(), AppSettings::fromJson(customisedDocument()));
    EXPECT_FALSE(settings->isKeyKeptForThisRunOnly());
    EXPECT_TRUE(anyLineContains(console, "No keyring is running."));
}

TEST(SettingsNotifier, AFailedStoreWriteIsLoggedAndTheChangeStays)
{
    SettingsWorld world;
    auto settings = world.open();
    // Closing the box makes the next write fail; the setter must log and swallow the error while
    // keeping the new value in memory.
    world.box().close();
    ConsoleCapture console;

    EXPECT_NO_THROW(settings->setSpellCheck(false));
    EXPECT_FALSE(settings->state().spellCheckEnabled());
    EXPECT_TRUE(anyLineContains(console, "Could not save the settings"));
}

} // namespace
} // namespace penwick
