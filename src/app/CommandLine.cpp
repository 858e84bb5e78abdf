#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "platform/NumberText.h"

namespace eq {

namespace {
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage: equipoise [options]\n"
           "  --headless          run without a window or sound\n"
           "  --frames N          run N frames, then exit (headless default: 600)\n"
           "  --frame-time S      seconds of one headless frame (default 1/60)\n"
           "  --data-dir DIR      folder of the player profile (default: $XDG_DATA_HOME/equipoise\n"
           "                      or ~/.local/share/equipoise)\n"
           "  --assets DIR        folder of the shipped content\n"
           "  --seed N            seed of the random numbers\n"
           "  --date YYYY-MM-DD   the local date the game sees\n"
           "  --screen WxH        screen size in pixels (default 720x1280)\n"
           "  --script FILE       run the commands of FILE (\"-\": standard input), then exit\n"
           "  --autoplay N        let the built-in player play N levels, then print a summary\n"
           "  --screenshot FILE   draw the frames (of the script, when one is given, then\n"
           "                      --frames N more, default 1) and write the last as a PNG;\n"
           "                      frames are as deterministic as headless ones\n"
           "  --dev               show the developer panel and the frame-time label\n"
           "  --quiet             leave out informational diagnostics\n"
           "  --help              show this text\n"
           "  --version           show the version\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--dev") {
            cl.dev = true;
        } else if (a == "--quiet") {
            cl.quiet = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--frames") {
            std::int64_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseWhole(v, n) || n < 0) {
                error = "--frames takes a whole number of at least 0, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.frames = n;
        } else if (a == "--frame-time") {
            if (!value(v)) return std::nullopt;
            const auto s = NumberText::ParseFloat(v);
            if (!s || !(*s > 0) || *s > 1) {
                error = "--frame-time takes seconds between 0 and 1, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.frameTime = *s;
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) return std::nullopt;
            if (cl.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
        } else if (a == "--script") {
            if (!value(cl.script)) return std::nullopt;
            if (cl.script.empty()) {
                error = "--script needs a file, or - for standard input";
                return std::nullopt;
            }
        } else if (a == "--autoplay") {
            std::int64_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseWhole(v, n) || n < 0) {
                error = "--autoplay takes a whole number of levels, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.autoplay = n;
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
            if (cl.screenshot.empty()) {
                error = "--screenshot needs a file";
                return std::nullopt;
            }
        } else if (a == "--assets") {
            if (!value(cl.assetDir)) return std::nullopt;
        } else if (a == "--seed") {
            std::uint64_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseWhole(v, n)) {
                error = "--seed takes a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.seed = n;
        } else if (a == "--date") {
            if (!value(v)) return std::nullopt;
            cl.date = Calendar::Parse(v);
            if (!cl.date) {
                error = "--date takes a real day as YYYY-MM-DD, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--screen") {
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseWhole(v.substr(0, x), w) ||
                !ParseWhole(v.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384) {
                error = "--screen takes WIDTHxHEIGHT in pixels, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.screenWidth = w;
            cl.screenHeight = h;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    if (cl.headless && !cl.screenshot.empty()) {
        error = "--screenshot draws, so it cannot run --headless";
        return std::nullopt;
    }
    return cl;
}

}  // namespace eq
