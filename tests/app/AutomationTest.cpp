// The automation of the executable: scripts (touches, calls, state lines, their errors) and the
// built-in player.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameProbe.h"
#include "app/ScriptRunner.h"
#include "gameplay/Balance.h"
#include "gameplay/Item.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Plate.h"
#include "gameplay/SlotManager.h"
#include "platform/LocalTransfer.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameScenes.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"
#include "ui/UI_Game.h"

namespace eq {
namespace {

// The exit code stays -1 until a command has filled it in, so an unset result cannot pass for
// success.
struct RunResult {
    int exitCode = -1;
    std::string out, all;
};

// Runs the executable; stdout goes to out, stdout and stderr together to all.
RunResult Execute(const std::string& args, const std::string& dir) {
    // stderr gets a file of its own so that stdout stays unmixed; some tests check stdout from its
    // very first character.
    const std::string errFile = dir + "/stderr.txt";
    // The shell parses args as written, so a caller can pass its own quotes and redirections, as
    // the standard input test does with "<". The fixed seed keeps runs repeatable, and runs given
    // the same dir share one data directory.
    const test::CommandResult r =
        test::RunCommand(std::string("'") + EQ_TEST_EXE + "' --headless --quiet --seed 5 " +
                         "--data-dir '" + dir + "' " + args + " 2>'" + errFile + "'");
    std::ifstream err(errFile);
    std::stringstream e;
    e << err.rdbuf();
    return {r.exitCode, r.output, r.output + e.str()};
}

// The game scene on the headless backend with a script runner over it, as `--script` runs it.
struct ScriptedGame {
    ScriptedGame() {
        RegisterGameScenes(world);
        world.LoadScene(kGameSceneIndex);
    }
    // Declaration order matters: the backend refers to the world, and the script runner to all
    // three members above it, so each must be built before its users and destroyed after them. The
    // constructor body loads the scene once all four exist.
    World world;
    HeadlessBackend backend{world};
    std::ostringstream out;
    ScriptRunner script{world, backend, out};
};

class AutomationTest : public ::testing::Test {
protected:
    // Each call overwrites the same file, so a script has to be run before the next one is
    // written. The temporary stream closes at the end of its statement, which puts the text on
    // disk before the path is returned.
    std::string Script(const std::string& text) {
        const std::string path = temp.path().string() + "/script.txt";
        std::ofstream(path) << text;
        return path;
    }
    // Each test gets a fresh fixture and with it a new directory, so no profile carries over from
    // one test to another.
    test::ScopedTempDir temp{"eq-auto"};
};

TEST_F(AutomationTest, ScriptTouchesPlayALevelAndStateReportsIt) {
    ScriptedGame game;
    World& world = game.world;
    std::ostringstream& out = game.out;
    ScriptRunner& script = game.script;
    std::string error;
    ASSERT_TRUE(script.RunLine("frames 2", 1, error)) << error;
    ASSERT_TRUE(script.RunLine("button TapToStart", 2, error)) << error;
    ASSERT_TRUE(script.RunLine("seconds 2", 3, error)) << error;

    // Drag the first item to the right plate with down, move and up lines.
    GameProbe g(world);
    // The item and both end points are read before the touch begins, while the item is still in
    // its slot and the beam has not yet reacted to it.
    Item* item = g.level->slots->slots[0]->item;
    const Vector2 from = g.ScreenPoint(*item);
    const Vector3 to = g.camera->WorldToScreenPoint(g.level->balance->plateRight->tf->position());
    std::ostringstream drag;
    // A frame passes between down, move and up so that the game sees them as separate steps of a
    // drag; the two seconds let the item land before state reports it.
    drag << "down " << from.x << " " << from.y << "\nframes 1\nmove " << to.x << " " << to.y
         << "\nframes 1\nup " << to.x << " " << to.y << "\nseconds 2\nstate\n";
    std::istringstream lines(drag.str());
    ASSERT_TRUE(script.Run(lines, error)) << error;

    const std::string state = out.str();
    EXPECT_EQ(state.back(), '\n');
    // The first newline is also the last character, so the output is exactly one line.
    EXPECT_EQ(state.find('\n'), state.size() - 1) << "one line";
    for (const char* key :
         {"\"PlayingLevel\":0", "\"maxLevel\":0", "\"cash\":", "\"stars\":", "\"magnifiers\":",
          "\"gameState\":\"GamePlay\"", "\"screens\":[",
          "\"backTop\":", "\"beam\":{\"state\":", "\"angle\":", "\"slots\":[", "\"screen\":["})
        EXPECT_NE(state.find(key), std::string::npos) << key << " in " << state;
    EXPECT_NE(state.find("\"right\":{\"weight\":"), std::string::npos) << state;
    EXPECT_NE(state.find("\"count\":1"), std::string::npos) << "the item landed: " << state;
    EXPECT_NE(state.find("\"area\":\"StackRight\""), std::string::npos) << state;
}

TEST_F(AutomationTest, ButtonLinesTapTheTopmostButtonAsAFingerWould) {
    ScriptedGame game;
    std::ostringstream& out = game.out;
    ScriptRunner& script = game.script;
    std::string error;
    ASSERT_TRUE(script.RunLine("seconds 2", 1, error)) << error;

    // The number passed to RunLine is the one the error reports, here 2.
    EXPECT_FALSE(script.RunLine("button NoSuchButton", 2, error));
    EXPECT_NE(error.find("script line 2: no shown button \"NoSuchButton\""), std::string::npos)
        << error;

    // A touch-blocking screen over the menu takes the tap, so the line says what covers it.
    UI_Game& ui = *UI_Game::Instance();
    // With the blocker open, the same button line that succeeds further down must fail, which
    // shows that the tap respects what lies on top instead of calling the handler directly.
    UI_Canvas* blocker = ui.OpenUI(UI_ID::BlockRaycast);
    EXPECT_FALSE(script.RunLine("button TapToStart", 3, error));
    EXPECT_NE(error.find("is covered by"), std::string::npos) << error;
    blocker->Close();

    ASSERT_TRUE(script.RunLine("button TapToStart", 4, error)) << error;
    ASSERT_TRUE(script.RunLine("seconds 1", 5, error)) << error;
    ASSERT_TRUE(script.RunLine("state", 6, error)) << error;
    EXPECT_NE(out.str().find("\"gameState\":\"GamePlay\""), std::string::npos) << out.str();
    // The comma after GamePlay requires at least one more screen in the list behind it.
    EXPECT_NE(out.str().find("\"screens\":[\"GamePlay\","), std::string::npos) << out.str();
}

TEST_F(AutomationTest, BadScriptLinesStopWithTheirNumber) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case c : {Case{"frames 10\njump 3\n", "script line 2: unknown command \"jump\""},
                         Case{"down 12\n", "script line 1: down takes two numbers"},
                         Case{"# a comment\n\nframes -1\n", "script line 3: frames takes"},
                         Case{"frames 200\ncall Nobody.Home\n", "script line 2: unknown operation"},
                         Case{"call LevelManager.Play\n", "script line 1: the game scene is not"},
                         Case{"seconds soon\n", "script line 1: seconds takes"}}) {
        const RunResult r = Execute("--script '" + Script(c.script) + "'", temp.path().string());
        EXPECT_EQ(r.exitCode, 4) << c.script << r.all;
        EXPECT_NE(r.all.find(c.message), std::string::npos) << r.all;
    }
    // A script that cannot be opened ends with the same exit code 4 as a bad line.
    const RunResult missing = Execute("--script /no/such/script", temp.path().string());
    EXPECT_EQ(missing.exitCode, 4);
}

