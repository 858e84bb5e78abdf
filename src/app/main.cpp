// The game's executable: see CommandLine.h for its options.
#include <string>
#include <vector>

#include "app/GameApp.h"

int main(int argc, char** argv) {
    return eq::RunGame(std::vector<std::string>(argv + 1, argv + argc));
}
