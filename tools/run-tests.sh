#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build, and one
# under AddressSanitizer and UndefinedBehaviorSanitizer. Fails when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

jobs=$(nproc)
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DPENWICK_TESTS=ON "$@"
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

echo "== Tests =="
run_suite build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/tools/lsan-suppressions.txt"
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DPENWICK_SANITIZE=ON
