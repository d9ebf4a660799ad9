#include "core/storage/log_replay.h"

#include "core/storage/frame_format.h"
#include "core/storage/store_error.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace penwick {

namespace {

// A window onto the file that slides forward, so memory holds at most one chunk of the file
// (or one frame, when a frame is larger than a chunk) besides the live values.
class FileWindow {
public:
    FileWindow(const StoreFile& file, qint64 fileLength) : file_(file), fileLength_(fileLength) {}

    // Makes [offset, offset + n) available and returns a pointer to it, or nullptr when the
    // file ends first.
    const char* bytes(qint64 offset, std::size_t n)
    {
        if (offset >= start_ && offset + qint64(n) <= start_ + qint64(filled_))
            return buffer_.get() + (offset - start_);
        const std::size_t keep = (offset >= start_ && offset < start_ + qint64(filled_))
            ? filled_ - std::size_t(offset - start_)
            : 0;
        const std::size_t wanted = std::max(n, std::size_t(std::min<qint64>(kChunk, fileLength_ - offset)));
        if (capacity_ < wanted) {
            // Grown without zero-filling: every byte used is read from the file first.
            std::unique_ptr<char[]> grown(new char[wanted]);
            if (keep > 0)
                std::memcpy(grown.get(), buffer_.get() + (offset - start_), keep);
            buffer_ = std::move(grown);
            capacity_ = wanted;
        } else if (keep > 0) {
            std::memmove(buffer_.get(), buffer_.get() + (offset - start_), keep);
        }
        start_ = offset;
        filled_ = keep + file_.readAt(offset + qint64(keep), buffer_.get() + keep, wanted - keep);
        return filled_ < n ? nullptr : buffer_.get();
    }

private:
    static constexpr qint64 kChunk = 1 << 20;
    const StoreFile& file_;
    qint64 fileLength_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    qint64 start_ = 0;
    std::size_t filled_ = 0;
};

} // namespace

ReplayResult replayDataFile(const StoreFile& file)
{
    ReplayResult result;
    result.fileLength = file.size();
    FileWindow window(file, result.fileLength);
    qint64 offset = 0;
    while (result.fileLength - offset >= 4) {
        const char* head = window.bytes(offset, 4);
        if (!head)
            break;
        const std::uint32_t length = frameformat::readUint32(head);
        if (length < frameformat::kMinFrameLength || qint64(length) > result.fileLength - offset)
            break;
        const char* frame = window.bytes(offset, length);
        if (!frame)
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
            StoredEntry entry{QByteArray(contents.value, qsizetype(contents.valueSize)), offset, length};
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
