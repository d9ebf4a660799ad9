// Salvage of a damaged store over a history of a few hundred records of every kind of value:
// many single flipped bytes and a few zeroed 512-byte sectors at seeded places. Every record
// opens in the state its readable frames give it, the damaged bytes and nothing else are set
// aside, and the report names the records whose last change was lost.

#include "core/storage/damaged_bytes_file.h"
#include "core/storage/store.h"
#include "core/storage/value_format.h"
#include "temp_store_dir.h"

#include <QDir>

#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>

namespace penwick {
namespace {

using testing::ConsoleCapture;
using testing::StoreDirTest;

struct WrittenFrame {
    StoreKey key;
    std::optional<Value> value;  // none: a deletion
    qint64 start = 0;
    qint64 length = 0;
    qint64 keyEnd = 0;  // where the key's bytes end, from the frame's start
};

using State = std::map<StoreKey, Value>;

QString uuidFrom(std::mt19937& random)
{
    static const char hex[] = "0123456789abcdef";
    QString id;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20)
            id += QLatin1Char('-');
        id += QLatin1Char(hex[random() % 16]);
    }
    return id;
}

// Every kind of value the application writes, each carrying n so no two writes are alike.
Value valueOfKind(int kind, int n)
{
    switch (kind % 9) {
    case 0: return ValueMap{{"id", QStringLiteral("r%1").arg(n)}, {"title", QStringLiteral("Tag\u00e9 %1").arg(n)},
                            {"tags", QStringList{"a", QString::number(n)}}, {"mood", Value()}, {"pinned", n % 2 == 0}};
    case 1: return Value(static_cast<long long>(n) * 7919);
    case 2: return Value(n + 0.25);
    case 3: return QStringLiteral("text %1 \u2603 ").arg(n).repeated(1 + n % 5);
    case 4: return QStringList{QStringLiteral("x%1").arg(n), QString(), QStringLiteral("\U0001F600")};
    case 5: return ValueList{Value(n), Value("v"), Value(ValueMap{{"k", n}}), Value()};
    case 6: return ValueMap{{"n", n}, {"nested", ValueList{Value(QStringList{"p"}), Value(1.5)}}};
    case 7: return Value(QStringLiteral("%1").arg(n));
    default: return ValueList{Value(n % 3 == 0), Value(), Value(QStringLiteral("long ").repeated(60 + n % 40))};
    }
}

// A history of puts, replacements and deletions, laid out exactly as the store writes them.
struct History {
    QByteArray bytes;
    std::vector<WrittenFrame> frames;
    std::vector<StoreKey> keys;
};

History makeHistory(std::uint32_t seed)
{
    std::mt19937 random(seed);
    History history;
    ByteBuffer buffer;
    std::set<StoreKey> present;
    int n = 0;
    auto write = [&](const StoreKey& key, std::optional<Value> value) {
        const frameformat::AppendedFrame frame = value ? frameformat::appendValueFrame(buffer, key, *value)
                                                       : frameformat::appendDeletionFrame(buffer, key);
        history.frames.push_back({key, std::move(value), qint64(frame.start), frame.length,
                                  qint64(frame.valueStart - frame.start)});
    };
    for (int i = 0; i < 300; ++i) {
        history.keys.push_back(uuidFrom(random));
        write(history.keys.back(), valueOfKind(i, ++n));
        present.insert(history.keys.back());
    }
    for (int i = 0; i < 400; ++i) {
        const StoreKey& key = history.keys[random() % history.keys.size()];
        const bool remove = random() % 5 == 0 && present.count(key);
        if (remove) {
            write(key, std::nullopt);
            present.erase(key);
        } else {
            write(key, valueOfKind(int(random()), ++n));
            present.insert(key);
        }
    }
    history.bytes = QByteArray(buffer.data(), qsizetype(buffer.size()));
    return history;
}

State replay(const std::vector<const WrittenFrame*>& frames)
{
    State state;
    for (const WrittenFrame* frame : frames) {
        if (frame->value)
            state[frame->key] = *frame->value;
        else
            state.erase(frame->key);
    }
    return state;
}

struct Damage {
    QString what;
    QByteArray file;
};

// Totals over a run of cases, for the figure "records lost per damaged byte".
struct Totals {
    int cases = 0;
    qint64 damagedBytes = 0;
    qint64 recordsLost = 0;
    qint64 recordsLostElsewhere = 0;  // records that lost a change with none of their frames damaged

