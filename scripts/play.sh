#!/usr/bin/env bash
# Builds the game and plays it. Options after the command go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}"
cmake --preset release -DEQ_BUILD_TESTS=OFF -DEQ_BUILD_BENCH=OFF >/dev/null
cmake --build --preset release --target equipoise
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: running the game headless (no window, no sound)."
    exec build/release/equipoise --headless "$@"
fi
exec build/release/equipoise "$@"
