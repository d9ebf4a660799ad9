/*
 * Plain POSIX file input and output for baselines. An owning descriptor wrapper throws with the
 * path and the errno text on failure. A read helper retries when interrupted, and a write loop
 * keeps going after short writes. readWithChecksum and copyFile are built from these, while
 * flushDirtyPages calls sync() for the whole system.
 */
#include "bench/file_baselines.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace penwick::bench {

namespace {

class Fd {
public:
    Fd(const QString& path, int flags)
        : fd_(::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0600))
    {
        if (fd_ < 0)
            fail("open", path);
    }
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

    [[noreturn]] static void fail(const char* what, const QString& path)
    {
        throw std::runtime_error(std::string(what) + " " + path.toStdString() + ": " + std::strerror(errno));
    }

private:
    int fd_;
};

std::size_t readSome(int fd, char* buffer, std::size_t n, const QString& path)
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer, n);
        // A return of zero means end of file, which ends the callers' while loops.
        if (got >= 0)
            return std::size_t(got);
        if (errno != EINTR)
            Fd::fail("read", path);
    }
}

void writeAll(int fd, const char* data, std::size_t n, const QString& path)
{
    // write may put fewer bytes than asked, so the loop advances by what was written until n
    // reaches zero.
    while (n > 0) {
        const ssize_t put = ::write(fd, data, n);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            Fd::fail("write", path);
        }
        data += put;
        n -= std::size_t(put);
    }
}

} // namespace

std::uint32_t readWithChecksum(const QString& path)
{
    Fd in(path, O_RDONLY);
    std::vector<char> buffer(1 << 20);
    // crc32 called with a null buffer returns zlib's starting value.
    uLong crc = ::crc32(0L, Z_NULL, 0);
    while (const std::size_t got = readSome(in.get(), buffer.data(), buffer.size(), path))
        crc = ::crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), uInt(got));
    return std::uint32_t(crc);
}

void copyFile(const QString& from, const QString& to, bool sync)
{
    Fd in(from, O_RDONLY);
    Fd out(to, O_WRONLY | O_CREAT | O_TRUNC);
    std::vector<char> buffer(64 * 1024);
    while (const std::size_t got = readSome(in.get(), buffer.data(), buffer.size(), from))
        writeAll(out.get(), buffer.data(), got, to);
    // fdatasync runs before the Fd destructors close either file.
    if (sync && ::fdatasync(out.get()) != 0)
        Fd::fail("fdatasync", to);
}

void flushDirtyPages() { ::sync(); }

} // namespace penwick::bench