    void print(const char* what) const
    {
        std::cout << "[ figures  ] " << what << ": " << cases << " cases, " << damagedBytes << " damaged bytes, "
                  << recordsLost << " records lost (" << double(recordsLost) / double(damagedBytes)
                  << " per damaged byte), " << recordsLostElsewhere << " outside the damaged frames\n";
    }
};

class StoreSalvageTest : public StoreDirTest {
protected:
    void SetUp() override { history_ = makeHistory(20261215); }

    // Opens the damaged file and checks everything the salvage promises for it.
    void checkSalvage(const Damage& damage, Totals& totals)
    {
        SCOPED_TRACE(damage.what.toStdString());
        const QByteArray& original = history_.bytes;
        ASSERT_EQ(damage.file.size(), original.size());
        std::vector<bool> changed(std::size_t(original.size()));
        qint64 changedBytes = 0;
        for (qsizetype i = 0; i < original.size(); ++i) {
            changed[std::size_t(i)] = original[i] != damage.file[i];
            changedBytes += changed[std::size_t(i)];
        }
        ASSERT_GT(changedBytes, 0);

        // What a reader of the history expects: every frame with no changed byte applies.
        std::vector<const WrittenFrame*> all;
        std::vector<const WrittenFrame*> intact;
        std::vector<const WrittenFrame*> damaged;
        std::map<StoreKey, const WrittenFrame*> lastFrame;
        // A frame's head: its length, its key and the type byte of its value, which together
        // tell which key a damaged frame was for.
        bool headsReadable = true;  // every damaged frame's head is unchanged
        int headsHit = 0;
        for (const WrittenFrame& frame : history_.frames) {
            all.push_back(&frame);
            lastFrame[frame.key] = &frame;
            bool hit = false;
            bool headHit = false;
            for (qint64 i = frame.start; i < frame.start + frame.length; ++i) {
                if (changed[std::size_t(i)]) {
                    hit = true;
                    headHit |= i <= frame.start + frame.keyEnd;
                }
            }
            (hit ? damaged : intact).push_back(&frame);
            headsReadable &= !headHit;
            headsHit += headHit;
        }
        const WrittenFrame& finalFrame = history_.frames.back();
        const bool finalFrameLooksCut = !damaged.empty() && damaged.back() == &finalFrame
            && qint64(frameformat::readUint32(damage.file.constData() + finalFrame.start)) > finalFrame.length;

        const State latest = replay(all);
        const State expected = replay(intact);
        std::set<StoreKey> lostTruth;  // records whose last frame is damaged
        std::set<StoreKey> counted;    // those the report must count: not a final frame cut short
        for (const WrittenFrame* frame : damaged) {
            if (lastFrame[frame->key] == frame) {
                lostTruth.insert(frame->key);
                if (!(finalFrameLooksCut && frame == &finalFrame))
                    counted.insert(frame->key);
            }
        }

        for (const QString& file : QDir(dir()).entryList({"salvage.*"}))
            QFile::remove(dir() + "/" + file);
        writeFile(dataPath("salvage"), damage.file);
        std::optional<SalvageReport> report;
        {
            ConsoleCapture console;
            auto store = Store::open("salvage", dir());
            ASSERT_TRUE(store->salvageReport().has_value());
            report = store->salvageReport();
            EXPECT_TRUE(console.lines().contains("Recovering corrupted box."));

            // Every record opens in the state its readable frames give it: outside the damage
            // its latest value, with a damaged last frame its state before that frame.
            State opened;
            for (const StoreKey& key : store->keys())
                opened[key] = store->get(key);
            ASSERT_EQ(opened.size(), expected.size());
            for (const auto& [key, value] : expected)
                ASSERT_EQ(opened[key], value) << key.text().toStdString();
            EXPECT_EQ(report->recordsRecovered, qsizetype(expected.size()));

            qint64 lost = 0;
            qint64 lostElsewhere = 0;
            std::set<StoreKey> keys(history_.keys.begin(), history_.keys.end());
            for (const StoreKey& key : keys) {
                const auto now = opened.find(key);
                const auto last = latest.find(key);
                const bool same = (now == opened.end()) == (last == latest.end())
                    && (now == opened.end() || now->second == last->second);
                if (!same) {
                    ++lost;
                    lostElsewhere += !lostTruth.count(key);
                }
            }
            totals.recordsLost += lost;
            totals.recordsLostElsewhere += lostElsewhere;
        }
        totals.damagedBytes += changedBytes;
        ++totals.cases;

        // The report counts the records whose last change was lost: all of them where the
        // damage left every frame's head readable; never a record that kept its latest change;
        // a made-up key only where a frame's head changed.
        const std::set<StoreKey> reported(report->lastChangeLost.begin(), report->lastChangeLost.end());
        const std::set<StoreKey> known(history_.keys.begin(), history_.keys.end());
        int madeUp = 0;
        for (const StoreKey& key : reported) {
            if (known.count(key))
                EXPECT_TRUE(counted.count(key)) << "counted a record that kept its last change: " << key.text().toStdString();
            else
                ++madeUp;
        }
        EXPECT_LE(madeUp, headsHit);
        qsizetype absent = 0;
        for (const StoreKey& key : report->lastChangeLost)
            absent += !expected.count(key);
        EXPECT_EQ(report->lastChangeLostAbsent, absent);
        if (headsReadable) {
            EXPECT_EQ(reported, counted);
            EXPECT_TRUE(report->lossFullyTraced || finalFrameLooksCut);
        }
        EXPECT_EQ(report->isDamagedBeforeEnd(), !(finalFrameLooksCut && damaged.size() == 1));

        // The spans hold exactly the damaged frames' bytes, and the side file holds the spans.
        std::vector<bool> inDamagedFrame(std::size_t(original.size()));
        for (const WrittenFrame* frame : damaged)
            std::fill_n(inDamagedFrame.begin() + frame->start, frame->length, true);
        std::vector<bool> inSpan(std::size_t(original.size()));
        for (const DamagedSpan& span : report->damagedSpans)
            std::fill_n(inSpan.begin() + span.offset, span.length, true);
        EXPECT_EQ(inSpan, inDamagedFrame);
        ASSERT_FALSE(report->damagedBytesPath.isEmpty());
        const std::vector<damagedbytes::KeptSpan> kept = damagedbytes::read(report->damagedBytesPath);
        ASSERT_EQ(kept.size(), report->damagedSpans.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].offset, report->damagedSpans[i].offset);
            EXPECT_EQ(kept[i].bytes, damage.file.mid(kept[i].offset, report->damagedSpans[i].length));
        }

        // The data file was mended: the next open is clean and finds the same records.
        ConsoleCapture console;
        auto reopened = Store::open("salvage", dir());
        EXPECT_FALSE(reopened->salvageReport().has_value());
        EXPECT_TRUE(console.lines().isEmpty());
        EXPECT_EQ(reopened->length(), qsizetype(expected.size()));
    }

    History history_;
};

