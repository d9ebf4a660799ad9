/*
 * Tests how Store::open treats damaged or unusual data files. The fixture builds three hand-made
 * value frames a, b and c of equal length, then cuts, flips, zeroes or pads them. Open must keep
 * every frame that checks out, describe the loss in a SalvageReport, truncate or rewrite the data
 * file, and set the removed bytes aside in a "<name>.store.damaged-*" file that damagedbytes::read
 * can parse. Frames with valid checksums but bad contents must instead fail the open with a
 * StoreError naming the file. Further cases cover a left-over compaction file, bad names or
 * directories, and frames with integer keys or deletions.
 */
#include "core/storage/damaged_bytes_file.h"
#include "core/storage/store.h"
#include "core/storage/store_error.h"
#include "support/file_size_limit.h"
#include "temp_store_dir.h"

#include <QDir>

namespace penwick {
namespace {

using testing::ConsoleCapture;
using testing::handFrame;
using testing::le32;
using testing::le64;
using testing::StoreDirTest;

class StoreRecoveryTest : public StoreDirTest {
protected:
    // Three value frames a, b, c (each "a" + value text) and the offsets where each begins.
    QByteArray threeFrames(QList<qsizetype>* starts = nullptr)
    {
        QByteArray file;
        for (const char* key : {"a", "b", "c"}) {
            if (starts)
                starts->append(file.size());
            // A value is type byte 4, a 32-bit little-endian length and the text, here the five
            // bytes "value"; every key is one byte, so all three frames have the same length.
            file += handFrame(key, QByteArray("\x04", 1) + le32(5) + "value");
        }
        return file;
    }

