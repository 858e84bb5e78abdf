// fuzz_tables — a libFuzzer target over the content path a table takes at start-up: the table
// reader, the item and level loaders (with the game scene's own checks) and the level solver.
//
// Input: an item table, optionally followed by a NUL byte and a level table. Every input must
// end in rows or in a ContentError; anything else (a crash, a sanitizer report, an exception of
// another kind, a hang) is a finding. Run through scripts/fuzz.sh.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/CSVReader.h"
#include "data/LevelTables.h"
#include "platform/ContentError.h"
#include "platform/Log.h"
#include "solver/LevelSolver.h"

namespace {

// The solver tries 2^n assignments a level; the levels of one input share this budget.
constexpr long long kSolverBudget = 1 << 12;

bool Quiet() {
    eq::Log::SetSink([](eq::LogLevel, std::string_view) {});
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = Quiet();
    (void)quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    const eq::TextAsset items{"Data/ItemData", "ItemData.csv", std::string(input.substr(0, nul))};
    const eq::TextAsset levels{"Data/LevelData", "LevelData.csv",
                               nul == std::string_view::npos ? std::string()
                                                             : std::string(input.substr(nul + 1))};

    // The reader alone, on the whole input: rows within the header, lines in order.
    const std::vector<eq::CSVRow> rows = eq::CSVReader::Read(&items);
    int lastLine = 0;
    for (const eq::CSVRow& row : rows) {
        if (row.line <= lastLine) __builtin_trap();
        lastLine = row.line;
    }

    std::unordered_map<std::string, float> weights;
    std::vector<eq::LevelData> loaded;
    try {
        eq::LevelTables::LoadItemData(&items, weights);
        if (levels.text.empty()) return 0;
        eq::LevelTables::SceneChecks scene;
        scene.hasTemplate = [](const std::string& name) { return name.size() % 7 != 3; };
        scene.hasLayout = [](int n) { return n >= 2 && n <= 12; };
        eq::LevelTables::LoadLevelData(&levels, loaded, weights, scene);
    } catch (const eq::ContentError&) {
        return 0;
    }
    // What the loaders let through is what the game plays: bounded, known items, 2 to 12 each.
    long long budget = kSolverBudget;
    for (const eq::LevelData& level : loaded) {
        const int n = static_cast<int>(level.Items.size());
        if (n < eq::LevelTables::MinItems || n > eq::LevelTables::ItemColumns) __builtin_trap();
        for (const std::string& item : level.Items)
            if (!weights.contains(item) || weights.at(item) > eq::LevelTables::MaxWeight)
                __builtin_trap();
        if ((budget -= 1LL << n) < 0) break;
        const eq::LevelSolution solution = eq::SolveLevel(level, weights);
        if (solution.solvable && solution.right.empty()) __builtin_trap();
    }
    return 0;
}
