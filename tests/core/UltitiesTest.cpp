/*
 * Checks how text is turned into an enumeration value and how names are compared without regard to
 * case. ParseEnum has to accept a whole name in any case or the number of a value, and throw
 * ParseEnumError for everything else tried here. That error must carry both the rejected text and
 * the list of valid names, so a caller can report it as it stands.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Ultities.h"

namespace eq {
namespace {

TEST(UltitiesTest, ParseEnumIgnoresCaseAndTakesNumbers) {
    const struct {
        const char* text;
        GameMode mode;
    } cases[] = {{"normal", GameMode::Normal},
                 {"Normal", GameMode::Normal},
                 {"NORMAL", GameMode::Normal},
                 {"challenge", GameMode::Challenge},
                 {"cHaLlEnGe", GameMode::Challenge},
                 {"1", GameMode::Challenge},
                 {"0", GameMode::Normal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Ultities::ParseEnum<GameMode>(c.text), c.mode);
    }
    // Any enumeration with names works, not only the game mode.
    EXPECT_EQ(Ultities::ParseEnum<Area>("inventory"), Area::Inventory);
    EXPECT_EQ(Ultities::ParseEnum<Area>("1"), Area::StackLeft);
}

TEST(UltitiesTest, ParseEnumRejectsOtherText) {
    // The text must match as a whole: spaces are not trimmed and trailing characters are not
    // ignored. "2" is one past Challenge, so a number needs a named value behind it.
    for (const char* text : {"Chalenge", "", "2", "-1", " Normal", "Normal ", "1.0", "Normal;"}) {
        SCOPED_TRACE(text);
        try {
            Ultities::ParseEnum<GameMode>(text);
            ADD_FAILURE() << "no error";
        } catch (const ParseEnumError& e) {
            const std::string what = e.what();
            // Searches for the text with its quotes, so even the empty string must be visible in
            // the message as a pair of quotes.
            EXPECT_NE(what.find("\"" + std::string(text) + "\""), std::string::npos) << what;
            EXPECT_NE(what.find("Normal, Challenge"), std::string::npos) << what;
            EXPECT_EQ(e.value(), text);
        }
    }
}

TEST(UltitiesTest, EqualsIgnoreCaseIsAsciiOnly) {
    EXPECT_TRUE(Ultities::EqualsIgnoreCase("GamePlay", "gameplay"));
    EXPECT_FALSE(Ultities::EqualsIgnoreCase("Game", "Games"));
    // '@' and '`' sit next to the letters; a sloppy "c | 0x20" would fold them onto each other.
    EXPECT_FALSE(Ultities::EqualsIgnoreCase("@", "`"));
    // The second bytes, 0x89 and 0xA9, differ in the 0x20 bit alone, so folding byte by byte
    // without a check for letters would make the two equal.
    EXPECT_FALSE(Ultities::EqualsIgnoreCase("\xC3\x89", "\xC3\xA9"));  // É and é stay different
}

}  // namespace
}  // namespace eq