    // Writes the bytes as store "broken" and returns the open's error message, or "<opened>" so
    // that an open which did not fail shows in the assertion text.
    QString openError(const QByteArray& file)
    {
        writeFile(dataPath("broken"), file);
        try {
            Store::open("broken", dir());
        } catch (const StoreError& e) {
            return e.message();
        }
        return QStringLiteral("<opened>");
    }
};

TEST_F(StoreRecoveryTest, CutFinalFrameIsCutOffAndKeptAside)
{
    QList<qsizetype> starts;
    const QByteArray whole = threeFrames(&starts);
    struct Case { const char* what; QByteArray file; };
    // Each cut leaves the last frame short at a different point: 3 bytes before its end, 2 bytes
    // into its 4-byte length field, or just after that field.
    const Case cases[] = {
        {"cut mid-frame", whole.left(whole.size() - 3)},
        {"cut inside the length field", whole.left(starts[2] + 2)},
        {"cut after the length field", whole.left(starts[2] + 4)},
    };
    for (const Case& c : cases) {
        // The store name comes from the case text, so "cut mid-frame" becomes "cut_mid_frame".
        const QString name = QString::fromLatin1(c.what).replace(' ', '_').replace('-', '_');
        writeFile(dataPath(name), c.file);
        ConsoleCapture console;
        {
            auto store = Store::open(name, dir());
            EXPECT_EQ(store->keys(), (QList<StoreKey>{"a", "b"})) << c.what;
            // The write position goes back to where the cut frame began, so the next put replaces
            // the partial bytes.
            EXPECT_EQ(store->writePosition(), starts[2]) << c.what;
            ASSERT_TRUE(store->salvageReport().has_value()) << c.what;
            const SalvageReport& report = *store->salvageReport();
            EXPECT_TRUE(report.endsInCutFrame) << c.what;
            EXPECT_FALSE(report.isDamagedBeforeEnd()) << c.what;  // a crash, not damage: nobody is told
            EXPECT_TRUE(report.lastChangeLost.isEmpty()) << c.what;
            store->put("d", 1);  // appends right after the kept frames
        }
        EXPECT_TRUE(console.lines().contains("Recovering corrupted box.")) << c.what;
        // The good frames stay byte for byte; only the tail from starts[2] onwards changed.
        EXPECT_EQ(readFile(dataPath(name)).left(starts[2]), whole.left(starts[2])) << c.what;
        auto reopened = Store::open(name, dir());
        // Three records: a, b and the d put after recovery.
        EXPECT_EQ(reopened->length(), 3) << c.what;

        // The cut bytes are set aside beside the store rather than destroyed.
        const QStringList aside = QDir(dir()).entryList({name + ".store.damaged-*"});
        ASSERT_EQ(aside.size(), 1) << c.what;
        const std::vector<damagedbytes::KeptSpan> kept = damagedbytes::read(dir() + "/" + aside[0]);
        ASSERT_EQ(kept.size(), 1u) << c.what;
        // The side file holds one span: the cut bytes at the offset where they began.
        EXPECT_EQ(kept[0].offset, starts[2]) << c.what;
        EXPECT_EQ(kept[0].bytes, c.file.mid(starts[2])) << c.what;
    }
}

TEST_F(StoreRecoveryTest, DamageBeforeTheEndCostsOnlyTheFramesItHits)
{
    QList<qsizetype> starts;
    const QByteArray whole = threeFrames(&starts);
    const qsizetype frame = starts[1];  // every frame is as long as the first
    // Returns a copy of whole with the given bytes written over it at `at`; the length is
    // unchanged.
    auto damaged = [&](qsizetype at, const QByteArray& bytes) { return QByteArray(whole).replace(at, bytes.size(), bytes); };
    // Flips one bit in byte 9 of the middle frame, so that frame's checksum no longer matches.
    const QByteArray flipped = damaged(starts[1] + 9, QByteArray(1, char(whole[starts[1] + 9] ^ 0x10)));

    struct Case {
        const char* what;
        QByteArray file;
        QStringList survivors;
        std::vector<DamagedSpan> spans;
        QList<StoreKey> lost;
        bool fullyTraced;
    };
    // spans are whole frames or inserted bytes, given as offset and length. Zeroing from byte 8
    // touches a and b, so its span runs from 0 to 2 * frame, and only c survives. Seven 0xff bytes
    // inserted after a form one span of length 7 at offset frame, and all three records survive.
    // Loss counts as fully traced only where one frame is damaged in place without a bad length in
    // the last frame.
    const Case cases[] = {
        {"flipped bit in the middle frame", flipped, {"a", "c"}, {{starts[1], frame}}, {"b"}, true},
        {"flipped checksum of the first frame", damaged(frame - 1, QByteArray(1, char(whole[frame - 1] ^ 1))),
         {"b", "c"}, {{0, frame}}, {"a"}, true},
        {"length below the minimum in the last frame", damaged(starts[2], QByteArray(1, 5)), {"a", "b"},
         {{starts[2], frame}}, {}, false},
        {"length too long in the middle frame", damaged(starts[1] + 1, QByteArray(1, 1)), {"a", "c"},
         {{starts[1], frame}}, {"b"}, true},
        {"zeroed from the first frame's value to the middle of the second",
         damaged(8, QByteArray(frame, '\0')), {"c"}, {{0, 2 * frame}}, {"a"}, false},
        {"garbage between two frames", whole.left(frame) + QByteArray(7, '\xff') + whole.mid(frame),
         {"a", "b", "c"}, {{frame, 7}}, {}, false},
    };
    for (const Case& c : cases) {
        // Spaces and apostrophes in the case text become underscores in the store name.
        const QString name = QString::fromLatin1(c.what).replace(' ', '_').replace('\'', '_');
        writeFile(dataPath(name), c.file);
        ConsoleCapture console;
        {
            auto store = Store::open(name, dir());
            QStringList keys;
            for (const StoreKey& k : store->keys())
                keys << k.text();
            EXPECT_EQ(keys, c.survivors) << c.what;
            ASSERT_TRUE(store->salvageReport().has_value()) << c.what;
            const SalvageReport& report = *store->salvageReport();
            EXPECT_TRUE(report.isDamagedBeforeEnd()) << c.what;
            EXPECT_EQ(report.damagedSpans, c.spans) << c.what;
            EXPECT_EQ(report.lastChangeLost, c.lost) << c.what;
            EXPECT_EQ(report.lossFullyTraced, c.fullyTraced) << c.what;
            EXPECT_EQ(report.recordsRecovered, c.survivors.size()) << c.what;
            EXPECT_TRUE(report.problem.isEmpty()) << c.what << ": " << report.problem.toStdString();

            // The file was rewritten with one frame for each record, damage and all gone.
            QByteArray survivingFrames;
            for (const QString& key : c.survivors)
                survivingFrames += whole.mid(starts[key.at(0).unicode() - 'a'], frame);
            EXPECT_EQ(readFile(dataPath(name)), survivingFrames) << c.what;
            // The rewrite leaves no compaction file behind.
            EXPECT_FALSE(QFile::exists(compactionPath(name))) << c.what;
            store->put("d", 1);
        }
        EXPECT_TRUE(console.lines().contains("Recovering corrupted box.")) << c.what;

        const QStringList aside = QDir(dir()).entryList({name + ".store.damaged-*"});
        ASSERT_EQ(aside.size(), 1) << c.what;
        const std::vector<damagedbytes::KeptSpan> kept = damagedbytes::read(dir() + "/" + aside[0]);
        ASSERT_EQ(kept.size(), c.spans.size()) << c.what;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].offset, c.spans[i].offset) << c.what;
            // Each kept span holds exactly the damaged bytes at that offset in the file as it was
            // written.
            EXPECT_EQ(kept[i].bytes, c.file.mid(c.spans[i].offset, c.spans[i].length)) << c.what;
        }