TEST_F(AutomationTest, ScriptFromStandardInputPrintsState) {
    const RunResult r =
        Execute("--script - < '" + Script("seconds 2\nstate\n") + "'", temp.path().string());
    EXPECT_EQ(r.exitCode, 0) << r.all;
    // rfind with position 0 matches only at the start, so nothing may be printed ahead of the
    // state line.
    EXPECT_EQ(r.out.rfind("{\"PlayingLevel\":0", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\"screens\":[\"MainMenu\"]"), std::string::npos) << r.out;
}

// The save code through the executable: one run keeps the code on its clipboard and in its
// save file; a second, fresh, loads it from a `clipboard` line, a third from the file it names.
TEST_F(AutomationTest, ASaveCodeGoesOutByClipboardAndFileAndComesBackInAFreshRun) {
    const std::string open =
        "seconds 3\nbutton SettingButton\nseconds 0.5\nbutton SaveCodeButton\nseconds 0.5\n";
    const std::string a = temp.path().string() + "/a";
    for (const char* sub : {"/a", "/b", "/c"})
        std::filesystem::create_directory(temp.path().string() + sub);
    const RunResult out = Execute("--script '" +
                                      Script("profile midgame\n" + open + "button CopyButton\n" +
                                             "button SaveFileButton\nstate\n") +
                                      "'",
                                  a);
    ASSERT_EQ(out.exitCode, 0) << out.all;
    std::ifstream file(a + "/" + LocalTransfer::kFileName);
    std::string code;
    ASSERT_TRUE(std::getline(file, code)) << "the save file beside the profile";
    EXPECT_EQ(code.rfind("EQ-", 0), 0u) << code;
    EXPECT_NE(
        out.out.find("\"saveCode\":{\"clipboard\":\"" + code + "\",\"file\":\"" + code + "\\n\"}"),
        std::string::npos)
        << out.out;

    const std::string load = "seconds 0.5\nbutton LoadButton\nseconds 1\nstate\n";
    for (const auto& [how, args] :
         {std::pair{std::string("clipboard ") + code + "\n" + open + "button PasteButton\n",
                    std::string()},
          std::pair{open + "button OpenFileButton\n",
                    "--save-file '" + a + "/" + LocalTransfer::kFileName + "' "}}) {
        const std::string dir = temp.path().string() + "/" + (args.empty() ? "b" : "c");
        const RunResult in = Execute(args + "--script '" + Script(how + load) + "'", dir);
        ASSERT_EQ(in.exitCode, 0) << in.all;
        EXPECT_EQ(in.out.rfind("{\"PlayingLevel\":24", 0), 0u) << how << in.out;
        EXPECT_NE(in.out.find("\"cash\":3000"), std::string::npos) << in.out;
    }
}

TEST_F(AutomationTest, TheBuiltInPlayerWinsLevelsByTouchIncludingAChallenge) {
    // Levels in this report count from 1, unlike PlayingLevel, which is 0 on a fresh profile:
    // twelve wins cover levels 1 to 12, the challenge at 10 among them, and the next run starts at
    // 13.
    const RunResult r = Execute("--autoplay 12", temp.path().string());
    EXPECT_EQ(r.exitCode, 0) << r.all;
    EXPECT_EQ(r.out.rfind("{\"levels\":12,\"won\":12,", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("{\"level\":10,\"mode\":\"Challenge\""), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\"won\":false"), std::string::npos) << r.out;
    // The profile moved on: a second run carries on from level 13.
    const RunResult again = Execute("--autoplay 1", temp.path().string());
    EXPECT_NE(again.out.find("{\"level\":13,"), std::string::npos) << again.out;
}

}  // namespace
}  // namespace eq
