// level_check — proves every level of the shipped tables can be balanced with the game's own
// arithmetic, and prints how each one is solved and how hard it is.
//
//     level_check [--assets DIR]
//
// Reads DIR/Data/ItemData.csv and DIR/Data/LevelData.csv (DIR defaults to the build's asset
// folder) with the game's loaders, so a table the game would reject is rejected here too.
//
// Exit status: 0 every level can be balanced; 1 some cannot (each is listed at the end);
//              2 the tables are missing or malformed, or the command line is wrong.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/LevelTables.h"
#include "solver/LevelSolver.h"

namespace {

namespace fs = std::filesystem;
using namespace eq;

constexpr int PlateCapacity = 8;  // stacks per plate

// Thrown for a table that cannot be read at all; reported like a content error.
struct MissingTable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a table the way the game's resources do: whole, by its resource path.
TextAsset ReadTable(const fs::path& assets, const std::string& name) {
    const fs::path file = assets / "Data" / (name + ".csv");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw MissingTable("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return TextAsset{"Data/" + name, file.string(), text.str()};
}

std::string Names(const LevelData& level, const std::vector<int>& indices) {
    std::string text;
    for (int i : indices) {
        if (!text.empty()) text += ' ';
        text += level.Items[static_cast<std::size_t>(i)];
    }
    return text.empty() ? "-" : text;
}

const char* ModeName(GameMode mode) {
    return mode == GameMode::Challenge ? "Challenge" : "Normal";
}

// One line: index, shown number, mode, items, a solution, its weights and the counts.
void PrintLevel(const LevelData& level, const LevelSolution& s) {
    std::printf("level %3d (#%3d) %-9s %2zu items  ", level.Level, level.Level + 1,
                ModeName(level.GameMode), level.Items.size());
    if (!s.solvable) {
        std::printf("UNSOLVABLE  near misses %d\n", s.nearMisses);
        return;
    }
    const std::string left = level.GameMode == GameMode::Challenge
                                 ? level.SpecialItem + " (special)"
                                 : Names(level, s.left);
    std::printf("right: %s; left: %s  %.2f = %.2f  solutions %d  near misses %d  difficulty %.2f\n",
                Names(level, s.right).c_str(), left.c_str(), s.rightWeight, s.leftWeight,
                s.solutions, s.nearMisses, s.difficulty);
}

int Usage(const char* message) {
    std::fprintf(stderr, "level_check: %s\nusage: level_check [--assets DIR]\n", message);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path assets = EQ_ASSET_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--assets" && i + 1 < argc)
            assets = argv[++i];
        else
            return Usage(("unexpected argument " + std::string(arg)).c_str());
    }

    std::unordered_map<std::string, float> itemData;
    std::vector<LevelData> levels;
    try {
        const TextAsset items = ReadTable(assets, "ItemData");
        const TextAsset levelTable = ReadTable(assets, "LevelData");
        LevelTables::LoadItemData(&items, itemData);
        LevelTables::LoadLevelData(&levelTable, levels, itemData);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "level_check: %s\n", e.what());
        return 2;
    }

    std::vector<int> unsolvable;
    std::size_t fewest = levels.empty() ? 0 : SIZE_MAX, most = 0;
    double difficultySum = 0, hardest = 0;
    for (const LevelData& level : levels) {
        LevelSolution s;
        try {
            s = SolveLevel(level, itemData, PlateCapacity);
        } catch (const std::invalid_argument& e) {
            std::fprintf(stderr, "level_check: %s\n", e.what());
            return 2;
        }
        PrintLevel(level, s);
        fewest = std::min(fewest, level.Items.size());
        most = std::max(most, level.Items.size());
        if (!s.solvable) unsolvable.push_back(level.Level);
        difficultySum += s.difficulty;
        hardest = std::max(hardest, s.difficulty);
    }

    const std::size_t solved = levels.size() - unsolvable.size();
    std::printf(
        "%zu levels: %zu solvable, %zu unsolvable; items %zu-%zu; difficulty mean %.2f, "
        "max %.2f\n",
        levels.size(), solved, unsolvable.size(), fewest, most,
        solved ? difficultySum / static_cast<double>(solved) : 0.0, hardest);
    if (unsolvable.empty()) return 0;
    std::printf("unsolvable levels (index):");
    for (int index : unsolvable) std::printf(" %d", index);
    std::printf("\n");
    return 1;
}
