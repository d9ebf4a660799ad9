#include "core/storage/log_replay.h"

#include "core/storage/frame_format.h"
#include "core/storage/store_error.h"
#include "core/storage/value_format.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace penwick {

namespace {

using KeySet = std::unordered_set<StoreKey, StoreKeyHash>;

// Whether a frame's length field and checksum hold: the first test every frame passes.
bool frameChecksOut(const char* image, qint64 at, qint64 fileLength)
{
    if (fileLength - at < 4)
        return false;
    const std::uint32_t length = frameformat::readUint32(image + at);
    if (length < frameformat::kMinFrameLength || qint64(length) > fileLength - at)
        return false;
    return frameformat::readUint32(image + at + length - 4) == frameformat::crc32(image + at, length - 4);
}

// Whether a whole frame reads correctly at at: a plausible length, a matching checksum, and a
// key and value that decode. Cheap tests on the key's first bytes come before the checksum, so
// stepping through damaged bytes one position at a time stays fast.
bool frameReadsAt(const char* image, qint64 at, qint64 fileLength)
{
    if (fileLength - at < frameformat::kMinFrameLength)
        return false;
    const std::uint32_t length = frameformat::readUint32(image + at);
    if (length < frameformat::kMinFrameLength || qint64(length) > fileLength - at)
        return false;
    const auto keyType = static_cast<unsigned char>(image[at + 4]);
    if (keyType > 1)
        return false;
    if (!frameChecksOut(image, at, fileLength))
        return false;
    try {
        frameformat::parseFrame(image + at, length);
    } catch (const StoreError&) {
        return false;
    }
    return true;
}

bool isValueType(unsigned char type) { return type <= 12 || (type >= 16 && type <= 18); }

// The key a damaged frame at at was written for, when its first bytes still say: a key that
// decodes and is followed by a known value type byte, or by the checksum for a deletion.
// end is where the frame must end: its own length when that fits, else the end of the span.
std::optional<StoreKey> keyOfDamagedFrame(const char* image, qint64 at, qint64 end)
{
    const qint64 body = end - at - 8;  // between the length field and the checksum
    if (body < 2)
        return std::nullopt;
    try {
        std::size_t keySize = 0;
        StoreKey key = valueformat::decodeKey(image + at + 4, std::size_t(body), &keySize);
        if (qint64(keySize) < body && !isValueType(static_cast<unsigned char>(image[at + 4 + qint64(keySize)])))
            return std::nullopt;
        return key;
    } catch (const StoreError&) {
        return std::nullopt;
    }
}

// Walks the frames of a damaged span [from, to) as far as their length fields chain, noting
// the key of each frame that still shows one. A frame whose length field does not fit is taken
// to fill the rest of the span. Returns false when some of the span shows no key.
bool traceDamagedFrames(const char* image, qint64 from, qint64 to, KeySet& keys)
{
    for (qint64 at = from; at < to;) {
        if (to - at < 4)
            return false;
        const std::uint32_t length = frameformat::readUint32(image + at);
        if (length < frameformat::kMinFrameLength)
            return false;
        const bool fits = qint64(length) <= to - at;
        const std::optional<StoreKey> key = keyOfDamagedFrame(image, at, fits ? at + length : to);
        if (!key)
            return false;
        keys.insert(*key);
        if (!fits)
            return true;
        at += length;
    }
    return true;
}

// Steps over the unreadable bytes that start at from, records them as a damaged span and
// returns where the next frame that reads correctly starts (the file length when none does).
[[gnu::noinline]] qint64 stepOverDamage(const char* image, qint64 from, ReplayResult& result, KeySet& lost)
{
    qint64 next = from + 1;
    while (next < result.fileLength && !frameReadsAt(image, next, result.fileLength))
        ++next;
    next = std::min(next, result.fileLength);
    result.damagedSpans.push_back({from, next - from});

    if (next == result.fileLength) {
        const qint64 left = result.fileLength - from;
        const bool cut = left < 4 || qint64(frameformat::readUint32(image + from)) > left;
        if (cut) {
            result.endsInCutFrame = true;
            return next;
        }
    }
    if (!traceDamagedFrames(image, from, next, lost))
        result.lossFullyTraced = false;
    return next;
}

} // namespace

qint64 ReplayResult::damagedBytes() const
{
    qint64 bytes = 0;
    for (const DamagedSpan& span : damagedSpans)
        bytes += span.length;
    return bytes;
}

ReplayResult replayDataFile(const StoreFile& file)
{
    ReplayResult result;
    result.arena = std::make_unique<ValueArena>();
    const qint64 sizeOnOpen = file.size();
    char* image = result.arena->allocateBlock(std::size_t(sizeOnOpen));
    // A file that shrinks while it is read ends where the reading ended.
    result.fileLength = qint64(file.readAt(0, image, std::size_t(sizeOnOpen)));
    // A first walk along the length fields tells how many keys to make room for, so the
    // index never rehashes while it fills.
    std::size_t frames = 0;
    for (qint64 at = 0; result.fileLength - at >= 4;) {
        const std::uint32_t length = frameformat::readUint32(image + at);
        if (length < frameformat::kMinFrameLength || qint64(length) > result.fileLength - at)
            break;
        ++frames;
        at += length;
    }
    result.entries.reserve(frames);

    // Keys a damaged frame was for, until a later frame that reads brings them up to date.
    KeySet lost;
    qint64 offset = 0;
    while (offset < result.fileLength) {
        if (!frameChecksOut(image, offset, result.fileLength)) {
            offset = stepOverDamage(image, offset, result, lost);
            continue;
        }
        const char* frame = image + offset;
        const std::uint32_t length = frameformat::readUint32(frame);

        frameformat::FrameContents contents;
        try {
            contents = frameformat::parseFrame(frame, length);
        } catch (const StoreError& e) {
            throw StoreError(QStringLiteral("%1 (frame at byte %2 of \"%3\")")
                                 .arg(e.message())
                                 .arg(offset)
                                 .arg(file.path()));
        }

        if (!lost.empty())
            lost.erase(contents.key);
        if (contents.isDeletion) {
            if (result.entries.erase(contents.key))
                ++result.supersededFrames;
        } else {
            StoredEntry entry{contents.value, std::uint32_t(contents.valueSize), length, offset};
            if (result.entries.assign(contents.key, std::move(entry)))
                ++result.supersededFrames;
        }
        ++result.frameCount;
        offset += length;
    }
    result.lastChangeLost.assign(lost.begin(), lost.end());
    std::sort(result.lastChangeLost.begin(), result.lastChangeLost.end());
    return result;
}

} // namespace penwick
