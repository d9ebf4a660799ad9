#pragma once
// The plain file operations the engine is measured against: reading a file once while
// checksumming it, and copying a file through a small buffer.

#include <QString>

#include <cstdint>

namespace penwick::bench {

// Reads the whole file through a 1 MiB buffer (the size of the engine's replay window) and
// returns its zlib CRC-32.
std::uint32_t readWithChecksum(const QString& path);

// Copies from to to through a 64 KiB buffer; with sync, fdatasync()s the copy before closing.
void copyFile(const QString& from, const QString& to, bool sync);

// Writes out every dirty page on the machine, so one measurement does not pay for the last.
void flushDirtyPages();

} // namespace penwick::bench
