// CommandLine — the executable's options.
//
//   equipoise [--headless] [--frames N] [--frame-time S] [--data-dir DIR] [--assets DIR]
//             [--seed N] [--date YYYY-MM-DD] [--screen WxH] [--script FILE|-] [--autoplay N]
//             [--screenshot FILE] [--dev] [--quiet] [--help] [--version]
//
// Without --headless the game opens a window when there is a display, and runs headless (and
// says so) when there is none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Calendar.h"

namespace eq {

struct CommandLine {
    bool headless = false;
    std::optional<std::int64_t> frames;  // frames to run; headless runs default to 600
    float frameTime = 1.0f / 60.0f;
    std::string dataDir;   // empty: the user's data folder
    std::string assetDir;  // empty: the built-in asset folder
    std::optional<std::uint64_t> seed;
    std::optional<LocalDate> date;
    int screenWidth = 720;
    int screenHeight = 1280;
    std::string script;                    // commands to run ("-": standard input)
    std::optional<std::int64_t> autoplay;  // levels the built-in player plays
    std::string screenshot;                // PNG to write after the frames are drawn
    bool dev = false;  // the developer panel and frame-time label show
    bool quiet = false;
    bool help = false;
    bool version = false;

    // Parses argv; on a bad option, error says what is wrong and nothing is returned.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    static const char* Usage();
};

}  // namespace eq
