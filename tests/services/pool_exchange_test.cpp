/*
 * Tests the exchange of prompt pools as JSON documents. poolDocument writes a pool and its prompts
 * with two-space indentation in stored key order. readPoolDocument reads a document back with
 * fresh ids, takes the pool's dates from the clock and resets prompt usage; on bad input it throws
 * PoolImportError with a message that starts with the cause. readPoolDocumentFile reads UTF-8
 * files within a byte limit, and savePoolDocument writes under a cleaned-up file name without
 * replacing an existing file. usedPool builds a pool with a moved cursor and a used prompt, so
 * that what import keeps and what it resets are both visible.
 */
#include "services/pool_exchange.h"

#include "core/storage/json_codec.h"

#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace penwick {
namespace {

const LocalDateTime kThen = LocalDateTime::fromParts(2026, 3, 4, 5, 6, 7);
const LocalDateTime kNow = LocalDateTime::fromParts(2026, 12, 15, 9, 30);

struct Exported {
    PromptPool pool;
    QList<JournalPrompt> prompts;
};

Exported usedPool()
{
    FixedClock then(kThen);
    // A cursor of 12, priority 7 and a disabled flag let the import show that it keeps these
    // values.
    const PromptPool pool = PromptPool::create("Evening", QString("Wind down"), DeliveryMode::sequential, false, 7, then)
                                .copyWith({.currentPosition = 12}, then);
    const JournalPrompt first =
        JournalPrompt::create(pool.id(), "What went well?", QString("Daily"), 2.5, 3, then).markUsed(then);
    // The second prompt has no category and no cooldown, so absent optional values also
    // round-trip.
    const JournalPrompt second = JournalPrompt::create(pool.id(), "Who helped?", std::nullopt, 1.0, std::nullopt, then);
    return {pool, {first, second}};
}

TEST(PoolExchange, DocumentIsIndentedByTwoSpacesInStoredKeyOrder)
{
    const Exported exported = usedPool();
    const QString text = poolDocument(exported.pool, exported.prompts);
    const QStringList lines = text.split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "{");
    EXPECT_EQ(lines[1], "  \"pool\": {");
    // The id comes before the name, following the stored key order.
    EXPECT_EQ(lines[2], QStringLiteral("    \"id\": \"%1\",").arg(exported.pool.id()));
    EXPECT_EQ(lines[3], "    \"name\": \"Evening\",");

    const Value document = json::parse(text);
    // Parsing the document back gives exactly the pool's and the first prompt's toJson maps.
    EXPECT_EQ(document.toMap().value("pool"), Value(exported.pool.toJson()));
    const ValueList prompts = document.toMap().value("prompts").toList();
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_EQ(prompts[0], Value(exported.prompts[0].toJson()));  // usage fields included
}

TEST(PoolExchange, ReadingGivesNewIdsAndResetUsageAndKeepsTheRest)
{
    const Exported exported = usedPool();
    // kNow differs from kThen, so dates taken from the clock are told apart from dates kept from
    // the document.
    const ImportedPool imported = readPoolDocument(poolDocument(exported.pool, exported.prompts), FixedClock(kNow));

    EXPECT_NE(imported.pool.id(), exported.pool.id());
    EXPECT_EQ(imported.pool.name(), "Evening");
    EXPECT_EQ(imported.pool.description(), QString("Wind down"));
    EXPECT_EQ(imported.pool.deliveryMode(), DeliveryMode::sequential);
    // The cursor is kept while the prompts' usage is reset.
    EXPECT_EQ(imported.pool.currentPosition(), 12);
    EXPECT_FALSE(imported.pool.enabled());
    EXPECT_EQ(imported.pool.priority(), 7);
    // The pool's dates become the import time, but the prompts keep their createdAt of kThen.
    EXPECT_EQ(imported.pool.createdAt(), kNow);
    EXPECT_EQ(imported.pool.modifiedAt(), kNow);

    ASSERT_EQ(imported.prompts.size(), 2);
    const JournalPrompt& first = imported.prompts[0];
    EXPECT_NE(first.id(), exported.prompts[0].id());
    // Each prompt gets its own new id and points at the new pool's id.
    EXPECT_NE(first.id(), imported.prompts[1].id());
    EXPECT_EQ(first.poolId(), imported.pool.id());
    EXPECT_EQ(first.text(), "What went well?");
    EXPECT_EQ(first.category(), QString("Daily"));
    EXPECT_EQ(first.weight(), 2.5);
    EXPECT_EQ(first.cooldownDays(), 3);
    EXPECT_EQ(first.createdAt(), kThen);
    EXPECT_FALSE(first.used());
    EXPECT_EQ(first.lastUsedAt(), std::nullopt);
    EXPECT_EQ(first.useCount(), 0);
}

// The message of the PoolImportError reading text throws; empty when it reads.
QString failure(const QString& text)
{
    try {
        readPoolDocument(text, FixedClock(kNow));
        return {};
    } catch (const PoolImportError& error) {
        return error.message();
    }
}

