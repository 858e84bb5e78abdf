#include "platform/web/browser/BrowserHaptics.h"

#include <emscripten.h>

#include <algorithm>

namespace eq::web {

namespace {

EM_JS(int, eq_vibrate_supported, (), {
    return typeof navigator !== "undefined" && typeof navigator.vibrate === "function" ? 1 : 0;
});

// A browser may refuse (no user gesture yet, a frame without the permission): that is no fault.
EM_JS(void, eq_vibrate, (int count, int a, int b, int c, int d, int e, int f, int g, int h), {
    try {
        navigator.vibrate([a, b, c, d, e, f, g, h].slice(0, count));
    } catch (err) {
    }
});

}  // namespace

BrowserHaptics::BrowserHaptics() : supported_(eq_vibrate_supported() != 0) {}

void BrowserHaptics::Vibrate(std::span<const int> pattern) {
    if (!supported_ || pattern.empty()) return;
    // At most eight steps (four pulses): a pattern is a nudge, not a buzz.
    int p[8] = {};
    const size_t n = std::min<size_t>(pattern.size(), 8);
    std::copy_n(pattern.begin(), n, p);
    eq_vibrate(static_cast<int>(n), p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
}

}  // namespace eq::web
