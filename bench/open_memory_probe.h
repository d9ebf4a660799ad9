#pragma once
// Measures the memory a Store takes to open, in a fresh process: the benchmark program runs
// itself with a hidden flag, the child opens the store and reports its resident sizes from
// /proc/self/status, and nothing else the parent holds can inflate the figures.

#include <QString>

namespace penwick::bench {

inline constexpr const char* kOpenMemoryProbeFlag = "--open-memory-probe";

struct OpenMemory {
    qint64 residentBeforeOpen = 0;  // bytes, VmRSS just before Store::open
    qint64 peakAfterOpen = 0;       // bytes, VmHWM once the store is open
    qint64 keys = 0;
};

// The child's side: opens the store named name in directory and prints what it measured.
// Returns the process exit code.
int runOpenMemoryProbe(const QString& directory, const QString& name);

// The parent's side: runs the child and reads its report. Throws std::runtime_error when the
// child fails.
OpenMemory measureOpenMemory(const QString& directory, const QString& name);

} // namespace penwick::bench
