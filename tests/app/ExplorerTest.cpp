// The explorer and the script commands it rests on: the sounds of the state line, pausing the
// application, starting from a named profile, restarting the game, a check that fires, and a run
// that a seed repeats.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace eq {
namespace {

namespace fs = std::filesystem;

// Drives the executable with small script files and with the explorer's options, then examines the
// exit code and the printed text. Script writes the commands to a temporary file and returns its
// quoted path, Headless supplies the fixed options, and Run adds the program path and decides
// whether standard error is kept. Two free helpers work on the captured text: Fields cuts out the
// parts to compare, and WithoutTimes removes what may differ between equal runs. Launches made
// through Headless within one test share a profile folder.
class ExplorerTest : public ::testing::Test {
protected:
    // Without errors, standard error goes to /dev/null and cannot mix with text that is parsed or
    // compared. The default keeps it for tests that look for a message.
    test::CommandResult Run(const std::string& args, bool withErrors = true) {
        return test::RunCommand(std::string("'") + EQ_TEST_EXE + "' " + args +
                                (withErrors ? " 2>&1" : " 2>/dev/null"));
    }
    // A second call with the same name overwrites the file, as the loop over bad.script does.
    std::string Script(const std::string& name, const std::string& text) {
        const fs::path path = temp.path() / name;
        std::ofstream(path) << text;
        return "'" + path.string() + "'";
    }
    // The closing space matters: callers append the next option directly.
    std::string Headless() const {
        return "--headless --quiet --seed 5 --date 2026-12-23 --data-dir '" +
               (temp.path() / "profile").string() + "' ";
    }
    test::ScopedTempDir temp{"eq-explorer"};
};

// Lines of the output that hold the field, in order.
std::vector<std::string> Fields(const std::string& output, const std::string& key) {
    std::vector<std::string> found;
    for (size_t at = output.find(key); at != std::string::npos; at = output.find(key, at + 1)) {
        // The piece runs from the key to the first closing bracket, inclusive. That suits a flat
        // list; a nested one would be cut at its inner bracket.
        const size_t end = output.find(']', at);
        found.push_back(output.substr(at, end - at + 1));
    }
    return found;
}

TEST_F(ExplorerTest, StateTellsTheSoundsSinceTheLastReportAndThePause) {
    // The five state commands report after start-up, a second after the button, at once again,
    // during the pause and after it. A frame passes between each pause command and its report.
    const auto r = Run(Headless() + "--script " +
                           Script("sounds.script",
                                  "profile midgame\nseconds 3\nstate\nbutton SettingButton\n"
                                  "seconds 1\nstate\nstate\npause on\nframes 1\nstate\n"
                                  "pause off\nframes 1\nstate\n"),
                       false);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto sounds = Fields(r.output, "\"sounds\":[");
    // Asserted because the next lines index into the list. The first report is left uncompared, as
    // it holds whatever start-up played.
    ASSERT_EQ(sounds.size(), 5u) << r.output;
    EXPECT_EQ(sounds[1], "\"sounds\":[\"SFX_Click\"]") << "the settings pop-up opening";
    EXPECT_EQ(sounds[2], "\"sounds\":[]") << "a report tells only what is new";
    std::vector<bool> on;
    // The key with its quotes and colon is nine characters long, so the value begins at + 9.
    // Anything but true counts as false.
    for (size_t at = r.output.find("\"paused\":"); at != std::string::npos;
         at = r.output.find("\"paused\":", at + 1))
        on.push_back(r.output.compare(at + 9, 4, "true") == 0);
    EXPECT_EQ(on, (std::vector<bool>{false, false, false, true, false}));
}

TEST_F(ExplorerTest, ScriptCommandsRefuseBadArguments) {
    for (const char* line : {"pause maybe", "pause", "profile nobody", "profile"}) {
        const auto r = Run(Headless() + "--script " + Script("bad.script", std::string(line) + "\n"));
        EXPECT_EQ(r.exitCode, 4) << line << ": " << r.output;
        EXPECT_NE(r.output.find("script line 1"), std::string::npos) << r.output;
    }
    // A profile is written before the game reads it, not after.
    const auto late = Run(Headless() + "--script " + Script("late.script", "seconds 3\nprofile fresh\n"));
    // Three seconds have been played when the profile is asked for, so it is refused with the same
    // code as a bad argument.
    EXPECT_EQ(late.exitCode, 4) << late.output;
}

TEST_F(ExplorerTest, AProfileStartsTheGameWhereItSays) {
    const auto r = Run(Headless() + "--script " +
                           Script("p.script", "profile challenge\nseconds 3\nstate\n"),
                       false);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The comma closes the number, so 90 would not pass for 9.
    EXPECT_NE(r.output.find("\"maxLevel\":9,"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"Event\""), std::string::npos) << "level 10 is announced";
}

TEST_F(ExplorerTest, ChecksPassAPlainScriptAndCatchProgressThatWasNotEarned) {
    // Both runs share these steps. The first shows that they raise no finding, so one in the
    // second comes from the added call.
    const std::string play =
        "profile midgame\nseconds 2\nbutton TapToStart\nseconds 2\nback\nframes 30\n";
    const auto clean = Run("--quiet --seed 2 --explore-check " + Script("clean.script", play));
    EXPECT_EQ(clean.exitCode, 0) << clean.output;
    // The level moves on with no win and no skip paid for.
    const auto cheat = Run("--quiet --seed 2 --explore-check " +
                           Script("cheat.script", play + "call UserData.NextLevel\nframes 2\n"));
    EXPECT_EQ(cheat.exitCode, 7) << cheat.output;
    EXPECT_NE(cheat.output.find("FOUND ledger.progress"), std::string::npos) << cheat.output;
}

// The game ended and started again on the same profile, closed or killed, is the explorer's to
// do (a scripted run of the executable is one game); a plain game goes through both with every
// check, and what the screen shows is checked against the profile: a skin granted behind the
// open shop leaves its lock shown.
TEST_F(ExplorerTest, RestartsCarryTheProfileOverAndTheScreenIsCheckedAgainstIt) {
    const std::string play = "profile midgame\nseconds 2\nbutton TapToStart\nseconds 1\n";
    const std::string restarts =
        play + "restart kill\nseconds 2\n" + play.substr(play.find("button")) +
        "pause on\nframes 3\nrestart kill\nseconds 2\nrestart clean\nseconds 2\n";
    const auto both = Run("--quiet --seed 2 --explore-check " + Script("r.script", restarts));
    EXPECT_EQ(both.exitCode, 0) << both.output;
    const auto scripted = Run(Headless() + "--script " + Script("r.script", restarts));
    EXPECT_EQ(scripted.exitCode, 4) << scripted.output;
    EXPECT_NE(scripted.output.find("--explore-check"), std::string::npos) << scripted.output;
    const auto bad = Run("--quiet --seed 2 --explore-check " +
                         Script("bad.script", play + "restart maybe\nseconds 2\n"));
    EXPECT_EQ(bad.exitCode, 7) << bad.output;
    EXPECT_NE(bad.output.find("restart takes clean or kill"), std::string::npos) << bad.output;

    const auto behind = Run("--quiet --seed 2 --explore-check " +
                            Script("lock.script", "profile midgame\nseconds 2\nbutton ShopButton\n"
                                                  "seconds 1\ncall ItemManager.CollectItem\n"
                                                  "frames 2\n"));
    EXPECT_EQ(behind.exitCode, 7) << behind.output;
    EXPECT_NE(behind.output.find("FOUND screen.locks: the shop shows"), std::string::npos)
        << behind.output;
}

// A video watched for an amount its screen shows pays exactly that amount, read from the screen:
// the shop's "+2000", and the challenge's "CLAIM x5" under its reward of 1000, five times it. The
// same videos with 100 more slipped in before they pay are caught.
TEST_F(ExplorerTest, AVideoPaysExactlyTheAmountItsScreenShowed) {
    const std::string shop =
        "profile midgame\nseconds 6\nbutton ShopButton\nseconds 1\nbutton AdsButton\n";
    // Level 10's bucket is balanced by a pear and the present on the right.
    const std::string challenge =
        "profile challenge\nseconds 2\nbutton PlayButton\nseconds 2\n"
        "down 232 336\nframes 1\nmove 400 600\nframes 1\nup 542 751\nseconds 1\n"
        "down 488 332\nframes 1\nmove 520 600\nframes 1\nup 542 751\nseconds 6\n"
        "button ClaimButtonX3\n";
    const std::string watch = "frames 2\nads finish\nframes 2\n";
    const std::string close = "button Close\n";
    struct Case {
        const char* name;
        std::string start;
        const char* paid;  // the failure the 100 more gives
    };
    for (const Case& c :
         {Case{"shop", shop, "Shop's AdsButton paid 2100 cash where 2000 were shown"},
          Case{"challenge", challenge,
               "ChallengeGame's ClaimButtonX3 paid 5100 cash where 5000 were shown"}}) {
        SCOPED_TRACE(c.name);
        const auto paid = Run("--quiet --seed 2 --explore-check " +
                              Script("paid.script", c.start + watch + close + "seconds 3\n"));
        EXPECT_EQ(paid.exitCode, 0) << paid.output;
        const auto more =
            Run("--quiet --seed 2 --explore-check " +
                Script("more.script",
                       c.start + watch + "call UserData.AddCash.100\n" + close + "seconds 3\n"));
        EXPECT_EQ(more.exitCode, 7) << more.output;
        EXPECT_NE(more.output.find(std::string("FOUND ledger.video-amount: a video watched to the "
                                               "end for ") + c.paid),
                  std::string::npos)
            << more.output;
    }
}

// Every finding kept under tests/app/explorer-found replays clean, with the seed it was found
// with (on its first line).
TEST_F(ExplorerTest, TheFindingsKeptReplayCleanUnderEveryCheck) {
    const fs::path folder = fs::path(EQ_SOURCE_DIR) / "tests" / "app" / "explorer-found";
    int replayed = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        if (e.path().extension() != ".script") continue;
        SCOPED_TRACE(e.path().filename().string());
        std::ifstream in(e.path());
        std::string first;
        std::getline(in, first);
        const std::string tag = "# explorer: seed ";
        ASSERT_EQ(first.rfind(tag, 0), 0u) << first;
        const std::string seed = first.substr(tag.size(), first.find(',') - tag.size());
        const auto r = Run("--headless --quiet --date 2026-12-23 --seed " + seed +
                           " --explore-check '" + e.path().string() + "'");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("passes every check"), std::string::npos) << r.output;
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no script in " << folder;
}

