#!/usr/bin/env bash
# Builds the game and runs every test: the optimised build, then the address and undefined
# behaviour sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
ensure_comma_locale
jobs=$(nproc)
for preset in release asan; do
    echo "=== ${preset} build ==="
    cmake --preset "$preset" -DEQ_BUILD_TESTS=ON >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset"
done
