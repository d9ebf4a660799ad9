#!/usr/bin/env bash
# Builds the benchmark program in Release (in build-bench) and runs it; its output ends with
# the table of our figures against their peers. Installs nothing: tools/install-deps.sh does.
# Extra arguments go to the program, e.g. --repetitions 3 or --entries 20000. Exits 1 when a
# goal is missed, 2 when a benchmark could not run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DPENWICK_BENCHMARKS=ON -DPENWICK_TESTS=OFF >/dev/null
cmake --build "$build" --target penwick_bench -j 2

exec "$build/bench/penwick_bench" "$@"
