// Opens arbitrary bytes as a store's data file. Either the open fails with one of the errors a
// malformed frame is allowed to raise, or it succeeds and then:
// - the stretches it reports as damaged are set aside, byte for byte, in the one side file;
// - outside them the bytes are whole frames whose length and checksum hold, and the store holds
//   exactly what those frames say, applied in order;
// - no frame that reads correctly starts inside a damaged stretch, so every such frame after
//   the damage is kept;
// - the data file holds the live frames (a frame cut short at the end is simply cut off), every
//   value reads back, and the store reopens unchanged and undamaged.
// Anything else aborts as a finding.

#include "core/storage/damaged_bytes_file.h"
#include "core/storage/frame_format.h"
#include "core/storage/store.h"
#include "core/storage/store_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <vector>

namespace {

using penwick::DamagedSpan;
using penwick::SalvageReport;
using penwick::Store;
using penwick::StoreError;
using penwick::StoreKey;

// What replay may say about an intact frame it cannot decode.
constexpr const char* kMalformedFrameErrors[] = {
    "Unsupported key type. Frame might be corrupted.",
    "Not enough bytes available.",
    "Malformed UTF-8",
    "unknown type",
    "Malformed big integer",
    "nested more than",
};

const QString kStoreName = QStringLiteral("fuzz");

const QString& directory()
{
    static QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create a temporary directory\n");
        std::abort();
    }
    static const QString path = dir.path();
    return path;
}

QString dataPath() { return directory() + QLatin1Char('/') + kStoreName + QLatin1String(Store::kDataExtension); }

[[noreturn]] void finding(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "\n*** store_open_fuzzer finding: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

void removeEverything()
{
    QDir dir(directory());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        finding("cannot read back a file the store left", path);
    return f.readAll();
}

bool isMalformedFrameError(const QString& message)
{
    for (const char* expected : kMalformedFrameErrors) {
        if (message.contains(QLatin1String(expected)))
            return true;
    }
    return false;
}

std::shared_ptr<Store> openOrFinding(const char* when)
{
    try {
        return Store::open(kStoreName, directory());
    } catch (const std::exception& e) {
        finding(when, QString::fromUtf8(e.what()));
    }
}

void checkEveryValueReads(const Store& store)
{
    for (const penwick::StoreKey& key : store.keys()) {
        try {
            store.get(key);
        } catch (const std::exception& e) {
            finding("get() of a key the replay accepted threw", key.toDisplayString() + QLatin1String(": ")
                                                                     + QString::fromUtf8(e.what()));
        }
    }
}

QStringList sideFiles()
{
    return QDir(directory()).entryList({kStoreName + QLatin1String(".store.damaged-*")}, QDir::Files);
}

// Whether a frame reads correctly at at: its length fits the input, its checksum holds and its
// key and value decode.
bool frameReadsAt(const QByteArray& input, qsizetype at)
{
    if (input.size() - at < qsizetype(penwick::frameformat::kMinFrameLength))
        return false;
    const char* frame = input.constData() + at;
    const std::uint32_t length = penwick::frameformat::readUint32(frame);
    if (length < penwick::frameformat::kMinFrameLength || qint64(length) > input.size() - at)
        return false;
    if (static_cast<unsigned char>(frame[4]) > 1)  // no key type but 0 and 1 decodes
        return false;
    if (penwick::frameformat::readUint32(frame + length - 4) != penwick::frameformat::crc32(frame, length - 4))
        return false;
    try {
        penwick::frameformat::parseFrame(frame, length);
    } catch (const StoreError&) {
        return false;
    }
    return true;
}

// The damaged spans are in order, apart, inside the input, and kept byte for byte in the one
// side file; without damage there is no side file.
void checkDamageKept(const QByteArray& input, const std::optional<SalvageReport>& report)
{
    const QStringList files = sideFiles();
    if (!report) {
        if (!files.isEmpty())
            finding("an intact file left a damaged-bytes file beside it");
        return;
    }
    if (!report->problem.isEmpty())
        finding("the salvage met a problem", report->problem);
    qint64 end = 0;
    for (const DamagedSpan& span : report->damagedSpans) {
        if (span.length <= 0 || span.offset < end || span.offset + span.length > input.size())
            finding("damaged spans out of order, overlapping or outside the file",
                    QStringLiteral("span at %1, %2 bytes").arg(span.offset).arg(span.length));
        end = span.offset + span.length;
    }
    if (report->damagedSpans.empty())
        finding("a salvage report without damaged spans");
    if (files.size() != 1)
        finding("the damaged bytes were not set aside in exactly one file", files.join(QLatin1String(", ")));
    const QString path = directory() + QLatin1Char('/') + files.first();
    if (report->damagedBytesPath != path)
        finding("the report names another damaged-bytes file", report->damagedBytesPath);
    std::vector<penwick::damagedbytes::KeptSpan> kept;
    try {
        kept = penwick::damagedbytes::read(path);
    } catch (const StoreError& e) {
        finding("the damaged-bytes file does not read back", e.message());
    }
    if (kept.size() != report->damagedSpans.size())
        finding("the damaged-bytes file holds another number of spans");
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const DamagedSpan& span = report->damagedSpans[i];
        if (kept[i].offset != span.offset || kept[i].bytes != input.mid(span.offset, span.length))
            finding("a span in the damaged-bytes file differs from the bytes at its offset",
                    QStringLiteral("span at %1").arg(span.offset));
    }
}

