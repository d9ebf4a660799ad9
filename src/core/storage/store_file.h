#pragma once
// Thin RAII wrappers over the POSIX file calls a store needs: positioned reads and writes,
// truncation, an exclusive non-blocking lock, and the directory operations. Every failure
// throws StoreError naming the path and the operating system's reason.

#include <QString>

#include <cstddef>

namespace penwick {

class StoreFile {
public:
    enum class Mode { ReadOnly, ReadWrite, ReadWriteCreate, ReadWriteCreateTruncate };

    StoreFile() = default;
    StoreFile(const QString& path, Mode mode);
    ~StoreFile();
    StoreFile(StoreFile&& other) noexcept;
    StoreFile& operator=(StoreFile&& other) noexcept;
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    const QString& path() const { return path_; }
    // Records that the file this handle has open was renamed to newPath.
    void setPath(const QString& newPath) { path_ = newPath; }

    qint64 size() const;
    // Reads up to n bytes at offset; returns the count read, fewer only at the end of the file.
    std::size_t readAt(qint64 offset, char* buffer, std::size_t n) const;
    // Writes all n bytes at offset, retrying short writes.
    void writeAt(qint64 offset, const char* data, std::size_t n);
    void truncate(qint64 length);
    void syncData();
    // Takes an exclusive lock without waiting; false when another open file holds it.
    bool tryLock();
    // True while the path still names the file this handle has open.
    bool stillAtPath() const;
    void close();

private:
    int fd_ = -1;
    QString path_;
};

// Closes file on a short-lived thread of its own. Closing the last handle on a file that has
// been replaced frees its cached pages, which takes tens of milliseconds for a large file.
void closeInBackground(StoreFile&& file);

namespace fileops {
bool exists(const QString& path);
void removeFile(const QString& path);  // an absent file is not an error
void renameFile(const QString& from, const QString& to);
void makeDirectories(const QString& path);
} // namespace fileops

} // namespace penwick