        // Reopening the rewritten file finds nothing to salvage and prints nothing, and it holds
        // the survivors plus d.
        ConsoleCapture quiet;
        auto reopened = Store::open(name, dir());
        EXPECT_FALSE(reopened->salvageReport().has_value()) << c.what;
        EXPECT_EQ(reopened->length(), c.survivors.size() + 1) << c.what;
        EXPECT_TRUE(quiet.lines().isEmpty()) << c.what;
    }
}

TEST_F(StoreRecoveryTest, DamagedBytesThatCannotBeKeptStayInTheDataFile)
{
    QList<qsizetype> starts;
    const QByteArray whole = threeFrames(&starts);
    QByteArray file = whole;
    // The same bit flip as in the middle-frame case above, so b is the frame that fails its
    // checksum.
    file[starts[1] + 9] = char(file[starts[1] + 9] ^ 0x10);
    writeFile(dataPath("stuck"), file);
    {
        std::shared_ptr<Store> store;
        {
            // Files may not grow past the data file's size: the side file cannot be written.
            FileSizeLimit full(rlim_t(file.size()));
            store = Store::open("stuck", dir());
        }
        ASSERT_TRUE(store->salvageReport().has_value());
        // The report has no side-file path, and its problem text says the bytes could not be kept.
        EXPECT_TRUE(store->salvageReport()->damagedBytesPath.isEmpty());
        EXPECT_TRUE(store->salvageReport()->problem.contains("could not be kept")) << store->salvageReport()->problem.toStdString();
        EXPECT_EQ(store->keys(), (QList<StoreKey>{"a", "c"}));
        store->put("d", 1);
    }
    EXPECT_TRUE(QDir(dir()).entryList({"stuck.store.damaged-*"}).isEmpty());
    // Nothing was cut: the damage is still there, and so is the change made after it.
    EXPECT_TRUE(readFile(dataPath("stuck")).startsWith(file));
    EXPECT_EQ(Store::open("stuck", dir())->keys(), (QList<StoreKey>{"a", "c", "d"}));
}

TEST_F(StoreRecoveryTest, IntactFileOpensSilently)
{
    writeFile(dataPath("fine"), threeFrames());
    ConsoleCapture console;
    EXPECT_EQ(Store::open("fine", dir())->length(), 3);
    EXPECT_TRUE(console.lines().isEmpty()) << console.lines().join('\n').toStdString();
}

