// Reading an embedded image's file: only a regular file within the size cap is read; a FIFO,
// a device, a directory or a larger file gives no image, and a FIFO is never opened.

#include "core/richtext/image_file_reader.h"

#include "support/fifo_reader_watch.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QFileInfo>

namespace penwick::richtext {
namespace {

class ImageFileReaderTest : public ::testing::Test {
protected:
    // A 40 x 20 PNG named name.
    QString png(const QString& name)
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(ImageFileReaderTest, ReadsARegularFileWithinTheCapAndNothingElse)
{
    const QString plain = png(QStringLiteral("plain.png"));
    const qint64 plainSize = QFileInfo(plain).size();
    const QString link = dir.filePath(QStringLiteral("link.png"));
    ASSERT_TRUE(QFile::link(plain, link));

    struct Case {
        const char* name;
        QString path;
        qint64 cap;
        QSize expected;  // empty: no image
        int maxWidth = 2048;
    };
    const Case cases[] = {
        {"a regular file", plain, kMaxImageFileSize, QSize(40, 20)},
        {"a link to a regular file", link, kMaxImageFileSize, QSize(40, 20)},
        {"a wide image, reduced", plain, kMaxImageFileSize, QSize(20, 10), 20},
        {"a file exactly at the cap", plain, plainSize, QSize(40, 20)},
        {"a file one byte over the cap", plain, plainSize - 1, {}},
        {"a missing file", dir.filePath(QStringLiteral("moved.png")), kMaxImageFileSize, {}},
        {"a directory", dir.path(), kMaxImageFileSize, {}},
        {"a device", QStringLiteral("/dev/zero"), kMaxImageFileSize, {}},
        {"no path", QString(), kMaxImageFileSize, {}},
    };
    for (const Case& c : cases) {
        const QImage image = readImageFile(c.path, c.maxWidth, c.cap);
        EXPECT_EQ(image.size(), c.expected.isValid() ? c.expected : QSize(0, 0)) << c.name;
    }
}

TEST_F(ImageFileReaderTest, AFifoIsNeverOpened)
{
    const QString path = dir.filePath(QStringLiteral("pipe.png"));
    FifoReaderWatch watch(path);
    ASSERT_TRUE(watch.made());
    EXPECT_TRUE(readImageFile(path, 2048).isNull());
    watch.stop();
    EXPECT_FALSE(watch.readerSeen());
}

} // namespace
} // namespace penwick::richtext