TEST(PoolExchange, DocumentsThatDoNotReadAreRefusedWithTheirCause)
{
    // These are the smallest pool and prompt that read. Each case below breaks one part of the
    // document.
    const QString pool = R"("pool": {"name": "P", "deliveryMode": "weighted"})";
    const QString prompt = R"({"text": "T", "createdAt": "2026-01-01T00:00:00.000"})";
    struct Case {
        QString text;
        QString messageStart;
    } cases[] = {
        {"not json", "Invalid JSON at byte 0"},
        {"[1, 2]", "the document is not a JSON object"},
        {R"({"prompts": []})", "the document has no \"pool\" object"},
        {R"({"pool": "P", "prompts": []})", "the document has no \"pool\" object"},
        {"{" + pool + "}", "the document has no \"prompts\" list"},
        {"{" + pool + R"(, "prompts": {}})", "the document has no \"prompts\" list"},
        {"{" + pool + R"(, "prompts": ["T"]})", "prompt 1 is not a JSON object"},
        {"{" + pool + R"(, "prompts": [)" + prompt + R"(, {"text": "U"}]})", "JournalPrompt: \"createdAt\""},
        {R"({"pool": {"deliveryMode": "random"}, "prompts": []})", "PromptPool: \"name\""},
        {"{" + pool + R"(, "prompts": [{"text": ")" + QString(JournalPrompt::kMaxTextLength + 1, 'x') +
             R"(", "createdAt": "2026-01-01T00:00:00.000"}]})",
         "prompt 1 is longer than 100,000 characters"},
        {QString(json::kMaxDepth + 1, '[') + QString(json::kMaxDepth + 1, ']'), "Invalid JSON"},
    };
    // Only the start of each message is compared. Prompt positions count from 1, and nesting
    // deeper than json::kMaxDepth fails as invalid JSON.
    for (const Case& c : cases)
        EXPECT_TRUE(failure(c.text).startsWith(c.messageStart)) << failure(c.text).toStdString();

    // Exactly at the limits, it reads.
    EXPECT_EQ(failure("{" + pool + R"(, "prompts": [{"text": ")" + QString(JournalPrompt::kMaxTextLength, 'x') +
                      R"(", "createdAt": "2026-01-01T00:00:00.000"}]})"),
              QString());
    // An empty prompts list is allowed.
    EXPECT_EQ(failure("{" + pool + R"(, "prompts": []})"), QString());
}

TEST(PoolExchange, TooManyPromptsAndTooLargeDocumentsAreRefused)
{
    QString many = R"({"pool": {"name": "P"}, "prompts": [)";
    // The loop runs kMaxPrompts + 1 times. The count message appears even though the empty objects
    // lack required fields, so the count is checked before any prompt is read.
    for (qsizetype i = 0; i <= PromptPool::kMaxPrompts; ++i)
        many += i ? QStringLiteral(",{}") : QStringLiteral("{}");
    many += "]}";
    EXPECT_EQ(failure(many), "the pool has 100,001 prompts; a pool holds at most 100,000");

    // Padding with spaces keeps it valid JSON: only its size refuses it.
    const QString padded = R"({"pool": {"name": "P"}, "prompts": []})" + QString(kMaxPoolDocumentBytes, ' ');
    EXPECT_EQ(failure(padded), "the document is larger than 50 MB");
    // A text under the limit in characters but over it in UTF-8 bytes.
    const QString wide = R"({"pool": {"name": ")" + QString(kMaxPoolDocumentBytes / 2, QChar(0x00e9)) +
                         R"("}, "prompts": []})";
    EXPECT_EQ(failure(wide), "the document is larger than 50 MB");
}

TEST(PoolExchange, DocumentFilesAreReadAsUtf8WithinTheLimit)
{
    QTemporaryDir dir;
    // Writes raw bytes to a file in the temporary directory and returns its path.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // The file reader returns the decoded text without checking its pool structure. Bytes C3 A9
    // decode to é.
    EXPECT_EQ(readPoolDocumentFile(write("good.json", "{\"pool\": \"caf\xc3\xa9\"}")), QString("{\"pool\": \"caf\u00e9\"}"));
    // A lone 0xE9 byte is not valid UTF-8, so the read throws.
    EXPECT_THROW(readPoolDocumentFile(write("latin1.json", "caf\xe9")), PoolImportError);
    EXPECT_THROW(readPoolDocumentFile(dir.filePath("missing.json")), PoolImportError);
    QFile big(dir.filePath("big.json"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // The file is one byte over the limit and is refused.
    ASSERT_TRUE(big.resize(kMaxPoolDocumentBytes + 1));
    big.close();
    EXPECT_THROW(readPoolDocumentFile(big.fileName()), PoolImportError);
}

TEST(PoolExchange, SavedDocumentsNeverReplaceAFileAndReadBack)
{
    QTemporaryDir dir;
    const QString first = savePoolDocument(dir.path(), "Goals / Plans: 2027?", "{}");
    // "/", ":" and "?" each become "_" in the file name.
    EXPECT_EQ(QFileInfo(first).fileName(), "Goals _ Plans_ 2027_.json");
    const QString second = savePoolDocument(dir.path(), "Goals / Plans: 2027?", "{\"a\": 1}");
    // A second save under the same name gets " (2)" instead of replacing the first file.
    EXPECT_EQ(QFileInfo(second).fileName(), "Goals _ Plans_ 2027_ (2).json");
    EXPECT_EQ(readPoolDocumentFile(first), "{}");
    EXPECT_EQ(readPoolDocumentFile(second), "{\"a\": 1}");
    // The name ".." yields the file name "pool...json" rather than a step up the path.
    EXPECT_EQ(QFileInfo(savePoolDocument(dir.path(), "..", "{}")).fileName(), "pool...json");
    // A missing target directory throws Error, the general type, not PoolImportError.
    EXPECT_THROW(savePoolDocument(dir.filePath("missing/deeper"), "P", "{}"), Error);
}

} // namespace
} // namespace penwick
