// `--screenshot` draws the frames of a script and writes the last one as a PNG; it refuses to
// run headless and fails, saying why, where there is nothing to draw on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/desktop/PngFile.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace eq::test {
namespace {

std::string Exe() {
    return std::string("'") + EQ_TEST_EXE + "'";
}

TEST(Screenshot, AScriptedLevelInPlayIsWrittenAsAPicture) {
    if (!std::getenv("DISPLAY") && !std::getenv("EQ_REQUIRE_DISPLAY"))
        GTEST_SKIP() << "no display to draw on";
    ScopedTempDir dir;
    const std::filesystem::path png = dir.path() / "level.png";
    const std::string script = std::string(EQ_SOURCE_DIR) + "/docs/screenshots/level.txt";
    const CommandResult r = RunCommand(Exe() + " --quiet --seed 1 --date 2026-12-23 --data-dir '" +
                                       dir.path().string() + "' --script '" + script +
                                       "' --screenshot '" + png.string() + "' --frames 1 2>&1");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The script's state line shows the level the picture is of: one item on each plate and
    // the beam leaning.
    EXPECT_NE(r.output.find("\"left\":{\"weight\":0.63"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"state\":5"), std::string::npos) << r.output;

    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(desktop::ReadPng(png, w, h, rgba));
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    std::set<std::uint32_t> colours;
    for (size_t i = 0; i < rgba.size(); i += 4 * 101)
        colours.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "the picture is nearly blank";
}

TEST(Screenshot, NeedsSomethingToDrawOn) {
    ScopedTempDir dir;
    const std::string out = (dir.path() / "x.png").string();
    const CommandResult headless =
        RunCommand(Exe() + " --headless --screenshot '" + out + "' 2>&1");
    EXPECT_EQ(headless.exitCode, 2) << headless.output;
    EXPECT_NE(headless.output.find("cannot run --headless"), std::string::npos);

    const CommandResult blind =
        RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + Exe() + " --quiet --data-dir '" +
                   dir.path().string() + "' --screenshot '" + out + "' 2>&1");
    EXPECT_EQ(blind.exitCode, 6) << blind.output;
    EXPECT_NE(blind.output.find("cannot draw the screenshot"), std::string::npos) << blind.output;
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace eq::test
