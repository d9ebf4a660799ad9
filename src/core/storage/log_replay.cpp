#include "core/storage/log_replay.h"

#include "core/storage/frame_format.h"
#include "core/storage/store_error.h"


namespace penwick {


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

    qint64 offset = 0;
    while (result.fileLength - offset >= 4) {
        const char* frame = image + offset;
        const std::uint32_t length = frameformat::readUint32(frame);
        if (length < frameformat::kMinFrameLength || qint64(length) > result.fileLength - offset)
            break;
        if (frameformat::readUint32(frame + length - 4) != frameformat::crc32(frame, length - 4))
            break;

        frameformat::FrameContents contents;
        try {
            contents = frameformat::parseFrame(frame, length);
        } catch (const StoreError& e) {
            throw StoreError(QStringLiteral("%1 (frame at byte %2 of \"%3\")")
                                 .arg(e.message())
                                 .arg(offset)
                                 .arg(file.path()));
        }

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
    result.validLength = offset;
    return result;
}

} // namespace penwick
