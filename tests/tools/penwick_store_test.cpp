// Runs the penwick-store binary against stores the engine wrote (and frames written by hand)
// and checks what it prints, its exit status and what it leaves on disk.

#include "core/storage/frame_format.h"
#include "core/storage/store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace penwick {
namespace {

// What one run of the tool left behind: its exit code and its captured stdout and stderr.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Low byte first; for example, 0x01020304 becomes the bytes 04 03 02 01.
QByteArray le32(quint32 v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}

// The eight bytes of the double exactly as the host holds it in memory.
QByteArray le64(double d)
{
    QByteArray b(8, 0);
    std::memcpy(b.data(), &d, 8);
    return b;
}

QByteArray byte(int b) { return QByteArray(1, char(b)); }

// A frame as the engine would write it: length, text key, value bytes, CRC-32.
QByteArray valueFrame(const QByteArray& key, const QByteArray& value)
{
    // The length field counts itself, the two one-byte fields, the key, the value and the trailing
    // checksum. For example, key "bad" with a one-byte value gives 4+2+3+1+4 = 14. The key's
    // length has to fit in its single byte.
    QByteArray frame = le32(quint32(4 + 2 + key.size() + value.size() + 4)) + byte(1) + byte(int(key.size())) + key + value;
    // The checksum covers every byte before it, the length field included.
    return frame + le32(frameformat::crc32(frame.constData(), std::size_t(frame.size())));
}

// Each test gets its own temporary directory, so stores never leak from one test to the next.
class PenwickStoreTest : public ::testing::Test {
protected:
    QString dir() const { return tmp_.path(); }
    QString path(const QString& fileName) const { return tmp_.filePath(fileName); }

