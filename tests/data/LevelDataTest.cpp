/*
 * Checks that a level record converts the texts of its table cells into a mode, a time and a move
 * count, and throws when one does not fit.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/ParseEnumError.h"
#include "data/LevelData.h"

namespace eq {
namespace {

TEST(LevelDataTest, ConvertsTheTableTexts) {
    const LevelData level(4, "challenge", "45.5", "Teapot", "12");
    EXPECT_EQ(level.Level, 4);
    EXPECT_EQ(level.GameMode, GameMode::Challenge);
    EXPECT_EQ(level.Time, 45.5f);
    EXPECT_EQ(level.SpecialItem, "Teapot");
    EXPECT_EQ(level.Move, 12);
    EXPECT_TRUE(level.Items.empty());
}

TEST(LevelDataTest, BadTextThrowsNamingIt) {
    EXPECT_THROW(LevelData(0, "Hard", "1", "", "1"), ParseEnumError);
    try {
        // The number must fill the whole text; reading the 1 and ignoring the rest would hide a
        // typing error.
        LevelData(0, "Normal", "1 s", "", "1");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"1 s\""), std::string::npos) << e.what();
    }
    EXPECT_THROW(LevelData(0, "Normal", "1", "", "ten"), std::invalid_argument);
}

}  // namespace
}  // namespace eq
