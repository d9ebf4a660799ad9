#!/usr/bin/env bash
# Installs what is missing, builds Penwick and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENWICK_TESTS=OFF
cmake --build build -j "$(nproc)"
exec ./build/src/host/penwick "$@"