    // Runs the binary whose path the build supplies as PENWICK_STORE_TOOL and waits up to 60
    // seconds. The checks are EXPECTs, so a hung or crashed run still returns whatever exit code
    // and output it has.
    static ToolRun tool(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral(PENWICK_STORE_TOOL), arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << "penwick-store did not finish";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    // Writes through the engine and closes the store again, releasing its lock.
    void write(const QList<std::pair<StoreKey, Value>>& pairs, const QString& name = QStringLiteral("entries"))
    {
        const std::shared_ptr<Store> store = Store::open(name, dir());
        // Each put goes through the engine; the verify test below counts one frame per put.
        for (const auto& [key, value] : pairs)
            store->put(key, value);
    }

    static QByteArray readFile(const QString& filePath)
    {
        QFile f(filePath);
        // A file that cannot be opened reads as empty, so a missing file compares unequal to any
        // real contents.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void appendToFile(const QString& filePath, const QByteArray& bytes)
    {
        QFile f(filePath);
        // An ASSERT inside this void helper only leaves the helper; the failure is recorded and
        // the calling test carries on.
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // Only files, sorted by name, so a stray lock file or set-aside copy would show up in the
    // comparisons.
    QStringList filesInDir() const { return QDir(dir()).entryList(QDir::Files, QDir::Name); }

private:
    QTemporaryDir tmp_;
};

TEST_F(PenwickStoreTest, DumpPrintsEveryKeyInOrderKeepingIntegersAndDoublesApart)
{
    // "b" gets the integer 3 and "a" the double 3.0 so that the dump must keep the two apart. Key
    // 7 is an integer key, which the expected output lists before every text key.
    write({{"b", Value(3)},
           {"a", Value(3.0)},
           {StoreKey(7u), Value("seven")},
           {"c", Value(QStringList{"x", "y"})},
           {"d", Value(ValueMap{{"z", 1}, {"a", Value(ValueList{Value(1.5), Value("\u00e9")})}})},
           {"e", Value()},
           {"f", Value("say \"hi\"\n")},
           {"gone", Value(1)}});
    {
        // A second session that deletes a key and rewrites "b" with the same value, so the file
        // holds a superseded frame and a deletion. The dump must still show each live key once.
        const std::shared_ptr<Store> store = Store::open(QStringLiteral("entries"), dir());
        store->deleteKey("gone");
        store->put("b", Value(3));
    }

    const ToolRun run = tool({"dump", dir(), "entries"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "{\"key\":7,\"value\":\"seven\"}\n"
              "{\"key\":\"a\",\"value\":3.0}\n"
              "{\"key\":\"b\",\"value\":3}\n"
              "{\"key\":\"c\",\"value\":[\"x\",\"y\"]}\n"
              "{\"key\":\"d\",\"value\":{\"z\":1,\"a\":[1.5,\"\xC3\xA9\"]}}\n"
              "{\"key\":\"e\",\"value\":null}\n"
              "{\"key\":\"f\",\"value\":\"say \\\"hi\\\"\\n\"}\n");
    // Only the store file remains: dumping creates no lock or side file.
    EXPECT_EQ(filesInDir(), QStringList{"entries.store"});  // no lock taken
}

TEST_F(PenwickStoreTest, DumpRendersTheTypesPenwickNeverWritesWithTags)
{
    struct Case {
        const char* key;
        QByteArray value;
        const char* json;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Thirty digits, too many for any integer Value, which is why this case goes through the
    // hand-built tag 17.
    const QByteArray digits("123456789012345678901234567890");
    // In key order, as dump prints them.
    const Case cases[] = {
        {"big", byte(17) + byte(int(digits.size())) + digits, R"({"$bigInteger":"123456789012345678901234567890"})"},
        {"bools", byte(8) + le32(2) + byte(1) + byte(0), R"({"$booleans":[true,false]})"},
        {"bytes", byte(5) + le32(3) + "abc", R"({"$bytes":"YWJj"})"},
        {"doubles", byte(7) + le32(3) + le64(1.0) + le64(0.5) + le64(nan), R"({"$doubles":[1.0,0.5,{"$double":"NaN"}]})"},
        {"far", byte(16) + le64(1e300), R"({"$dateTime":null,"epochMs":1e+300})"},
        {"imap", byte(11) + le32(2) + byte(1) + le64(1) + byte(4) + le32(3) + "one" + byte(4) + le32(1) + "k" + byte(1) + le64(2),
         R"({"$map":[[1,"one"],["k",2]]})"},
        {"inf", byte(2) + le64(-inf), R"({"$double":"-Infinity"})"},
        {"ints", byte(6) + le32(2) + le64(1) + le64(-2), R"({"$integers":[1,-2]})"},
        {"refs", byte(12) + le32(2) + byte(4) + "tags" + byte(1) + byte(1) + "a" + byte(0) + le32(1),
         R"({"$references":{"store":"tags","keys":["a",1]}})"},
        {"when", byte(16) + le64(1714564800123.0), R"({"$dateTime":"2024-05-01T12:00:00.123Z","epochMs":1714564800123.0})"},
        {"zoned", byte(18) + le64(1714564800000.0) + byte(1),
         R"({"$dateTimeWithZone":"2024-05-01T12:00:00.000Z","epochMs":1714564800000.0,"utc":true})"},
    };
    // An engine write first, so the file exists in the engine's own form and "a", which sorts
    // first, leads the expected output.
    write({{"a", Value(1)}});
    std::string expected = "{\"key\":\"a\",\"value\":1}\n";
    // The cases are appended in key order, so the order of the appended frames and the printed
    // order match, and one loop builds both the file and the expected text.
    for (const Case& c : cases) {
        appendToFile(path("entries.store"), valueFrame(c.key, c.value));
        expected += std::string("{\"key\":\"") + c.key + "\",\"value\":" + c.json + "}\n";
    }

    const ToolRun run = tool({"dump", dir(), "entries"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, expected);
}

TEST_F(PenwickStoreTest, VerifyAndDumpReportEveryDamagedSpanAndLeaveThemAlone)
{
    write({{"a", Value(1)}, {"b", Value(2)}});
    // Keys "a" and "b" with small integers make two frames of equal size, so half the file is one
    // frame. Every frame in this test has that size F.
    const qint64 oneFrame = readFile(path("entries.store")).size() / 2;
    // Now four frames in all: a, b, c and a again. The first a is superseded, which gives "live
    // keys: 3" and "superseded frames: 1".
    write({{"c", Value(3)}, {"a", Value(4)}});

    ToolRun run = tool({"verify", dir(), "entries"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "frames: 4\nlive keys: 3\nsuperseded frames: 1\nintact: yes\n");

    // One flipped byte in b's value, and the last frame cut off in its middle, as a crash
    // while writing would leave it.
    QByteArray damaged = readFile(path("entries.store"));
    // Byte 10 of the second frame lies inside b's frame, so its checksum no longer matches.
    damaged[oneFrame + 10] = char(damaged[oneFrame + 10] ^ 0x40);
    // Cutting five bytes off leaves the last frame (a = 4) short.
    damaged.chop(5);
    // Removing the file and then appending recreates it with exactly the damaged bytes.
    QFile::remove(path("entries.store"));
    appendToFile(path("entries.store"), damaged);
    const std::string b = std::to_string(oneFrame);
    // Worked through for F = 20: b's span starts at byte 20 and is 20 bytes long. The cut frame
    // starts at byte 60 and is 15 bytes long. The total is 35, that is 2F - 5.
    const std::string last = std::to_string(3 * oneFrame);
    const std::string cut = std::to_string(oneFrame - 5);
    const std::string all = std::to_string(2 * oneFrame - 5);

    run = tool({"verify", dir(), "entries"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "frames: 2\nlive keys: 2\nsuperseded frames: 0\nintact: no\n"
                       "damaged span at byte " + b + ": " + b + " bytes\n"
                       "damaged span at byte " + last + ": " + cut + " bytes, a final frame cut short\n"
                       "damaged bytes: " + all + "\n"
                       "last change lost: 1 (\"b\")\n");

    run = tool({"dump", dir(), "entries"});
    EXPECT_EQ(run.exitCode, 0);
    // With the last frame lost, "a" falls back to its first value, 1. "b" is gone and "c"
    // survives.
    EXPECT_EQ(run.out, "{\"key\":\"a\",\"value\":1}\n{\"key\":\"c\",\"value\":3}\n");
    EXPECT_EQ(run.err, "penwick-store: the store \"entries\" has " + all + " damaged bytes in 2 spans (" + b
                           + " bytes at byte " + b + ", " + cut + " bytes at byte " + last
                           + ") that were not read; the file was left as it is.\n");

    // Neither verify nor dump changed the file.
    EXPECT_EQ(readFile(path("entries.store")), damaged);
    EXPECT_EQ(filesInDir(), QStringList{"entries.store"});
}

TEST_F(PenwickStoreTest, SalvageRepairsADamagedStoreAndSaysWhatCameBack)
{
    write({{"a", Value(1)}, {"b", Value(2)}, {"c", Value(3)}});
    const QByteArray whole = readFile(path("entries.store"));
    // Three one-letter keys with small integers give three equal frames.
    const qint64 oneFrame = whole.size() / 3;

    ToolRun run = tool({"salvage", dir(), "entries"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "intact: yes\nrecords: 3\n");
    // Salvage of an intact store leaves the file byte for byte as it was.
    EXPECT_EQ(readFile(path("entries.store")), whole);

    QByteArray damaged = whole;
    damaged[oneFrame + 10] = char(damaged[oneFrame + 10] ^ 0x40);
    QFile::remove(path("entries.store"));
    appendToFile(path("entries.store"), damaged);

    run = tool({"salvage", dir(), "entries"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Salvage keeps the damaged bytes in one new file beside the store, with a name that starts
    // "entries.store.damaged-"; the wildcard matches whatever follows.
    const QStringList aside = QDir(dir()).entryList({"entries.store.damaged-*"});
    ASSERT_EQ(aside.size(), 1);
    const std::string b = std::to_string(oneFrame);
    EXPECT_EQ(run.out, "intact: no\n"
                       "damaged span at byte " + b + ": " + b + " bytes\n"
                       "damaged bytes: " + b + "\n"
                       "records recovered: 2\n"
                       "last change lost: 1 (\"b\")\n"
                       "damaged bytes kept in: " + path(aside[0]).toStdString() + "\n");
    // Stderr must carry the recovery notice; it is searched for rather than compared, so any other
    // lines there do no harm.
    EXPECT_NE(run.err.find("Recovering corrupted box."), std::string::npos) << run.err;

    // The file now holds a and c alone, and verify finds nothing wrong.
    EXPECT_EQ(readFile(path("entries.store")), whole.left(oneFrame) + whole.mid(2 * oneFrame));
    run = tool({"verify", dir(), "entries"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "frames: 2\nlive keys: 2\nsuperseded frames: 0\nintact: yes\n");
}

TEST_F(PenwickStoreTest, VerifyFailsOnAFrameWhoseChecksumMatchesButCannotBeRead)
{
    write({{"a", Value(1)}});
    // A frame with a correct checksum whose value starts with type byte 99, a byte the reader does
    // not accept.
    appendToFile(path("entries.store"), valueFrame("bad", byte(99)));

    const ToolRun run = tool({"verify", dir(), "entries"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("unknown type 99"), std::string::npos) << run.err;
    // The bad frame starts right after the engine's single frame for "a" = 1, which is therefore
    // 20 bytes long.
    EXPECT_NE(run.err.find("frame at byte 20"), std::string::npos) << run.err;
}

TEST_F(PenwickStoreTest, PutAndDeleteWriteThroughTheEngine)
{
    write({{"keep", Value("x")}});

    // The name is given as "Entries" and the store read below is opened as "entries". The JSON
    // covers a map, a mixed array, a string array, an empty array and the double 2.0.
    ToolRun run = tool({"put", dir(), "Entries", "k", R"({"b":1,"a":[1.5,"x"],"t":["p","q"],"e":[],"n":2.0})"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    {
        const std::shared_ptr<Store> store = Store::open(QStringLiteral("entries"), dir());
        // A string-only array and the empty array both come back as QStringList, a mixed array as
        // ValueList, and 2.0 stays a double.
        EXPECT_EQ(store->get("k"), Value(ValueMap{{"b", 1},
                                                  {"a", Value(ValueList{Value(1.5), Value("x")})},
                                                  {"t", Value(QStringList{"p", "q"})},
                                                  {"e", Value(QStringList{})},
                                                  {"n", 2.0}}));
    }

    run = tool({"delete", dir(), "entries", "k"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    {
        const std::shared_ptr<Store> store = Store::open(QStringLiteral("entries"), dir());
        EXPECT_FALSE(store->contains("k"));
        EXPECT_EQ(store->get("keep"), Value("x"));
    }

    // Deleting a key that is already gone is a usage-level failure, exit 2, not exit 1.
    run = tool({"delete", dir(), "entries", "k"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "penwick-store: the store \"entries\" has no key \"k\"; nothing was deleted.\n");
}

TEST_F(PenwickStoreTest, PutRefusesWhatTheStoreCannotHoldAndChangesNothing)
{
    write({{"keep", Value("x")}});
    const QByteArray before = readFile(path("entries.store"));
    struct Case {
        QString key;
        QString json;
        const char* message;
    };
    // Invalid JSON, 2^54 (one power above the stated limit) and a 256-byte key, one byte over the
    // limit.
    const Case cases[] = {
        {"k", R"({"a" 1})", "penwick-store: the value is not valid JSON. Invalid JSON at byte 5: expected ':' but found '1'\n"},
        {"k", "18014398509481984",
         "penwick-store: The integer 18014398509481984 cannot be stored exactly: stored integers are limited to "
         "2^53 in magnitude.\n"},
        {QString(256, QLatin1Char('k')), "1",
         "penwick-store: The key \"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk\xE2\x80\xA6\" is 256 bytes long in UTF-8; a "
         "store key holds at most 255 bytes.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ToolRun run = tool({"put", dir(), "entries", c.key, c.json});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, c.message);
    }
    // None of the refused puts appended anything.
    EXPECT_EQ(readFile(path("entries.store")), before);
}

TEST_F(PenwickStoreTest, WritesAreRefusedWhileTheStoreIsOpenButReadsStillWork)
{
    write({{"a", Value(1)}});
    // Keeping this handle open holds the store open in the engine for the rest of the test.
    const std::shared_ptr<Store> open = Store::open(QStringLiteral("entries"), dir());

    const char* refused = "penwick-store: the store \"entries\" is open in Penwick; close Penwick and try again.\n";
    ToolRun run = tool({"put", dir(), "entries", "b", "2"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, refused);
    run = tool({"delete", dir(), "entries", "a"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, refused);
    run = tool({"salvage", dir(), "entries"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, refused);

    // Reading needs no exclusive access, so dump succeeds while the store is open.
    run = tool({"dump", dir(), "entries"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "{\"key\":\"a\",\"value\":1}\n");
    // The open handle sees only "a", because every write was refused.
    EXPECT_EQ(open->keys(), QList<StoreKey>{"a"});
}

TEST_F(PenwickStoreTest, AMissingStoreIsNeverCreated)
{
    const std::string message = "penwick-store: there is no store \"nosuch\" in \"" + dir().toStdString()
        + "\" (no file \"" + path("nosuch.store").toStdString() + "\"); check the folder and the name.\n";
    // Each of the five commands is given a store name with no file behind it.
    const QStringList commands[] = {
        {"put", dir(), "nosuch", "k", "1"},
        {"delete", dir(), "nosuch", "k"},
        {"dump", dir(), "nosuch"},
        {"verify", dir(), "nosuch"},
        {"salvage", dir(), "nosuch"},
    };
    for (const QStringList& arguments : commands) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const ToolRun run = tool(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, message);
    }
    // No command created a file, not even a lock.
    EXPECT_EQ(filesInDir(), QStringList{});
}

TEST_F(PenwickStoreTest, UsageErrorsExitWithTwoAndHelpWithZero)
{
    ToolRun run = tool({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Usage: penwick-store"), std::string::npos);
    EXPECT_NE(run.out.find(R"({"$integers":[1,2]})"), std::string::npos);

    // No arguments, an unknown command, a missing store name, a put without a value, and a store
    // name that reaches outside the folder.
    const QStringList wrong[] = {{}, {"frob", dir(), "entries"}, {"dump", dir()}, {"put", dir(), "entries", "k"},
                                 {"dump", dir(), "../entries"}};
    for (const QStringList& arguments : wrong) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        run = tool(arguments);
        EXPECT_EQ(run.exitCode, 2);
        // Usage errors write nothing to stdout; the explanation goes to stderr.
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(run.err.empty());
    }
}

} // namespace
} // namespace penwick