TEST_F(StoreRecoveryTest, FramesWithGoodChecksumsButBadContentsFailTheOpen)
{
    // A frame with a correct checksum around an arbitrary body (key type byte onwards).
    auto frameWithBody = [](const QByteArray& body) {
        // The length field counts the body plus 8 bytes, for itself and the trailing CRC-32; the
        // CRC covers the length field and the body.
        QByteArray frame = le32(quint32(body.size() + 8)) + body;
        const quint32 crc = frameformat::crc32(frame.constData(), std::size_t(frame.size()));
        return frame + le32(crc);
    };
    struct Case { const char* what; QByteArray file; const char* error; };
    // Each bad frame follows three good ones and has a valid checksum, so open reports an error
    // instead of salvaging the frame.
    const Case cases[] = {
        {"key type 2", frameWithBody(QByteArray("\x02\x01", 2) + "a" + QByteArray("\x00", 1)),
         "Unsupported key type. Frame might be corrupted."},
        {"value type 13", handFrame("a", QByteArray("\x0d", 1)), "unknown type 13"},
        {"text past the frame's end", handFrame("a", QByteArray("\x04", 1) + le32(50) + "abc"), "Not enough bytes available."},
        {"key past the frame's end", frameWithBody(QByteArray("\x01\x09", 2) + "ab"), "Not enough bytes available."},
        {"no key at all", frameWithBody(QByteArray()), "Not enough bytes available."},
        {"malformed UTF-8 key", handFrame("\xff", QByteArray("\x00", 1)), "Malformed UTF-8"},
    };
    for (const Case& c : cases) {
        const QString error = openError(threeFrames() + c.file);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(error.contains("broken.store")) << c.what;  // says which file
    }
}

TEST_F(StoreRecoveryTest, CompactionFileRulesAtOpen)
{
    const QByteArray frames = threeFrames();
    {
        // Only a compaction file: it becomes the data file.
        writeFile(compactionPath("restored"), frames);
        ConsoleCapture console;
        EXPECT_EQ(Store::open("restored", dir())->length(), 3);
        EXPECT_TRUE(console.lines().contains("Restoring compacted file."));
        EXPECT_FALSE(QFile::exists(compactionPath("restored")));
        EXPECT_EQ(readFile(dataPath("restored")), frames);
    }
    {
        // Both: the data file wins and the left-over compaction file goes.
        writeFile(dataPath("both"), frames.left(frames.size() / 3));
        writeFile(compactionPath("both"), frames);
        EXPECT_EQ(Store::open("both", dir())->length(), 1);
        EXPECT_FALSE(QFile::exists(compactionPath("both")));
    }
    {
        // Neither: an empty store, created with its directory.
        auto store = Store::open("fresh", dir() + "/nested/deeper/");
        EXPECT_EQ(store->length(), 0);
        EXPECT_TRUE(QFile::exists(dir() + "/nested/deeper/fresh.store"));
        EXPECT_TRUE(QFile::exists(dir() + "/nested/deeper/fresh.lock"));
    }
}

TEST_F(StoreRecoveryTest, OpenFailuresSayWhatToFix)
{
    // plain-file is a regular file, so no directory can be made under it.
    writeFile(dir() + "/plain-file", "x");
    struct Case { const char* what; QString name; QString directory; const char* error; };
    const Case cases[] = {
        {"directory under a file", "s", dir() + "/plain-file/sub", "is not a directory"},
        {"name with a slash", "../s", dir(), "is not a store name"},
        {"empty name", "", dir(), "is not a store name"},
    };
    for (const Case& c : cases) {
        try {
            Store::open(c.name, c.directory);
            ADD_FAILURE() << c.what << ": opened";
        } catch (const StoreError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.error))) << c.what << ": " << e.message().toStdString();
        }
    }
}

TEST_F(StoreRecoveryTest, ReadsFramesOtherWritersMayLeave)
{
    // Integer keys and deletions of keys that were never there.
    QByteArray intKeyFrame = le32(4 + 1 + 4 + 1 + 4) + QByteArray("\x00", 1) + le32(42) + QByteArray("\x00", 1);
    intKeyFrame += le32(frameformat::crc32(intKeyFrame.constData(), std::size_t(intKeyFrame.size())));
    // b holds type 2 with an 8-byte 2.5, and "zz" with an empty value is the deletion of a key
    // that was never there.
    const QByteArray file = handFrame("b", QByteArray("\x02", 1) + le64(2.5)) + intKeyFrame + handFrame("zz", QByteArray());
    writeFile(dataPath("mixed"), file);
    auto store = Store::open("mixed", dir());
    // The integer key sorts before the text key.
    EXPECT_EQ(store->keys(), (QList<StoreKey>{StoreKey(42u), StoreKey("b")}));
    EXPECT_EQ(store->get("b"), Value(2.5));
    // Neither the unknown deletion nor the single writes count as superseded frames.
    EXPECT_EQ(store->supersededFrames(), 0);
}

} // namespace
} // namespace penwick
