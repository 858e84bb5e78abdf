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

// What one run of the tool gave back. The status stays -1 when the pipe cannot be opened or the
// process ends without a normal exit, so it matches none of the expected codes 0, 1 and 2.
struct CheckRun {
    int status = -1;
    std::string output;  // standard output and error together
};

CheckRun LevelCheck(const std::string& args) {
    // The quotes keep a tool path with spaces in one piece. Standard error is sent into the same
    // pipe, since popen reads standard output only and the tests look for error messages too.
    const std::string command = std::string("'") + EQ_LEVEL_CHECK + "' " + args + " 2>&1";
    CheckRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    // Reads until the pipe is at its end, before pclose, so the tool can finish writing however
    // much it prints.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself; the code can be taken out only after
    // a normal exit.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string AssetsArg(const fs::path& dir) {
    return "--assets '" + dir.string() + "'";
}

// An asset folder holding the two tables.
void WriteTables(const fs::path& assets, const std::string& items, const std::string& levels) {
    fs::create_directories(assets / "Data");
    // Each stream is a temporary that closes at the end of its statement, so both tables are on
    // disk before the tool starts.
    std::ofstream(assets / "Data/ItemData.csv") << items;
    std::ofstream(assets / "Data/LevelData.csv") << levels;
}

// Four level fields, then twelve item slots. Rows below pad unused slots with empty fields: two
// items are followed by ten semicolons.
const char* const Header =
    "GameMode;Time;Turn;SpecialItem;Item_1;Item_2;Item_3;Item_4;Item_5;Item_6;Item_7;Item_8;"
    "Item_9;Item_10;Item_11;Item_12\n";

TEST(LevelCheckTest, ShippedTablesAreSolvableFreshAndRising) {
    const CheckRun run = LevelCheck(AssetsArg(fs::path(EQ_SOURCE_DIR) / "assets"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(" 0 unsolvable;"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("rules: 0 repeat an earlier level, 0 made only of equal pairs\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("  rising\n"), std::string::npos) << run.output;

    std::istringstream lines(run.output);
    int levels = 0;
    // Counts lines that begin with "level " including the space, so a summary line beginning with
    // "levels" is left out.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("level ", 0) == 0) ++levels;
    EXPECT_GE(levels, 160);
    EXPECT_NE(run.output.find("level   0 (#  1) Normal     2 items  right: "), std::string::npos);
}

// Exit code 1 means the tables were read but some level failed. Level 3 would balance at 1 against
// ten keys of 0.1, yet ten stacks are too many for a plate; level 4 reaches the same 1 with six
// keys and two pears, eight stacks.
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
    // Plates start at 0.30, so the anvil's 1 shows as 1.30.
    EXPECT_NE(run.output.find("left: Anvil (special)  1.30 = 1.30"), std::string::npos)
        << run.output;
}

// All six levels can be balanced, so exit code 1 comes from the rules alone. Repeats are found by
// weight: level 3 sets 0.1 + 0.2 against 0.3 as level 1 does, and level 5 matches the anvil with
// 0.8 + 0.2 as level 4 does, its egg being left over. Level 0 is an equal pair too but is not
// reported.
TEST(LevelCheckTest, NamesEveryLevelThatBreaksARule) {
    const test::ScopedTempDir dir("level-check");
    WriteTables(dir.path(),
                "Name;Weight\nApple;0.2\nPear;0.2\nEgg;0.05\nKey;0.1\nCup;0.3\nBook;0.8\nAnvil;1\n",
                std::string(Header) +
                    "Normal;60;5;;Apple;Pear;;;;;;;;;;\n"     // 0: the first lesson
                    "Normal;60;5;;Cup;Key;Apple;;;;;;;;;\n"   // 1
                    "Normal;60;5;;Key;Egg;Egg;Key;;;;;;;;\n"  // 2: equal pairs only
                    "Normal;60;5;;Key;Pear;Cup;;;;;;;;;\n"    // 3: level 1, a pear for the apple
                    "Challenge;60;5;Anvil;Book;Apple;Key;;;;;;;;;\n"   // 4
                    "Challenge;60;5;Anvil;Egg;Pear;Book;;;;;;;;;\n");  // 5: level 4's answer
    const CheckRun run = LevelCheck(AssetsArg(dir.path()));
    EXPECT_EQ(run.status, 1) << run.output;
    const char* const expected[] = {
        "6 levels: 6 solvable, 0 unsolvable;",
        "rules: 2 repeat an earlier level, 1 made only of equal pairs\n",
        "difficulty 2.00  REPEATS level 1\n",
        "  EQUAL PAIRS ONLY\n",
        "levels that repeat an earlier one (index): 3 (of 1) 5 (of 4)\n",
        "levels made only of equal pairs (index): 2\n",
    };
    for (const char* text : expected) EXPECT_NE(run.output.find(text), std::string::npos) << text;
    // The list of unsolvable levels is left out altogether when there are none.
    EXPECT_EQ(run.output.find("unsolvable levels"), std::string::npos) << run.output;
}

TEST(LevelCheckTest, ARampThatFallsFails) {
    // Twenty levels of five items, then twenty of three: each new, each solvable, and the second
    // twenty easier than the first. Items "w<n>" weigh n hundredths.
    std::string items = "Name;Weight\n";
    // The padding zero keeps the weights in hundredths: w7 weighs 0.07, where 0.7 would be w70.
    for (int n = 1; n <= 99; ++n)
        items += "w" + std::to_string(n) + ";0." + (n < 10 ? "0" : "") + std::to_string(n) + "\n";
    const auto w = [](int n) { return "w" + std::to_string(n); };
    std::string levels = Header;
    // Every row shifts the weights, so no two levels share an answer. For k = 0 the plates hold 10
    // + 20 + 30 = 25 + 35 = 60, and for k = 19 they hold 29 + 39 + 49 = 44 + 73 = 117, within the
    // 99 weights defined.
    for (int k = 0; k < 20; ++k)  // (10+k) + (20+k) + (30+k) = (25+k) + (35+2k)
        levels += "Normal;60;5;;" + w(10 + k) + ";" + w(20 + k) + ";" + w(30 + k) + ";" +
                  w(25 + k) + ";" + w(35 + 2 * k) + ";;;;;;;\n";
    for (int k = 0; k < 20; ++k)  // (10+k) + (20+k) = 30+2k
        levels +=
            "Normal;60;5;;" + w(10 + k) + ";" + w(20 + k) + ";" + w(30 + 2 * k) + ";;;;;;;;;\n";
    const test::ScopedTempDir dir("level-check");
    WriteTables(dir.path(), items, levels);
    const CheckRun run = LevelCheck(AssetsArg(dir.path()));
    EXPECT_EQ(run.status, 1) << run.output;
    // With both rule counts at zero, the exit code 1 is not owed to a broken rule but to the ramp,
    // whose two blocks of twenty match the two loops.
    EXPECT_NE(run.output.find("rules: 0 repeat an earlier level, 0 made only of equal pairs\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("ramp (mean difficulty of every 20 levels): "), std::string::npos);
    EXPECT_NE(run.output.find("  NOT RISING\n"), std::string::npos) << run.output;
}

// Exit code 2 sets input that cannot be used apart from levels that merely fail, which give 1.
// Each case must also name its culprit in the output.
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
    // An option the tool does not know gives the same code as broken content.
    EXPECT_EQ(LevelCheck("--frobnicate").status, 2);
}

}  // namespace
}  // namespace eq
