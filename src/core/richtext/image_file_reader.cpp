#include "core/richtext/image_file_reader.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace penwick::richtext {
namespace {

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool isSmallRegularFile(const struct stat& info, qint64 maxFileSize)
{
    return S_ISREG(info.st_mode) && info.st_size >= 0 && qint64(info.st_size) <= maxFileSize;
}

// The whole content of the regular file at path, or nothing when it is anything else or larger
// than maxFileSize (also when it grew past that while being read).
std::optional<QByteArray> readSmallRegularFile(const QString& path, qint64 maxFileSize)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::stat(native.constData(), &info) != 0 || !isSmallRegularFile(info, maxFileSize))
        return std::nullopt;
    // Non-blocking, in case the path was swapped for a FIFO since the look above; the open file
    // is checked again, since that is what is read.
    FileDescriptor file(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !isSmallRegularFile(info, maxFileSize))
        return std::nullopt;

    QByteArray bytes;
    bytes.resize(qsizetype(info.st_size) + 1);  // one more, to notice a file that grew
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > maxFileSize)
        return std::nullopt;
    bytes.truncate(filled);
    return bytes;
}

} // namespace

QImage readImageFile(const QString& path, int maxWidth, qint64 maxFileSize)
{
    if (path.isEmpty())
        return {};
    std::optional<QByteArray> bytes = readSmallRegularFile(path, maxFileSize);
    if (!bytes)
        return {};
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.width() > maxWidth)
        reader.setScaledSize(size.scaled(maxWidth, size.height(), Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace penwick::richtext
