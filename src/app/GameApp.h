// GameApp — start-up of the executable: options, services, the World with the game's scenes,
// and the backend that runs it: a window with sound when there is a display, headless frames
// otherwise and for scripts and the built-in player, headless frames drawn for screenshots.
#pragma once

#include <string>
#include <vector>

namespace eq {

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kExitContent = 3;
constexpr int kExitScript = 4;    // a script line was bad or failed
constexpr int kExitAutoplay = 5;  // the built-in player did not win a level
constexpr int kExitDisplay = 6;   // a screenshot was asked for, but nothing could be drawn

// Runs the game as the command line asks; returns the process exit code.
int RunGame(const std::vector<std::string>& args);

}  // namespace eq
