/*
 * Encodes frames into an in-memory buffer and writes the buffer to the file whenever it reaches 4
 * MiB, at the offset written so far. finish writes whatever remains and syncs the data.
 */
#include "bench/frame_file_writer.h"

#include "core/storage/frame_format.h"

namespace penwick::bench {

namespace {
constexpr std::size_t kFlushAt = 4 << 20;
}

FrameFileWriter::FrameFileWriter(const QString& path)
    : file_(path, StoreFile::Mode::ReadWriteCreateTruncate)
{
}

std::uint32_t FrameFileWriter::append(const StoreKey& key, const Value& value)
{
    const auto frame = frameformat::appendValueFrame(buffer_, key, value);
    if (buffer_.size() >= kFlushAt)
        flush();
    return frame.length;
}

void FrameFileWriter::flush()
{
    file_.writeAt(written_, buffer_.data(), buffer_.size());
    written_ += qint64(buffer_.size());
    buffer_.clear();
}

void FrameFileWriter::finish()
{
    flush();
    file_.syncData();
}

} // namespace penwick::bench
