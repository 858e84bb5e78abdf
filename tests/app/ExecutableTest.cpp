// The executable as a player or a script starts it: options, a headless run, a damaged profile.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "platform/SqliteStore.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace eq {
namespace {

namespace fs = std::filesystem;

// Runs the built executable through a shell and judges it by its exit code, its text and the files
// it leaves behind. Execute joins the quoted program path with the arguments and hands back both
// results in one RunResult, while the fixture brings a temporary folder that DataDirArg turns into
// an option. Tests that need a special starting state write files into that folder before the
// launch, and the profile is read only after the process has ended. The command-line test at the
// end calls the parser directly and starts no process.
struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// The program path is quoted here, but args reaches the shell as written, so a caller has to quote
// any path it puts in.
RunResult Execute(const std::string& args) {
    const test::CommandResult r =
        test::RunCommand(std::string("'") + EQ_TEST_EXE + "' " + args + " 2>&1");
    return {r.exitCode, r.output};
}

class ExecutableTest : public ::testing::Test {
protected:
    std::string DataDirArg() const { return "--data-dir '" + dir.string() + "'"; }
    test::ScopedTempDir temp{"eq-exe"};
    // Bound to what temp.path() returns, so temp must stay declared above it: members are
    // initialised in declaration order.
    const fs::path& dir = temp.path();
};

TEST_F(ExecutableTest, HeadlessRunBootsBothScenesAndExitsCleanly) {
    const RunResult r =
        Execute("--headless --frames 600 --seed 3 --date 2026-12-23 " + DataDirArg());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scene 1 (Game) loaded"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("ran 600 frames; scene Game; level 1"), std::string::npos) << r.output;
    // The file has to appear in the folder that was passed, which shows that --data-dir was heeded
    // and not merely accepted.
    EXPECT_TRUE(fs::exists(dir / "profile.db"));
}

TEST_F(ExecutableTest, GarbageProfileIsSetAsideAndTheGameStillStarts) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the executable opens the file.
    std::ofstream(dir / "profile.db", std::ios::binary) << std::string(4096, '\x5a') << "not a db";
    const RunResult r = Execute("--headless --frames 200 " + DataDirArg());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    int kept = 0;
    // rfind from position 0 can match only at the start, so this is a prefix test that leaves the
    // rest of the name open.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("profile.db.corrupt-", 0) == 0) ++kept;
    EXPECT_EQ(kept, 1) << r.output;
    EXPECT_NE(r.output.find("corrupt"), std::string::npos) << r.output;
}

TEST_F(ExecutableTest, HelpVersionAndBadOptions) {
    const RunResult help = Execute("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--data-dir"), std::string::npos);
    const RunResult version = Execute("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.output.find("equipoise 0."), std::string::npos);
    // A folder given as the script would run no commands and say nothing.
    const std::string folderScript = "--script '" + dir.string() + "'";
    // Each entry breaks one rule: a value that is missing, negative or no number, a day February
    // lacks, a screen with one dimension, an unknown option, a folder as script.
    for (const char* bad : {"--frames", "--frames -3", "--frames ten", "--date 2026-02-30",
                            "--seed x", "--screen 720", "--bogus", folderScript.c_str()}) {
        const RunResult r = Execute(std::string("--headless ") + bad);
        // A refused command line ends with 2 and bad or absent content with 3, so a calling script
        // can tell them apart.
        EXPECT_EQ(r.exitCode, 2) << bad << "\n" << r.output;
        EXPECT_NE(r.output.find("usage:"), std::string::npos) << bad;
    }
}

TEST_F(ExecutableTest, BrokenTableStopsStartUpWithItsLineAndColumn) {
    fs::create_directories(dir / "assets/Data");
    fs::copy_file(fs::path(EQ_SOURCE_DIR) / "assets/Data/LevelData.csv",
                  dir / "assets/Data/LevelData.csv");
    std::ofstream(dir / "assets/Data/ItemData.csv") << "Name;Weight\nApple;0.2\nPear;0,2\n";
    const RunResult r = Execute("--headless --frames 300 " + DataDirArg() + " --assets '" +
                                (dir / "assets").string() + "'");
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("ItemData.csv:3:2"), std::string::npos) << r.output;
}

// The built-in player's last victory is collected as the run ends: its cash and star are in the
// profile though their coins never land.
TEST_F(ExecutableTest, TheLastVictorysRewardIsStoredWhenTheRunEnds) {
    const RunResult r = Execute("--headless --quiet --seed 1 --autoplay 1 " + DataDirArg());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    SqliteStore store(dir / "profile.db");
    // The default of -1 satisfies none of these checks, so a key that was never stored fails
    // instead of passing for a zero.
    EXPECT_EQ(store.GetInt("MaxLevel", -1), 1);
    EXPECT_GE(store.GetInt("Cash", -1), 100) << "the first level pays 100 to 149";
    EXPECT_EQ(store.GetInt("Star", -1), 1);
}

// No assets folder is said as such, rather than blamed on the first template it lacks.
TEST_F(ExecutableTest, AMissingAssetsFolderIsNamed) {
    const RunResult r = Execute("--headless --frames 10 " + DataDirArg() + " --assets '" +
                                (dir / "nowhere").string() + "'");
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("nowhere: no assets folder at that path"), std::string::npos)
        << r.output;
}

TEST(CommandLineTest, ParsesEveryOption) {
    std::string error;
    const auto cl = CommandLine::Parse(
        {"--headless", "--frames", "42", "--frame-time", "0.02", "--data-dir", "/tmp/x", "--seed",
         "9", "--date", "2027-01-05", "--screen", "1125x2436", "--quiet"},
        error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(*cl->frames, 42);
    // 0.02 has no exact binary form, so it is compared within a few units in the last place.
    EXPECT_FLOAT_EQ(cl->frameTime, 0.02f);
    EXPECT_EQ(cl->dataDir, "/tmp/x");
    EXPECT_EQ(*cl->seed, 9u);
    EXPECT_EQ(cl->date->day, 5);
    EXPECT_EQ(cl->screenWidth, 1125);
    EXPECT_EQ(cl->screenHeight, 2436);
    EXPECT_TRUE(cl->quiet);
}

}  // namespace
}  // namespace eq
