// CommandLine — the executable's options.
//
//   equipoise [--headless] [--frames N] [--frame-time S] [--data-dir DIR] [--assets DIR]
//             [--seed N] [--date YYYY-MM-DD] [--screen WxH] [--script FILE|-] [--autoplay N]
//             [--screenshot FILE] [--dev] [--quiet] [--help] [--version]
//   equipoise --explore SEEDS [--explore-steps N] [--explore-profile NAMES] [--explore-seconds S]
//             [--explore-skip CHECKS] [--date YYYY-MM-DD]
//   equipoise --explore-check FILE [--seed N] [--date YYYY-MM-DD]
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
    std::string saveFile;  // empty: the save code's file in the data folder
    std::optional<std::uint64_t> seed;
    std::optional<LocalDate> date;
    int screenWidth = 720;
    int screenHeight = 1280;
    std::string script;                    // commands to run ("-": standard input)
    std::optional<std::int64_t> autoplay;  // levels the built-in player plays
    std::string screenshot;                // PNG to write after the frames are drawn
    std::string explore;       // seeds of the explorer ("1-50"): runs it instead of the game
    std::string exploreCheck;  // a script to run with the explorer's checks
    std::optional<std::int64_t> exploreSteps;
    std::optional<double> exploreSeconds;
    std::string exploreProfiles;  // comma-separated
    std::vector<std::string> exploreSkip;  // known faults: CHECK or CHECK~TEXT, one an option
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
