#!/usr/bin/env bash
# Builds the game and runs its tests, in stages; with no stage named it runs them all, in this
# order:
#
#   release  the optimised build and its tests
#   asan     the address and undefined-behaviour sanitizer build and its tests
#   explore  the game playing itself on the optimised build: the built-in player wins the first
#            40 levels, and the explorer plays fixed seeds from every starting profile (a
#            player's run and a developer's)
#   attacks  short runs of the attacks: profile values at their edges and random ones, kills at
#            random moments, random touches (on the sanitizer and optimised executables), and
#            the tables fuzzed
#   web      the browser build (one optimised wasm build): its engine, data and gameplay test
#            programs under Node, and the browser tests in headless Chromium (tests/web, served
#            on 127.0.0.1 only)
#
#   bash scripts/test.sh                 every stage
#   bash scripts/test.sh release web     only those (in the order above, whatever the order given)
#
# The tests run on a virtual X display (Xvfb, with Mesa's software renderer), so the window's
# tests really draw the game. Everything the chosen stages need is installed once, before the
# first build; a stage that runs an executable another stage tests (explore, attacks) builds just
# that executable when it is missing or stale, with the same options, so the stages share their
# build folders and never rebuild one another's work. EQ_JOBS caps the parallel jobs (all cores
# by default).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

all_stages=(release asan explore attacks web)
usage() { echo "usage: bash scripts/test.sh [${all_stages[*]}]..." >&2; exit 2; }
declare -A asked=()
for s in "$@"; do
    case " ${all_stages[*]} " in *" $s "*) asked[$s]=1 ;; *) usage ;; esac
done
stages=()
for s in "${all_stages[@]}"; do
    if [ $# -eq 0 ] || [ -n "${asked[$s]:-}" ]; then stages+=("$s"); fi
done
wants() { case " ${stages[*]} " in *" $1 "*) return 0 ;; *) return 1 ;; esac; }

# ---- What the chosen stages need, installed before anything runs ----
packages=()
if wants release || wants asan || wants explore || wants attacks; then
    packages+=("${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}")
fi
if wants attacks; then packages+=("${FUZZ_PACKAGES[@]}" "${ATTACK_PACKAGES[@]}"); fi
if wants web; then packages+=("${WEB_PACKAGES[@]}"); fi
ensure_packages "${packages[@]}"
# The native tests show the number text under a decimal-comma locale.
if wants release || wants asan; then ensure_comma_locale; fi
if wants web; then
    # puppeteer-core as the lockfile pins it; it drives Debian's Chromium and downloads no
    # browser.
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

jobs=${EQ_JOBS:-$(nproc)}
# The drawing tests fail, rather than skip, when they find no display.
export EQ_REQUIRE_DISPLAY=1
on_display() { xvfb-run -a -s "-screen 0 1280x1440x24" "$@"; }
# Configures a native preset as every stage does (tests on), then builds the targets given, or
# everything.
build() {
    local preset="$1"
    shift
    cmake --preset "$preset" -DEQ_BUILD_TESTS=ON >/dev/null
    if [ $# -gt 0 ]; then
        cmake --build --preset "$preset" -j "$jobs" --target "$@"
    else
        cmake --build --preset "$preset" -j "$jobs"
    fi
}
work_dir=$(mktemp -d)
trap 'rm -rf "$work_dir"' EXIT

for preset in release asan; do
    wants "$preset" || continue
    echo "=== ${preset} build ==="
    build "$preset"
    on_display ctest --preset "$preset"
done

if wants explore; then
    wants release || build release equipoise
    echo "=== the built-in player plays the first 40 levels of a fresh profile ==="
    mkdir "$work_dir/profile"
    build/release/equipoise --headless --quiet --seed 1 --data-dir "$work_dir/profile" \
        --autoplay 40 | tee "$work_dir/autoplay.json"
    grep -q '^{"levels":40,"won":40,' "$work_dir/autoplay.json"
    echo "=== the explorer plays 40 fixed seeds from every starting profile ==="
    # A fault that is known and not yet mended may be named with --explore-skip CHECK (or
    # CHECK~TEXT of its message) until its mend lands; none is open now. Restarts, clean and
    # killed, are among the steps.
    build/release/equipoise --quiet --explore 1-40 --explore-steps 500 \
        | tee "$work_dir/explore.txt" | tail -n 4
    grep -q '^explorer: passed$' "$work_dir/explore.txt"
    # A developer's run: the developer panel's resets, level jumps, star and lose among the steps.
    build/release/equipoise --quiet --dev --explore 1-10 --explore-steps 300 \
        | tee "$work_dir/explore-dev.txt" | tail -n 2
    grep -q '^explorer: passed$' "$work_dir/explore-dev.txt"
fi

if wants attacks; then
    wants release || build release equipoise
    wants asan || build asan equipoise
    echo "=== attacks: short runs (long ones on demand: see scripts/attack.py and scripts/fuzz.sh) ==="
    # Profile values at boundaries and random, each game started and a level played, under the
    # sanitizers; the real executable killed at random moments of a scripted game and restarted;
    # random touches under the sanitizers with the game's invariants; the tables fuzzed.
    python3 scripts/attack.py profile --exe build/asan/equipoise --cases 40 --jobs "$jobs"
    python3 scripts/attack.py kill --exe build/release/equipoise --kills 20 --jobs "$jobs"
    python3 scripts/attack.py soak --exe build/asan/equipoise --frames 200000 --jobs "$jobs"
    scripts/fuzz.sh --seconds 60
fi

if wants web; then
    echo "=== web build ==="
    cmake --preset web >/dev/null
    cmake --build --preset web -j "$jobs"
    ctest --preset web
    echo "=== browser tests (headless Chromium) ==="
    node --test tests/web/serve.test.js tests/web/page.test.js tests/web/browser.test.js \
        tests/web/shell.test.js tests/web/savecode.test.js tests/web/phone.test.js \
        tests/web/store.test.js
fi
echo "=== passed: ${stages[*]} ==="
