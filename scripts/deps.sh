# Installs the Debian packages given as arguments when any is missing (as root, or with sudo).
# Sourced by play.sh and test.sh.
ensure_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libglm-dev libsqlite3-dev
    libglfw3-dev libgles-dev libopenal-dev libstb-dev fonts-dejavu-core libgl1-mesa-dri)
# The window's smoke test and benchmark draw under a virtual X display with Mesa's software
# renderer.
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev locales
    xvfb xauth libgl1-mesa-dri libglx-mesa0)
# The fuzz target (scripts/fuzz.sh): clang 14 with libFuzzer and its sanitizer runtimes.
FUZZ_PACKAGES=(clang-14 libfuzzer-14-dev libclang-rt-14-dev)
# The attacks on the executable (scripts/attack.py): Python with its standard library only.
ATTACK_PACKAGES=(python3)

# The browser build and its tests: emscripten (with its own clang, libc++ and prebuilt system
# libraries), Node for emscripten's tools, the wasm test programs and the browser tests (npm
# installs puppeteer-core from tests/web/package-lock.json), and Chromium to run the page in.
# GoogleTest's sources build the test framework for wasm; brotli writes the compressed copies of
# the site's files beside gzip's.
WEB_PACKAGES=(emscripten nodejs chromium libglm-dev libstb-dev fonts-dejavu-core googletest
    cmake ninja-build brotli gzip)
# Debian's npm goes with Debian's nodejs; a Node.js that brings its own npm (as NodeSource's
# does) conflicts with it, so the package is asked for only when there is no npm at all.
command -v npm >/dev/null 2>&1 || WEB_PACKAGES+=(npm)

# A locale that writes numbers with a decimal comma, so the tests can show that the game's number
# text does not follow the user's locale.
ensure_comma_locale() {
    locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "could not generate de_DE.UTF-8; the locale test will be skipped"
}
