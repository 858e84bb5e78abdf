#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/NumberText.h"

namespace eq {

namespace {

// Succeeds only when the number spans the whole text: "12" passes, while "12x" stops at the x and
// fails, as do "", " 12" and "+12". A number too large for T fails through ec. For an unsigned T a
// minus sign fails as well.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

// A whole number of at least 0 into out; otherwise error says what the option takes.
bool ParseCount(const std::string& v, std::optional<std::int64_t>& out, std::string& error,
                const char* takes) {
    // Parsed into a local first, so a refused value leaves out unset; "-1" parses as a number and
    // is then turned down by the sign test.
    std::int64_t n = 0;
    if (!ParseWhole(v, n) || n < 0) {
        error = std::string(takes) + ", not \"" + v + "\"";
        return false;
    }
    out = n;
    return true;
}

// One option: its name (and a second spelling), the placeholder of its value (none for a
// switch), its help lines, and what it does to the command line: a switch sets its flag, a text
// option stores its value (refusing an empty one with `needs`), any other is parsed by apply,
// which answers false and says why in error when the value will not do.
struct Option {
    // Each entry in the table sets exactly one of flag, text and apply. Parse tests them in that
    // order and calls apply without a null check, so an entry with none of the three would crash
    // when used.
    std::string_view name = {};
    std::string_view alias = {};  // "" when there is none; not listed in the usage
    // Also decides whether Parse consumes the next argument, so an option that reads a value must
    // name a placeholder here.
    std::string_view value = {};  // "" for a switch
    std::string_view help = {};   // lines after the first are indented under it
    bool CommandLine::*flag = nullptr;
    std::string CommandLine::*text = nullptr;
    const char* needs = nullptr;  // the error for an empty text value; none: empty is fine
    // A plain function pointer, which keeps the table constexpr; a lambda placed here therefore
    // cannot capture anything.
    bool (*apply)(CommandLine& cl, const std::string& value, std::string& error) = nullptr;
};

// The options, in the order the usage lists them; parse and usage both read this list.
constexpr Option kOptions[] = {
    {.name = "--headless", .help = "run without a window or sound", .flag = &CommandLine::headless},
    {.name = "--frames",
     .value = "N",
     .help = "run N frames, then exit (headless default: 600)",
     .apply =
         [](CommandLine& cl, const std::string& v, std::string& error) {
             return ParseCount(v, cl.frames, error, "--frames takes a whole number of at least 0");
         }},
    {.name = "--frame-time",
     .value = "S",
     .help = "seconds of one headless frame (default 1/60)",
     .apply =
         [](CommandLine& cl, const std::string& v, std::string& error) {
             const auto s = NumberText::ParseFloat(v);
             // Written as !(*s > 0) rather than *s <= 0 so that a NaN is refused too, since every
             // ordered comparison with NaN is false. Exactly 1 is accepted.
             if (!s || !(*s > 0) || *s > 1) {
                 error = "--frame-time takes seconds between 0 and 1, not \"" + v + "\"";
                 return false;
             }
             cl.frameTime = *s;
             return true;
         }},
    {.name = "--data-dir",
     .value = "DIR",
     .help = "folder of the player profile (default: $XDG_DATA_HOME/equipoise\n"
             "or ~/.local/share/equipoise)",
     .text = &CommandLine::dataDir,
     .needs = "--data-dir needs a folder"},
    {.name = "--save-file",
     .value = "FILE",
     .help = "the save code's file (default: equipoise-save.txt in the data folder)",
     .text = &CommandLine::saveFile,
     .needs = "--save-file needs a file"},
    {.name = "--assets",
     .value = "DIR",
     .help = "folder of the shipped content",
     .text = &CommandLine::assetDir},
    {.name = "--seed",
     .value = "N",
     .help = "seed of the random numbers",
     .apply =
         [](CommandLine& cl, const std::string& v, std::string& error) {
             // Unsigned, so the full 64-bit range is usable and a negative seed is an error
             // instead of wrapping round.
             std::uint64_t n = 0;
             if (!ParseWhole(v, n)) {
                 error = "--seed takes a whole number, not \"" + v + "\"";
                 return false;
             }
             cl.seed = n;
             return true;
         }},
    {.name = "--date",
     .value = "YYYY-MM-DD",
     .help = "the local date the game sees",
     .apply =
         [](CommandLine& cl, const std::string& v, std::string& error) {
             // Assigned before it is checked; on a bad day Parse returns nothing, so the empty
             // date never reaches a caller.
             cl.date = Calendar::Parse(v);
             if (!cl.date) {
                 error = "--date takes a real day as YYYY-MM-DD, not \"" + v + "\"";
                 return false;
             }
             return true;
         }},
    {.name = "--screen",
     .value = "WxH",
     .help = "screen size in pixels (default 720x1280)",
     .apply =
         [](CommandLine& cl, const std::string& v, std::string& error) {
             const size_t x = v.find('x');
             int w = 0, h = 0;
             // For "720x1280" x is 3, giving w = 720 and h = 1280. "720x1280x2" fails because
             // "1280x2" is not a whole number. The npos test must come first: npos + 1 wraps to 0,
             // and a lone "720" would then be read as both sides.
             if (x == std::string::npos || !ParseWhole(v.substr(0, x), w) ||
                 !ParseWhole(v.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384) {
                 error = "--screen takes WIDTHxHEIGHT in pixels, not \"" + v + "\"";
                 return false;
             }
             cl.screenWidth = w;
             cl.screenHeight = h;
             return true;
         }},
    {.name = "--script",
     .value = "FILE",
     .help = "run the commands of FILE (\"-\": standard input), then exit",
     .text = &CommandLine::script,
     .needs = "--script needs a file, or - for standard input"},
    {.name = "--autoplay",
     .value = "N",
     .help = "let the built-in player play N levels, then print a summary",
     .apply =
         [](CommandLine& cl, const std::string& v, std::string& error) {
             return ParseCount(v, cl.autoplay, error, "--autoplay takes a whole number of levels");
         }},
    {.name = "--screenshot",
     .value = "FILE",
     .help = "draw the frames (of the script, when one is given, then\n"
             "--frames N more, default 1) and write the last as a PNG;\n"
             "frames are as deterministic as headless ones",
     .text = &CommandLine::screenshot,
     .needs = "--screenshot needs a file"},
    {.name = "--explore",
     .value = "SEEDS",
     .help = "play at random from each seed (\"1-50\", \"3,7\") and each\n"
             "starting profile, checking the screen flow after every step;\n"
             "prints each fault with a shrunk script, then the figures",
     .text = &CommandLine::explore,
     .needs = "--explore needs seeds"},
    {.name = "--explore-steps",
     .value = "N",
     .help = "steps of one explorer run (default 300)",
     .apply =
         [](CommandLine& cl, const std::string& v, std::string& error) {
             std::int64_t n = 0;
             if (!ParseWhole(v, n) || n < 1 || n > 100000000) {
                 error = "--explore-steps takes a whole number of at least 1, not \"" + v + "\"";
                 return false;
             }
             cl.exploreSteps = n;
             return true;
         }},
    {.name = "--explore-profile",
     .value = "P",
     .help = "comma-separated starting profiles (default all: fresh, midgame,\n"
             "allskins, newday, challenge, pastlast)",
     .text = &CommandLine::exploreProfiles,
     .needs = "--explore-profile needs a profile"},
    {.name = "--explore-seconds",
     .value = "S",
     .help = "start no explorer run after S seconds",
     .apply =
         [](CommandLine& cl, const std::string& v, std::string& error) {
             const auto s = NumberText::ParseFloat(v);
             if (!s || !(*s > 0)) {
                 error = "--explore-seconds takes a number of seconds above 0, not \"" + v + "\"";
                 return false;
             }
             cl.exploreSeconds = *s;
             return true;
         }},
    {.name = "--explore-skip",
     .value = "C",
     .help = "a fault known and not yet mended, by its check (C), or by its\n"
             "check and a text of its message (C~TEXT); may be repeated:\n"
             "a run that meets it ends there without failing",
     .apply =
         [](CommandLine& cl, const std::string& v, std::string& error) {
             // Uses apply instead of text because repeats must add to the list, where a text
             // option would overwrite its earlier value.
             if (v.empty()) {
                 error = "--explore-skip needs a check";
                 return false;
             }
             cl.exploreSkip.push_back(v);
             return true;
         }},
    {.name = "--explore-check",
     .value = "F",
     .help = "run the script F with the explorer's checks after every step",
     .text = &CommandLine::exploreCheck,
     .needs = "--explore-check needs a script"},
    {.name = "--dev",
     .help = "show the developer panel and the frame-time label",
     .flag = &CommandLine::dev},
    {.name = "--quiet", .help = "leave out informational diagnostics", .flag = &CommandLine::quiet},
    {.name = "--help", .alias = "-h", .help = "show this text", .flag = &CommandLine::help},
    {.name = "--version", .help = "show the version", .flag = &CommandLine::version},
};

// Where the help text starts on a usage line.
constexpr size_t kHelpColumn = 22;

std::string BuildUsage() {
    std::string out = "usage: equipoise [options]\n";
    for (const Option& o : kOptions) {
        std::string line = "  " + std::string(o.name);
        if (!o.value.empty()) line += " " + std::string(o.value);
        // Pads to the help column but leaves at least one space. "  --explore-profile P" has 21
        // characters and just fits in 22; a longer head would push its own first help line to the
        // right.
        line.resize(std::max(line.size() + 1, kHelpColumn), ' ');
        std::string_view help = o.help;
        // Emits one line for each newline in the help, then swaps the option's head for blanks so
        // the next part lines up. The last part has no newline and is written after the loop.
        for (size_t nl; (nl = help.find('\n')) != std::string_view::npos;) {
            out += line + std::string(help.substr(0, nl)) + "\n";
            help.remove_prefix(nl + 1);
            line.assign(kHelpColumn, ' ');
        }
        out += line + std::string(help) + "\n";
    }
    return out;
}

// Matches whole spellings only, so "--seed=5" is unknown. The test for an empty alias keeps an
// empty argument from matching the first option that has none. The result points into the constant
// table and stays valid.
const Option* Find(const std::string& arg) {
    for (const Option& o : kOptions)
        if (arg == o.name || (!o.alias.empty() && arg == o.alias)) return &o;
    return nullptr;
}

}  // namespace

const char* CommandLine::Usage() {
    // Built once, on the first call; being static, it keeps the returned pointer valid after the
    // function returns.
    static const std::string text = BuildUsage();
    return text.c_str();
}

// Expects the arguments without the program name, which would be refused as an unknown option.
// Later options overwrite earlier ones, except where apply collects them.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const Option* option = Find(a);
        if (!option) {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
        std::string v;
        if (!option->value.empty()) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            // Taken whatever it looks like: "--script --quiet" names a script called "--quiet".
            // Advancing i keeps the value from being read as an option on the next pass.
            v = args[++i];
        }
        if (option->flag) {
            cl.*option->flag = true;
        } else if (option->text) {
            cl.*option->text = v;
            // An option without needs accepts an empty value, which for --assets means the
            // built-in folder.
            if (option->needs && v.empty()) {
                error = option->needs;
                return std::nullopt;
            }
        } else if (!option->apply(cl, v, error)) {
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (cl.headless && !cl.screenshot.empty()) {
        error = "--screenshot draws, so it cannot run --headless";
        return std::nullopt;
    }
    // A folder reads as no commands at all: the run would do nothing and say nothing.
    if (std::error_code ec; !cl.script.empty() && cl.script != "-" &&
                            std::filesystem::is_directory(cl.script, ec)) {
        error = "--script needs a file, not the folder \"" + cl.script + "\"";
        return std::nullopt;
    }
    // A script path that does not exist also gets here, because is_directory with an error code
    // answers false instead of throwing.
    return cl;
}

}  // namespace eq
