#!/usr/bin/env bash
# Builds the game and plays it. Options after the command go to the game (see --help).
#
#   bash scripts/play.sh              a window (or, with no display, headless, saying how to
#                                     play in the browser instead)
#   bash scripts/play.sh --web        builds the browser version and serves it on this machine
#                                     (http://127.0.0.1:8080/); open the address in a browser
#   bash scripts/play.sh --lan        the same, reachable from a phone on this network
#   --port N after --web or --lan serves on another port.
#
# The window's game builds alone into its own folder (build/play, the "play" preset), so the
# tests' optimised build (build/release, tests and benchmarks on) is never configured over with
# other options; the browser version builds in the tests' build/web with the same options they
# use, and only its site is built here.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

serve_web() {
    local host="$1"
    shift
    local port=8080
    if [ "${1:-}" = "--port" ] && [ -n "${2:-}" ]; then port="$2"; fi
    ensure_packages "${WEB_PACKAGES[@]}"
    cmake --preset web >/dev/null
    cmake --build --preset web --target web_site
    if [ "$host" = "0.0.0.0" ]; then
        echo "On a phone on the same network, open one of:"
        for a in $(hostname -I 2>/dev/null); do
            case "$a" in *:*) ;; *) echo "    http://$a:$port/" ;; esac
        done
        echo "Over plain HTTP the phone plays the game but cannot install it or play offline;"
        echo "for that, put build/web/site on an HTTPS host (see the README)."
    fi
    echo "On this machine, open http://127.0.0.1:$port/ (Ctrl-C stops the server)."
    exec node tools/web/serve.js build/web/site --host "$host" --port "$port"
}

case "${1:-}" in
    --web) shift; serve_web 127.0.0.1 "$@" ;;
    --lan) shift; serve_web 0.0.0.0 "$@" ;;
esac

ensure_packages "${BUILD_PACKAGES[@]}"
cmake --preset play >/dev/null
cmake --build --preset play
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: running the game headless (no window, no sound)."
    echo "To play it in a browser instead: bash scripts/play.sh --web (this machine's browser)"
    echo "or bash scripts/play.sh --lan (a phone on the same network), then open the address."
    exec build/play/equipoise --headless "$@"
fi
exec build/play/equipoise "$@"
