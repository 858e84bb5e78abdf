// GameApp — start-up of the executable: options, services, the World with the game's scenes,
// and the backend that runs it.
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

// Runs the game as the command line asks; returns the process exit code.
int RunGame(const std::vector<std::string>& args);

}  // namespace eq
