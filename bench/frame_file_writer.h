#pragma once
// Writes a store's data file frame by frame, without a Store: the way to lay out files a Store
// would never leave behind by itself, such as one with half of its frames superseded.

#include "core/storage/byte_buffer.h"
#include "core/storage/store_file.h"
#include "core/storage/store_key.h"
#include "core/storage/value.h"

#include <QString>

#include <cstdint>

namespace penwick::bench {

class FrameFileWriter {
public:
    explicit FrameFileWriter(const QString& path);  // creates or empties the file

    // Appends one value frame and returns its length.
    std::uint32_t append(const StoreKey& key, const Value& value);
    // Writes what is buffered and syncs the file.
    void finish();
    qint64 size() const { return written_ + qint64(buffer_.size()); }

private:
    void flush();

    StoreFile file_;
    ByteBuffer buffer_;
    qint64 written_ = 0;
};

} // namespace penwick::bench
