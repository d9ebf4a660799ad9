#!/usr/bin/env bash
# Builds store_open_fuzzer with clang (in build-fuzz), replays the saved regression inputs, then
# fuzzes for SECONDS (default 600) and prints libFuzzer's final figures. Installs nothing.
#   tools/run-fuzzer.sh [SECONDS]
# The corpus the run grows is kept in build-fuzz/fuzz-corpus (fuzz/corpus holds the seeds and
# is never written); a crashing or hanging input lands in build-fuzz/fuzz-findings/. Exits
# non-zero when the fuzzer found something; the full log is build-fuzz/store_open_fuzzer.log.
set -euo pipefail

seconds="${1:-600}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
fuzzer="$build/fuzz/store_open_fuzzer"
corpus="$build/fuzz-corpus"
findings="$build/fuzz-findings/"
log="$build/store_open_fuzzer.log"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPENWICK_FUZZ=ON -DPENWICK_TESTS=OFF >/dev/null
cmake --build "$build" --target store_open_fuzzer -j 2
mkdir -p "$corpus" "$findings"

shopt -s nullglob
regressions=("$root"/fuzz/regressions/*)
if [ "${#regressions[@]}" -gt 0 ]; then
  echo "Replaying ${#regressions[@]} regression input(s)"
  "$fuzzer" -timeout=30 "${regressions[@]}" >"$log" 2>&1 || {
    cat "$log"
    echo "A saved regression input fails again."
    exit 1
  }
fi

echo "Fuzzing for $seconds s (log: $log)"
status=0
"$fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=30 -print_final_stats=1 \
  -artifact_prefix="$findings" "$corpus" "$root/fuzz/corpus" >"$log" 2>&1 || status=$?

# The last status line (executions, coverage, features, corpus), then the final figures.
grep -E '^#[0-9]+' "$log" | tail -n 1 || true
grep -E '^(Done |stat::)' "$log" || true
if [ "$status" -ne 0 ]; then
  echo
  echo "FINDING (exit $status); the input is in $findings"
  grep -n -m1 -E 'ERROR: |store_open_fuzzer finding|ALARM|deadly signal|runtime error' "$log" || true
  tail -n 40 "$log"
fi
exit "$status"
