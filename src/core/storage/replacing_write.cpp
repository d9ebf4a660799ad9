/*
 * Replaces a file's whole content so that its name never points at partial data.
 * writeFileReplacing creates a hidden temporary beside the target, fills it with writeAll and
 * flushes it with fdatasync. It then renames the temporary over the target and flushes the folder
 * with syncFolder. Each failing step goes through fail, which throws StoreError with the operating
 * system's reason; the temporary is unlinked before the error leaves.
 */
#include "core/storage/replacing_write.h"

#include "core/storage/store_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace penwick {

namespace {

[[noreturn]] void fail(const QString& what, const QString& path, int error)
{
    throw StoreError(QStringLiteral("Could not %1 \"%2\": %3").arg(what, path, QString::fromLocal8Bit(std::strerror(error))));
}

void writeAll(int fd, const QByteArray& bytes, const QString& path)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop advances by n until nothing is left;
        // an interrupted call is simply retried.
        const ssize_t n = ::write(fd, data, std::size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(QStringLiteral("write"), path, errno);
        }
        data += n;
        left -= n;
    }
}

void syncFolder(const QString& folder)
{
    // A folder is opened read-only only so fsync can make the rename itself durable; failing here
    // is ignored because the new content is already under its name.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;  // the file is in place; only the flush of its name is lost
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void writeFileReplacing(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    // For "dir/notes" the template is "dir/.notes.XXXXXX"; mkostemp rewrites the six X characters
    // inside this buffer, so the real name is read from it only after the call.
    QByteArray temporary = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
    // mkstemp creates the file with mode 0600.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    const QString temporaryPath = QFile::decodeName(temporary);
    if (fd < 0)
        fail(QStringLiteral("create a file in"), folder, errno);
    // Cleared just before close, so a failing close is not followed by a second close of the same
    // descriptor in the catch.
    bool open = true;
    try {
        writeAll(fd, bytes, temporaryPath);
        if (::fdatasync(fd) != 0)
            fail(QStringLiteral("flush"), temporaryPath, errno);
        open = false;
        if (::close(fd) != 0)
            fail(QStringLiteral("close"), temporaryPath, errno);
    } catch (...) {
        if (open)
            ::close(fd);
        ::unlink(temporary.constData());
        throw;
    }
    if (::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        // errno is saved first because unlink may overwrite it.
        const int error = errno;
        ::unlink(temporary.constData());
        fail(QStringLiteral("rename a new file to"), path, error);
    }
    syncFolder(folder);
}

} // namespace penwick
