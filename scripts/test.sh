#!/usr/bin/env bash
# Builds the game and runs every test: the optimised build, then the address and undefined
# behaviour sanitizer build. The tests run on a virtual X display (Xvfb, with Mesa's software
# renderer), so the window's tests really draw the game. Then the browser build (one optimised
# wasm build): its engine, data and gameplay test programs under Node, and the browser tests in
# headless Chromium (tests/web, served on 127.0.0.1 only).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}" "${ATTACK_PACKAGES[@]}" \
    "${WEB_PACKAGES[@]}"
ensure_comma_locale
jobs=$(nproc)
# The drawing tests fail, rather than skip, when they find no display.
export EQ_REQUIRE_DISPLAY=1
on_display() { xvfb-run -a -s "-screen 0 1280x1440x24" "$@"; }
for preset in release asan; do
    echo "=== ${preset} build ==="
    cmake --preset "$preset" -DEQ_BUILD_TESTS=ON >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    on_display ctest --preset "$preset"
done
echo "=== the built-in player plays the first 40 levels of a fresh profile ==="
profile_dir=$(mktemp -d)
trap 'rm -rf "$profile_dir"' EXIT
build/release/equipoise --headless --quiet --seed 1 --data-dir "$profile_dir" --autoplay 40 \
    | tee "$profile_dir/autoplay.json"
grep -q '^{"levels":40,"won":40,' "$profile_dir/autoplay.json"
echo "=== attacks: short runs (long ones on demand: see scripts/attack.py and scripts/fuzz.sh) ==="
# Profile values at boundaries and random, each game started and a level played, under the
# sanitizers; the real executable killed at random moments of a scripted game and restarted;
# random touches under the sanitizers with the game's invariants; the tables fuzzed.
python3 scripts/attack.py profile --exe build/asan/equipoise --cases 40 --jobs "$jobs"
python3 scripts/attack.py kill --exe build/release/equipoise --kills 20 --jobs "$jobs"
python3 scripts/attack.py soak --exe build/asan/equipoise --frames 200000 --jobs "$jobs"
scripts/fuzz.sh --seconds 60
echo "=== the explorer plays 40 fixed seeds from every starting profile ==="
# A fault that is known and not yet mended may be named with --explore-skip CHECK (or
# CHECK~TEXT of its message) until its mend lands; none is open now. Restarts, clean and
# killed, are among the steps.
build/release/equipoise --quiet --explore 1-40 --explore-steps 500 \
    | tee "$profile_dir/explore.txt" | tail -n 4
grep -q '^explorer: passed$' "$profile_dir/explore.txt"
# A developer's run: the developer panel's resets, level jumps, star and lose among the steps.
build/release/equipoise --quiet --dev --explore 1-10 --explore-steps 300 \
    | tee "$profile_dir/explore-dev.txt" | tail -n 2
grep -q '^explorer: passed$' "$profile_dir/explore-dev.txt"

echo "=== web build ==="
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
ctest --preset web
echo "=== browser tests (headless Chromium) ==="
# puppeteer-core as the lockfile pins it; it drives Debian's Chromium and downloads no browser.
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
node --test tests/web/serve.test.js tests/web/page.test.js tests/web/browser.test.js \
    tests/web/shell.test.js tests/web/savecode.test.js tests/web/phone.test.js tests/web/store.test.js
