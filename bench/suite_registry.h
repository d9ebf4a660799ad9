#pragma once
// The benchmark suites of penwick_bench. Each suite lives in its own file and registers itself
// with PENWICK_BENCH_SUITE; the program runs the suites named with --suite, or all of them, and
// prints one table of every row at the end.

#include "bench/benchmarks.h"
#include "bench/results_table.h"

#include <vector>

namespace penwick::bench {

using SuiteRun = std::vector<ResultRow> (*)(const BenchContext& context);

struct Suite {
    const char* name;
    SuiteRun run;
};

// Every registered suite, in the order of registration (the link order of their files).
std::vector<Suite>& registeredSuites();

struct SuiteRegistration {
    SuiteRegistration(const char* name, SuiteRun run) { registeredSuites().push_back({name, run}); }
};

} // namespace penwick::bench

#define PENWICK_BENCH_SUITE(name, run) \
    static const ::penwick::bench::SuiteRegistration penwickBenchSuite_##run(name, run)
