/*
 * Wraps raw POSIX descriptors for the store: each StoreFile owns one descriptor from construction
 * until close() or destruction, and a move hands it over by leaving the source at -1 so only one
 * object ever closes it. Every failing call throws StoreError through fail(), whose message joins
 * the action, the path and the system's text for errno. Most calls retry when a signal interrupts
 * them. The fileops functions work on paths rather than on open handles.
 */
#include "core/storage/store_file.h"

#include "core/storage/store_error.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <system_error>
#include <thread>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace penwick {

namespace {

QString reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

[[noreturn]] void fail(const QString& what, const QString& path, int error)
{
    throw StoreError(QStringLiteral("Could not %1 \"%2\": %3.").arg(what, path, reason(error)));
}

} // namespace

StoreFile::StoreFile(const QString& path, Mode mode) : path_(path)
{
    // O_CLOEXEC keeps the descriptor out of any program this process starts with exec.
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::ReadOnly: flags |= O_RDONLY; break;
    case Mode::ReadWrite: flags |= O_RDWR; break;
    case Mode::ReadWriteCreate: flags |= O_RDWR | O_CREAT; break;
    case Mode::ReadWriteCreateTruncate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    }
    const QByteArray native = QFile::encodeName(path);
    do {
        // Mode 0600 (owner read and write only) applies only when O_CREAT actually creates the
        // file.
        fd_ = ::open(native.constData(), flags, 0600);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        fail(QStringLiteral("open"), path, errno);
}

StoreFile::~StoreFile() { close(); }

StoreFile::StoreFile(StoreFile&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_))
{
    other.fd_ = -1;
}

StoreFile& StoreFile::operator=(StoreFile&& other) noexcept
{
    // Without this check, a self-move would close the descriptor it is about to keep.
    if (this != &other) {
        close();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

void StoreFile::close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        // Resetting to -1 makes a second close(), or the destructor after an explicit close(), do
        // nothing.
        fd_ = -1;
    }
}

qint64 StoreFile::size() const
{
    struct stat st {};
    // Asks the open descriptor rather than the path, so the size is that of the file this handle
    // holds, even after a rename.
    if (::fstat(fd_, &st) != 0)
        fail(QStringLiteral("read the size of"), path_, errno);
    return qint64(st.st_size);
}

std::size_t StoreFile::readAt(qint64 offset, char* buffer, std::size_t n) const
{
    std::size_t done = 0;
    while (done < n) {
        // pread leaves the descriptor's own offset alone, and each pass asks only for what is
        // missing: reading 100 bytes at 40 when the first call returns 60 goes on with 40 bytes at
        // offset 100.
        const ssize_t got = ::pread(fd_, buffer + done, n - done, off_t(offset + qint64(done)));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail(QStringLiteral("read"), path_, errno);
        }
        // Zero means end of file, so the shorter count is returned instead of looping forever.
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    return done;
}

void StoreFile::writeAt(qint64 offset, const char* data, std::size_t n)
{
    std::size_t done = 0;
    while (done < n) {
        const ssize_t put = ::pwrite(fd_, data + done, n - done, off_t(offset + qint64(done)));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            fail(QStringLiteral("write to"), path_, errno);
        }
        done += std::size_t(put);
    }
}

void StoreFile::truncate(qint64 length)
{
    int rc;
    do {
        rc = ::ftruncate(fd_, off_t(length));
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
        fail(QStringLiteral("truncate"), path_, errno);
}

void StoreFile::syncData()
{
    if (::fdatasync(fd_) != 0)
        fail(QStringLiteral("flush"), path_, errno);
}

bool StoreFile::tryLock()
{
    int rc;
    do {
        // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting; flock locks
        // belong to the open file, so a second open of the same file in this process conflicts
        // too.
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0)
        return true;
    // Only a lock held elsewhere gives false; any other error throws.
    if (errno == EWOULDBLOCK)
        return false;
    fail(QStringLiteral("lock"), path_, errno);
}

bool StoreFile::stillAtPath() const
{
    struct stat mine {};
    struct stat named {};
    if (::fstat(fd_, &mine) != 0)
        return false;
    if (::stat(QFile::encodeName(path_).constData(), &named) != 0)
        return false;
    // Matching device and inode mean the path still names this file; a deletion makes stat fail
    // and a replacement gives another inode, both yielding false.
    return mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

void closeInBackground(StoreFile&& file)
{
    try {
        // The handle lives inside the lambda, so the new thread closes it; detach lets the caller
        // go on at once.
        std::thread([closing = std::move(file)]() mutable { closing.close(); }).detach();
    } catch (...) {
        // No thread to be had: the handle closed here, with the task that was to close it.
    }
}

namespace fileops {

bool exists(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

void removeFile(const QString& path)
{
    // ENOENT is let through, so deleting a file that is already gone succeeds.
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        fail(QStringLiteral("delete"), path, errno);
}

void renameFile(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        fail(QStringLiteral("rename"), from, errno);
}

void makeDirectories(const QString& path)
{
    // Create each missing level in turn, so a failure names the level and the reason.
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // For "/a/b" the parts are "a" and "b", so "/a" is made first, then "/a/b"; the absolute path
    // guarantees the leading slash.
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
    for (const QString& part : parts) {
        current += QLatin1Char('/') + part;
        const QByteArray native = QFile::encodeName(current);
        // EEXIST counts as success only when the existing entry is a directory; a plain file of
        // that name throws, naming the level.
        if (::mkdir(native.constData(), 0700) == 0 || errno == EEXIST) {
            struct stat st {};
            if (::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode))
                continue;
            throw StoreError(QStringLiteral("Could not create the directory \"%1\": \"%2\" is not a directory.")
                                 .arg(path, current));
        }
        throw StoreError(QStringLiteral("Could not create the directory \"%1\": %2.").arg(path, reason(errno)));
    }
}

} // namespace fileops

} // namespace penwick
