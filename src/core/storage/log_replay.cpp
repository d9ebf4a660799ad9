#include "core/storage/log_replay.h"

#include "core/storage/frame_format.h"
#include "core/storage/store_error.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace penwick {

namespace {

// A window onto the file that slides forward, so memory holds at most one chunk of the file
// (or one frame, when a frame is larger than a chunk) besides the live values.
class FileWindow {
public:
    explicit FileWindow(const StoreFile& file) : file_(file), buffer_(kChunk) {}

    // Makes [offset, offset + n) available and returns a pointer to it, or nullptr when the
    // file ends first.
    const char* bytes(qint64 offset, std::size_t n)
    {
        if (offset >= start_ && offset + qint64(n) <= start_ + qint64(filled_))
            return buffer_.data() + (offset - start_);
        const std::size_t keep = (offset >= start_ && offset < start_ + qint64(filled_))
            ? filled_ - std::size_t(offset - start_)
            : 0;
        if (keep > 0)
            std::memmove(buffer_.data(), buffer_.data() + (offset - start_), keep);
        if (buffer_.size() < n)
            buffer_.resize(n);
        start_ = offset;
        filled_ = keep;
        const std::size_t want = std::max(n, kChunk) - keep;
        if (buffer_.size() < keep + want)
            buffer_.resize(keep + want);
        filled_ += file_.readAt(offset + qint64(keep), buffer_.data() + keep, want);
        if (filled_ < n)
            return nullptr;
        return buffer_.data();
    }

private:
    static constexpr std::size_t kChunk = 1 << 20;
    const StoreFile& file_;
    std::vector<char> buffer_;
    qint64 start_ = 0;
    std::size_t filled_ = 0;
};

} // namespace

ReplayResult replayDataFile(const StoreFile& file)
{
    ReplayResult result;
    result.fileLength = file.size();
    FileWindow window(file);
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
            if (result.entries.erase(contents.key) > 0)
                ++result.supersededFrames;
        } else {
            StoredEntry entry{QByteArray(contents.value, qsizetype(contents.valueSize)), offset, length};
            auto [it, inserted] = result.entries.try_emplace(std::move(contents.key), std::move(entry));
            if (!inserted) {
                it->second = std::move(entry);
                ++result.supersededFrames;
            }
        }
        ++result.frameCount;
        offset += length;
    }
    result.validLength = offset;
    return result;
}

} // namespace penwick
