// level_check — proves every level of the shipped tables can be balanced with the game's own
// arithmetic and keeps the level rules, and prints how each one is solved and how hard it is.
//
//     level_check [--assets DIR]
//
// Reads DIR/Data/ItemData.csv and DIR/Data/LevelData.csv (DIR defaults to the build's asset
// folder) with the game's loaders, so a table the game would reject is rejected here too.
//
// The rules (solver/LevelRules.h): no level puts on the plates the weights an earlier level of
// its mode puts there, and no Normal level but the first is made only of equal pairs. The
// difficulty ramp, the mean difficulty of every twenty levels, must rise from step to step.
//
// Exit status: 0 every level can be balanced and keeps the rules, and the ramp rises; 1 some
//              level cannot or does not (each is listed at the end), or the ramp falls;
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
#include "solver/LevelRules.h"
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

// What a level's line says of a rule it breaks.
std::string Broken(const RuleBreak& b) {
    if (b.rule == RuleBreak::Rule::Repeat) return "  REPEATS level " + std::to_string(b.earlier);
    return "  EQUAL PAIRS ONLY";
}

// One line: index, shown number, mode, items, a solution, its weights and the counts, and the
// rules it breaks.
void PrintLevel(const LevelData& level, const LevelSolution& s,
                const std::vector<RuleBreak>& breaks) {
    std::printf("level %3d (#%3d) %-9s %2zu items  ", level.Level, level.Level + 1,
                ModeName(level.GameMode), level.Items.size());
    if (!s.solvable) {
        std::printf("UNSOLVABLE  near misses %d", s.nearMisses);
    } else {
        const std::string left = level.GameMode == GameMode::Challenge
                                     ? level.SpecialItem + " (special)"
                                     : Names(level, s.left);
        std::printf(
            "right: %s; left: %s  %.2f = %.2f  solutions %d  near misses %d  difficulty %.2f",
            Names(level, s.right).c_str(), left.c_str(), s.rightWeight, s.leftWeight, s.solutions,
            s.nearMisses, s.difficulty);
    }
    for (const RuleBreak& b : breaks) std::printf("%s", Broken(b).c_str());
    std::printf("\n");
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
    std::vector<RuleBreak> repeats, pairsOnly;
    std::vector<LevelSolution> solutions;
    std::size_t fewest = levels.empty() ? 0 : SIZE_MAX, most = 0;
    double difficultySum = 0, hardest = 0;
    LevelRules rules(itemData);
    for (const LevelData& level : levels) {
        LevelSolution s;
        std::vector<RuleBreak> breaks;
        try {
            s = SolveLevel(level, itemData, PlateCapacity);
            breaks = rules.Judge(level, s);
        } catch (const std::invalid_argument& e) {
            std::fprintf(stderr, "level_check: %s\n", e.what());
            return 2;
        }
        PrintLevel(level, s, breaks);
        fewest = std::min(fewest, level.Items.size());
        most = std::max(most, level.Items.size());
        if (!s.solvable) unsolvable.push_back(level.Level);
        for (const RuleBreak& b : breaks)
            (b.rule == RuleBreak::Rule::Repeat ? repeats : pairsOnly).push_back(b);
        difficultySum += s.difficulty;
        hardest = std::max(hardest, s.difficulty);
        solutions.push_back(std::move(s));
    }

    const std::size_t solved = levels.size() - unsolvable.size();
    std::printf(
        "%zu levels: %zu solvable, %zu unsolvable; items %zu-%zu; difficulty mean %.2f, "
        "max %.2f\n",
        levels.size(), solved, unsolvable.size(), fewest, most,
        solved ? difficultySum / static_cast<double>(solved) : 0.0, hardest);
    std::printf("rules: %zu repeat an earlier level, %zu made only of equal pairs\n",
                repeats.size(), pairsOnly.size());
    const std::vector<double> ramp = DifficultyRamp(solutions, RampBlock);
    std::printf("ramp (mean difficulty of every %d levels):", RampBlock);
    for (double step : ramp) std::printf(" %.2f", step);
    const bool rising = Rising(ramp);
    std::printf(ramp.size() < 2 ? "\n" : rising ? "  rising\n" : "  NOT RISING\n");

    if (!unsolvable.empty()) {
        std::printf("unsolvable levels (index):");
        for (int index : unsolvable) std::printf(" %d", index);
        std::printf("\n");
    }
    if (!repeats.empty()) {
        std::printf("levels that repeat an earlier one (index):");
        for (const RuleBreak& b : repeats) std::printf(" %d (of %d)", b.level, b.earlier);
        std::printf("\n");
    }
    if (!pairsOnly.empty()) {
        std::printf("levels made only of equal pairs (index):");
        for (const RuleBreak& b : pairsOnly) std::printf(" %d", b.level);
        std::printf("\n");
    }
    return unsolvable.empty() && repeats.empty() && pairsOnly.empty() && rising ? 0 : 1;
}
