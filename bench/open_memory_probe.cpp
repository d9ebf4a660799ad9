/*
 * Measures Store::open's memory in a separate copy of the benchmark program. The parent,
 * measureOpenMemory, finds its executable through /proc/self/exe and spawns it with the probe
 * flag, directory and store name. It then reads the child's stdout through a pipe. The child,
 * runOpenMemoryProbe reached from main, reads VmRSS before the open and VmHWM after it. It prints
 * those two and the key count as three numbers on one line, which the parent parses.
 */
#include "bench/open_memory_probe.h"

#include "core/storage/store.h"
#include "core/storage/store_error.h"

#include <QFile>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

// Passed to posix_spawn so the child inherits the parent's environment.
extern char** environ;

namespace penwick::bench {

namespace {

// A field of /proc/self/status such as "VmHWM:", in bytes.
qint64 statusField(const char* field)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    qint64 kib = -1;
    const std::size_t n = std::strlen(field);
    // Lines look like "VmHWM:    12345 kB"; strtoll skips the spaces after the field name and
    // stops at "kB".
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, field, n) == 0) {
            kib = std::strtoll(line + n, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    // An unopenable file or missing field gives -1; otherwise KiB become bytes, e.g. 12345 gives
    // 12,641,280.
    return kib < 0 ? -1 : kib * 1024;
}

} // namespace

int runOpenMemoryProbe(const QString& directory, const QString& name)
{
    try {
        const qint64 before = statusField("VmRSS:");
        auto store = Store::open(name, directory);
        // VmHWM is the peak RSS so far, so it includes memory used only during the open.
        const qint64 peak = statusField("VmHWM:");
        std::printf("%lld %lld %lld\n", static_cast<long long>(before), static_cast<long long>(peak),
                    static_cast<long long>(store->length()));
        return 0;
    } catch (const StoreError& e) {
        // Only StoreError is caught here; its text goes to the stderr the child inherits.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

OpenMemory measureOpenMemory(const QString& directory, const QString& name)
{
    char self[4096];
    // readlink does not terminate the string, hence one byte less is read and the terminator is
    // written below.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        throw std::runtime_error("cannot find the benchmark program at /proc/self/exe");
    self[n] = '\0';

    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe's write end becomes the child's stdout. Both original descriptors are closed in the
    // child, so only its stdout keeps the pipe open.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);

    const QByteArray dir = QFile::encodeName(directory);
    const QByteArray storeName = name.toUtf8();
    char* argv[] = {self, const_cast<char*>(kOpenMemoryProbeFlag), const_cast<char*>(dir.constData()),
                    const_cast<char*>(storeName.constData()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // The parent's write end is closed before this check. Otherwise the read loop below would
    // never see end of file.
    if (rc != 0) {
        ::close(pipeFds[0]);
        throw std::runtime_error(std::string("posix_spawn failed: ") + std::strerror(rc));
    }

    std::string report;
    char buffer[256];
    // Reads until end of file, which comes once the child exits. Interrupted reads retry and any
    // other error stops reading.
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        report.append(buffer, std::size_t(got));
    }
    ::close(pipeFds[0]);
    int status = 0;
    // Waits for the child, retrying on EINTR, so it is reaped and its exit status is known.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    OpenMemory out;
    long long before = 0, peak = 0, keys = 0;
    // A nonzero exit, a death by signal, or a report without three numbers throws, carrying
    // whatever the child printed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0
        || std::sscanf(report.c_str(), "%lld %lld %lld", &before, &peak, &keys) != 3)
        throw std::runtime_error("the open-memory probe failed: " + report);
    out.residentBeforeOpen = before;
    out.peakAfterOpen = peak;
    out.keys = keys;
    return out;
}

} // namespace penwick::bench
