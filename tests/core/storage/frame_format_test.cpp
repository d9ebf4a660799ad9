/*
 * Checks the storage frame encoder and parser: exact bytes for a value frame and for a deletion
 * frame, parsing each kind back to its key and its deletion flag, and a 255-byte limit on a key's
 * UTF-8 length. A key over the limit throws StoreError and leaves the buffer as it was.
 */
#include "core/storage/frame_format.h"
#include "core/storage/store_error.h"

#include <gtest/gtest.h>

namespace penwick {
namespace {

// Copies the buffer into a QByteArray so that toHex can print it for comparison.
QByteArray bytesOf(const ByteBuffer& b) { return QByteArray(b.data(), qsizetype(b.size())); }

TEST(FrameFormat, PutAndDeleteFramesAreByteExact)
{
    ByteBuffer put;
    const auto frame = frameformat::appendValueFrame(put, StoreKey("ab"), Value("xy"));
    EXPECT_EQ(frame.length, 19u);
    // The whole encoding is compared byte for byte, so any change to the frame layout or its
    // trailing bytes fails here.
    EXPECT_EQ(bytesOf(put).toHex(' '), "13 00 00 00 01 02 61 62 04 02 00 00 00 78 79 73 74 d9 e9");

    ByteBuffer del;
    EXPECT_EQ(frameformat::appendDeletionFrame(del, StoreKey("ab")).length, 12u);
    EXPECT_EQ(bytesOf(del).toHex(' '), "0c 00 00 00 01 02 61 62 bf 23 ef 56");
}

TEST(FrameFormat, ParsesWhatItWrites)
{
    ByteBuffer out;
    frameformat::appendValueFrame(out, StoreKey("ключ"), Value(QStringList{"a"}));
    const auto contents = frameformat::parseFrame(out.data(), std::uint32_t(out.size()));
    EXPECT_EQ(contents.key, StoreKey("ключ"));
    EXPECT_FALSE(contents.isDeletion);
    // The value size is the frame length less fixed parts of 4, 2, 8 and 4 bytes; the 8 is the
    // key, four Cyrillic letters at two UTF-8 bytes each.
    EXPECT_EQ(contents.valueSize, out.size() - 4 - 2 - 8 - 4);

    ByteBuffer del;
    frameformat::appendDeletionFrame(del, StoreKey(7u));
    const auto deletion = frameformat::parseFrame(del.data(), std::uint32_t(del.size()));
    EXPECT_TRUE(deletion.isDeletion);
    EXPECT_EQ(deletion.key, StoreKey(7u));
}

TEST(FrameFormat, KeysAreLimitedTo255Utf8Bytes)
{
    ByteBuffer out;
    // 255 ASCII characters make 255 bytes, the longest key accepted.
    EXPECT_NO_THROW(frameformat::appendValueFrame(out, StoreKey(QString(255, QLatin1Char('k'))), Value(1)));
    // 128 two-byte characters: 128 code units but 256 bytes.
    const StoreKey tooLong(QString(128, QChar(0x00e9)));
    const std::size_t before = out.size();
    try {
        frameformat::appendValueFrame(out, tooLong, Value(1));
        ADD_FAILURE() << "a 256-byte key was accepted";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().contains("256 bytes")) << e.message().toStdString();
    }
    // A rejected key appends nothing to the buffer.
    EXPECT_EQ(out.size(), before);
}

} // namespace
} // namespace penwick