// The figures line tells the time taken, which differs; everything else is the seed's.
std::string WithoutTimes(const std::string& output) {
    std::string out;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        // A last line without a newline ends at the end of the text; start then passes the size
        // and the loop stops.
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        // The figures line is cut before " frames in ", which drops the time and all that follows.
        // If that marker is absent, find gives npos and substr keeps the whole line.
        out += line.rfind("explored ", 0) == 0 ? line.substr(0, line.find(" frames in ")) : line;
        out += '\n';
        start = end + 1;
    }
    return out;
}

TEST_F(ExplorerTest, TheSameSeedPlaysTheSameRun) {
    const std::string args =
        "--quiet --explore 4,9 --explore-profile midgame,newday --explore-steps 120 "
        "--explore-skip ledger.video-unpaid --explore-skip \"liveness.stuck~top Setting\"";
    const auto a = Run(args, false);
    const auto b = Run(args, false);
    EXPECT_NE(a.output.find("explored 4 runs (2 seeds x 2 profiles), "), std::string::npos)
        << a.output;
    // The runs end the game and start it again, both ways, and still repeat.
    EXPECT_EQ(a.output.find(" 0 clean restarts"), std::string::npos) << a.output;
    EXPECT_EQ(a.output.find(" 0 killed"), std::string::npos) << a.output;
    EXPECT_EQ(WithoutTimes(a.output), WithoutTimes(b.output));
    EXPECT_EQ(a.exitCode, b.exitCode);
    const auto bad = Run("--explore 1 --explore-skip no.such-check");
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
}

}  // namespace
}  // namespace eq