// No frame that reads correctly starts inside a damaged span: replay must have gone on at the
// first one after the damage.
void checkNothingReadableSetAside(const QByteArray& input, const std::optional<SalvageReport>& report)
{
    if (!report)
        return;
    for (const DamagedSpan& span : report->damagedSpans) {
        for (qint64 at = span.offset; at < span.offset + span.length; ++at) {
            if (frameReadsAt(input, at))
                finding("a frame that reads correctly was set aside as damaged",
                        QStringLiteral("frame at byte %1, in the span at %2 of %3 bytes")
                            .arg(at)
                            .arg(span.offset)
                            .arg(span.length));
        }
    }
}

struct Frame {
    qint64 offset = 0;
    qint64 length = 0;
    bool isDeletion = false;
};

// Walks the input outside the damaged spans: there it must be whole frames whose length and
// checksum hold. Returns, for each key, its last such frame.
std::map<StoreKey, Frame> framesOutsideTheDamage(const QByteArray& input, const std::optional<SalvageReport>& report)
{
    std::vector<DamagedSpan> spans;
    if (report)
        spans = report->damagedSpans;
    std::map<StoreKey, Frame> last;
    std::size_t nextSpan = 0;
    for (qint64 at = 0; at < input.size();) {
        if (nextSpan < spans.size() && spans[nextSpan].offset == at) {
            at += spans[nextSpan++].length;
            continue;
        }
        const qint64 end = nextSpan < spans.size() ? spans[nextSpan].offset : input.size();
        const char* frame = input.constData() + at;
        const std::uint32_t length = end - at >= 4 ? penwick::frameformat::readUint32(frame) : 0;
        if (length < penwick::frameformat::kMinFrameLength || qint64(length) > end - at
            || penwick::frameformat::readUint32(frame + length - 4) != penwick::frameformat::crc32(frame, length - 4))
            finding("bytes outside the damaged spans are not a whole frame", QStringLiteral("at byte %1").arg(at));
        // Open succeeded, so every frame that checks out decodes.
        const penwick::frameformat::FrameContents contents = penwick::frameformat::parseFrame(frame, length);
        last[contents.key] = Frame{at, length, contents.isDeletion};
        at += length;
    }
    return last;
}

// The store holds exactly the keys whose last readable frame puts a value, and the data file
// holds those frames: unchanged without damage, cut before a frame cut short at the end, or
// rewritten with the live frames in their order.
void checkFramesKept(const QByteArray& input, const std::optional<SalvageReport>& report, const Store& store)
{
    const std::map<StoreKey, Frame> last = framesOutsideTheDamage(input, report);
    std::vector<Frame> live;
    for (const auto& [key, frame] : last) {
        if (frame.isDeletion) {
            if (store.contains(key))
                finding("a key deleted by a readable frame is in the store", key.toDisplayString());
        } else {
            if (!store.contains(key))
                finding("a frame that reads correctly was not kept", key.toDisplayString());
            live.push_back(frame);
        }
    }
    if (store.length() != qsizetype(live.size()))
        finding("the store holds keys no readable frame put there");

    QByteArray expected;
    if (!report) {
        expected = input;
    } else if (report->damagedSpans.size() == 1 && report->endsInCutFrame) {
        expected = input.left(report->damagedSpans.front().offset);
    } else {
        std::sort(live.begin(), live.end(), [](const Frame& a, const Frame& b) { return a.offset < b.offset; });
        for (const Frame& frame : live)
            expected += input.mid(frame.offset, frame.length);
    }
    if (readFile(dataPath()) != expected)
        finding("the data file after open does not hold the frames it should");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The engine warns about every damaged file it opens; the fuzzer makes thousands a second.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    directory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    removeEverything();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(dataPath());
        if (!f.open(QIODevice::WriteOnly) || f.write(input) != input.size())
            finding("cannot write the input as a data file", dataPath());
    }

    std::shared_ptr<Store> store;
    try {
        store = Store::open(kStoreName, directory());
    } catch (const StoreError& e) {
        if (!isMalformedFrameError(e.message()))
            finding("open failed with an unexpected error", e.message());
        return 0;
    } catch (const std::exception& e) {
        finding("open threw something other than a StoreError", QString::fromUtf8(e.what()));
    }

    const std::optional<SalvageReport> report = store->salvageReport();
    checkDamageKept(input, report);
    checkNothingReadableSetAside(input, report);
    checkFramesKept(input, report, *store);
    checkEveryValueReads(*store);
    const QByteArray kept = readFile(dataPath());

    const QList<penwick::StoreKey> keys = store->keys();
    store.reset();
    store = openOrFinding("reopening a store that opened once failed");
    if (store->keys() != keys)
        finding("reopening yields other keys");
    if (store->salvageReport())
        finding("the store reopened with damage");
    if (readFile(dataPath()) != kept)
        finding("reopening changed the data file");
    store.reset();
    return 0;
}
