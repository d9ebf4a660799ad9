// penwick_bench: times Penwick's engines against their peers in one run and ends with a table.
//   penwick_bench [--suite NAME]... [--entries N] [--repetitions N]
// Without --suite every suite runs. Exit code 0 when every goal is met, 1 when one is missed,
// 2 when a benchmark failed.

#include "bench/benchmarks.h"
#include "bench/open_memory_probe.h"
#include "bench/suite_registry.h"

#include "core/error.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace penwick::bench {

// Flushes after every line so results appear in order with the progress lines on stderr.
void logLine(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// A function-local static is constructed on first use, whatever order other files' static
// initializers run in.
std::vector<Suite>& registeredSuites()
{
    static std::vector<Suite> suites;
    return suites;
}

} // namespace penwick::bench

namespace {

void progress(const char* what)
{
    std::fprintf(stderr, "... %s\n", what);
}

// Accepts only a whole decimal string from 1 to 10,000,000, so "", "0" and "12x" are all rejected
// and the caller falls back to usage.
bool parseCount(const char* text, int* out)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!text[0] || *end || value < 1 || value > 10'000'000)
        return false;
    *out = int(value);
    return true;
}

int usage(const char* program)
{
    std::string names;
    for (const penwick::bench::Suite& suite : penwick::bench::registeredSuites())
        names += std::string(names.empty() ? "" : "|") + suite.name;
    std::fprintf(stderr, "usage: %s [--suite %s]... [--entries N] [--repetitions N]\n", program, names.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace penwick::bench;
    // The probe's child mode is checked before any option parsing and needs exactly the flag, a
    // directory and a store name.
    if (argc == 4 && std::strcmp(argv[1], kOpenMemoryProbeFlag) == 0)
        return runOpenMemoryProbe(QString::fromLocal8Bit(argv[2]), QString::fromUtf8(argv[3]));

    BenchContext context;
    std::vector<Suite> chosen;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        // If the value after a flag fails parseCount, or the flag has no value, control falls
        // through to the final else and prints usage.
        if (hasValue && std::strcmp(argv[i], "--entries") == 0 && parseCount(argv[i + 1], &context.entries)) {
            ++i;
        } else if (hasValue && std::strcmp(argv[i], "--repetitions") == 0
                   && parseCount(argv[i + 1], &context.repetitions)) {
            ++i;
        } else if (hasValue && std::strcmp(argv[i], "--suite") == 0) {
            const auto& suites = registeredSuites();
            const auto it = std::find_if(suites.begin(), suites.end(),
                                         [&](const Suite& suite) { return std::strcmp(suite.name, argv[i + 1]) == 0; });
            if (it == suites.end())
                return usage(argv[0]);
            // Giving --suite more than once with the same name runs that suite more than once.
            chosen.push_back(*it);
            ++i;
        } else {
            return usage(argv[0]);
        }
    }
    if (chosen.empty())
        chosen = registeredSuites();

    // The directory and everything the suites write in it are removed when directory leaves scope
    // on return.
    QTemporaryDir directory;
    if (!directory.isValid()) {
        std::fprintf(stderr, "cannot create a temporary directory\n");
        return 2;
    }
    context.directory = directory.path();

    try {
        std::vector<ResultRow> rows;
        for (const Suite& suite : chosen) {
            progress(suite.name);
            for (ResultRow& row : suite.run(context))
                rows.push_back(std::move(row));
        }
        std::printf("\n");
        // Exit 0 only when printTable returns 0; any other value gives 1.
        return printTable(rows) == 0 ? 0 : 1;
    } catch (const penwick::Error& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    }
    // Reached only after a caught exception, giving exit code 2.
    return 2;
}
