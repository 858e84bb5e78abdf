// level_check run as a content author runs it: on the shipped tables, and on broken ones.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace eq {
namespace {

namespace fs = std::filesystem;

struct CheckRun {
    int status = -1;
    std::string output;  // standard output and error together
};

CheckRun LevelCheck(const std::string& args) {
    const std::string command = std::string("'") + EQ_LEVEL_CHECK + "' " + args + " 2>&1";
    CheckRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string AssetsArg(const fs::path& dir) {
    return "--assets '" + dir.string() + "'";
}

// An asset folder holding the two tables.
void WriteTables(const fs::path& assets, const std::string& items, const std::string& levels) {
    fs::create_directories(assets / "Data");
    std::ofstream(assets / "Data/ItemData.csv") << items;
    std::ofstream(assets / "Data/LevelData.csv") << levels;
}

const char* const Header =
    "GameMode;Time;Turn;SpecialItem;Item_1;Item_2;Item_3;Item_4;Item_5;Item_6;Item_7;Item_8;"
    "Item_9;Item_10;Item_11;Item_12\n";

TEST(LevelCheckTest, ShippedTablesAreAllSolvable) {
    const CheckRun run = LevelCheck(AssetsArg(fs::path(EQ_SOURCE_DIR) / "assets"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(" 0 unsolvable;"), std::string::npos) << run.output;

    std::istringstream lines(run.output);
    int levels = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("level ", 0) == 0) ++levels;
    EXPECT_GE(levels, 160);
    EXPECT_NE(run.output.find("level   0 (#  1) Normal     2 items  right: "), std::string::npos);
}

TEST(LevelCheckTest, NamesEveryLevelThatCannotBeBalanced) {
    const test::ScopedTempDir dir("level-check");
    WriteTables(
        dir.path(), "Name;Weight\nApple;0.2\nPear;0.2\nEgg;0.05\nKey;0.1\nAnvil;1\n",
        std::string(Header) +
            "Normal;60;5;;Apple;Pear;;;;;;;;;;\n"                             // 0: fine
            "Normal;60;5;;Apple;Egg;;;;;;;;;;\n"                              // 1: 0.2 against 0.05
            "Challenge;60;5;Anvil;Apple;Pear;;;;;;;;;;\n"                     // 2: 0.4 against 1
            "Normal;60;5;;Anvil;Key;Key;Key;Key;Key;Key;Key;Key;Key;Key;\n"   // 3: ten on a plate
            "Challenge;60;5;Anvil;Key;Key;Key;Key;Key;Key;Pear;Pear;;;;\n");  // 4: eight fit
    const CheckRun run = LevelCheck(AssetsArg(dir.path()));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("5 levels: 2 solvable, 3 unsolvable;"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("unsolvable levels (index): 1 2 3\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("level   1 (#  2) Normal     2 items  UNSOLVABLE"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("left: Anvil (special)  1.30 = 1.30"), std::string::npos)
        << run.output;
}

TEST(LevelCheckTest, BrokenContentIsAnErrorOfItsOwn) {
    const test::ScopedTempDir dir("level-check");
    const fs::path comma = dir.path() / "comma";
    WriteTables(comma, "Name;Weight\nApple;0.2\nPear;0,2\n",
                std::string(Header) + "Normal;60;5;;Apple;Pear;;;;;;;;;;\n");
    const fs::path unknown = dir.path() / "unknown";
    WriteTables(unknown, "Name;Weight\nApple;0.2\n",
                std::string(Header) + "Normal;60;5;;Apple;Plum;;;;;;;;;;\n");
    struct Case {
        const char* what;
        fs::path assets;
        const char* mentions;
    };
    const Case cases[] = {
        {"decimal comma", comma, "ItemData.csv"},
        {"unknown item", unknown, "\"Plum\""},
        {"no tables", dir.path() / "nowhere", "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CheckRun run = LevelCheck(AssetsArg(c.assets));
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << run.output;
    }
    EXPECT_EQ(LevelCheck("--frobnicate").status, 2);
}

}  // namespace
}  // namespace eq