TEST_F(StoreSalvageTest, SingleFlippedBytesCostAtMostTheFrameTheyHit)
{
    std::mt19937 random(7);
    Totals totals;
    for (int i = 0; i < 200; ++i) {
        QByteArray file = history_.bytes;
        const qsizetype at = qsizetype(random() % std::uint32_t(file.size()));
        file[at] = char(file[at] ^ char(1 + random() % 255));
        checkSalvage({QStringLiteral("byte %1 flipped").arg(at), file}, totals);
        if (HasFatalFailure())
            return;
    }
    totals.print("single flipped bytes");
    EXPECT_EQ(totals.recordsLostElsewhere, 0);
    EXPECT_LE(totals.recordsLost, totals.damagedBytes);
}

TEST_F(StoreSalvageTest, ZeroedSectorsCostOnlyTheFramesTheyOverlap)
{
    std::mt19937 random(11);
    Totals totals;
    const std::uint32_t sectors = std::uint32_t(history_.bytes.size() / 512);
    for (int i = 0; i < 12; ++i) {
        QByteArray file = history_.bytes;
        // The last sector may be partial; a whole sector always lies before it.
        const qsizetype at = qsizetype(random() % sectors) * 512;
        std::fill_n(file.begin() + at, std::min<qsizetype>(512, file.size() - at), '\0');
        checkSalvage({QStringLiteral("sector at byte %1 zeroed").arg(at), file}, totals);
        if (HasFatalFailure())
            return;
    }
    // Two sectors at once, one of them the file's last bytes.
    QByteArray file = history_.bytes;
    std::fill_n(file.begin() + 1024, 512, '\0');
    std::fill_n(file.end() - 300, 300, '\0');
    checkSalvage({QStringLiteral("two sectors, one at the end"), file}, totals);
    totals.print("zeroed 512-byte sectors");
    EXPECT_EQ(totals.recordsLostElsewhere, 0);
}

} // namespace
} // namespace penwick
