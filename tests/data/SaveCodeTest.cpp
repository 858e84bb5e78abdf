// The save code over an in-memory profile: a rich profile carried whole to an empty store, the
// forgiving ways a person copies a code, and a table of codes that must be refused without
// changing one stored value.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "data/ProfileBuilder.h"
#include "data/SaveCode.h"
#include "platform/MemoryStore.h"
#include "platform/World.h"

namespace eq {
namespace {

// A small game: 30 levels, three balance skins and two stands.
SaveCode::Shape TestShape() {
    SaveCode::Shape shape;
    shape.levelCount = 30;
    shape.scaleVideos = {0, 3, 5};
    shape.rootVideos = {0, 2};
    return shape;
}

// The value the game reads for a key that is absent.
int AbsentValue(const std::string& key) {
    for (const char* one : {UserData::Key_Magnifier, UserData::Key_SoundIsOn})
        if (key == one) return 1;
    if (key == UserData::Key_Day || key.rfind(UserData::Key_DailyItem, 0) == 0) return -1;
    return 0;
}

// Every key either store holds, as the game reads it from each.
void ExpectSameProfile(const MemoryStore& a, const MemoryStore& b) {
    std::map<std::string, int> keys;
    for (const auto& [key, value] : a.entries()) keys[key] = 0;
    for (const auto& [key, value] : b.entries()) keys[key] = 0;
    for (const auto& [key, unused] : keys) {
        const int absent = AbsentValue(key);
        EXPECT_EQ(a.GetInt(key, absent), b.GetInt(key, absent)) << key;
    }
}

// A player some way in: every family holds something.
void Rich(KeyValueStore& s) {
    ProfileBuilder(s)
        .Level(27)
        .Cash(UserData::kAmountCeiling)
        .Stars(42)
        .Magnifiers(0)
        .GiftProgress(80)
        .DailyCount(5)
        .Day(31)
        .OnlyChance(26)
        .Sound(false)
        .TutorialShown(1)
        .RatedUs()
        .Own(ProfileBuilder::Scale, 0)
        .Equip(ProfileBuilder::Scale, 2)
        .VideosWatched(ProfileBuilder::Scale, 1, 3)
        .Equip(ProfileBuilder::Root, 0)
        .VideosWatched(ProfileBuilder::Root, 1, 1)
        .ChallengeDone(9)
        .ChallengeDone(19)
        .ChallengeDone(29)
        .DailyItem(1, 1002)
        .DailyItem(4, 2001);
    // No builder call writes these two.
    s.SetInt(UserData::Key_MagnifierLevel, 26);
    s.SetInt(UserData::Key_DailyDue, 1);
}

// Unsigned LEB128 numbers, as a code's profile is written.
std::string Numbers(const std::vector<unsigned>& values) {
    std::string out;
    for (unsigned v : values) {
        while (v >= 0x80u) {
            out += static_cast<char>((v & 0x7Fu) | 0x80u);
            v >>= 7;
        }
        out += static_cast<char>(v);
    }
    return out;
}

// A sound version-1 profile as numbers, to be spoilt one value at a time: level 3, 100 cash,
// skin 0 of each kind worn, no challenges, no prizes.
std::vector<unsigned> SoundNumbers() {
    return {3, 100, 2, 1, 40, 1, 5, 0, 0, 3,  // singles and flags
            3, 2,   0, 0,                     // balance skins: 0 worn
            2, 2,   0,                        // stands: 0 worn
            0,                                // challenges
            0};                               // prizes
}

class SaveCodeTest : public ::testing::Test {
protected:
    SaveCodeTest() {
        Rich(store);
        profile.OnInitData();
    }
    World world;  // the calendar and the log the profile reads
    MemoryStore store;
    UserData profile{store};
    SaveCode::Shape shape = TestShape();
};

TEST_F(SaveCodeTest, CarriesEveryKeyOfTheProfileToAnEmptyStore) {
    const std::string code = SaveCode::Export(profile, shape);
    EXPECT_EQ(code.rfind("EQ-", 0), 0u) << code;
    EXPECT_LT(code.size(), 80u) << "short enough to copy by hand: " << code;

    MemoryStore other;
    ProfileBuilder(other)
        .ChallengeDone(3)  // replaced, not merged
        .Haptics(false);   // this device's own: kept
    UserData imported(other);
    imported.OnInitData();
    ASSERT_EQ(SaveCode::Import(imported, code, shape), SaveCode::Error::None);
    EXPECT_EQ(other.GetInt(UserData::Key_HapticsOn, 1), 0);
    other.DeleteKey(UserData::Key_HapticsOn);
    ExpectSameProfile(store, other);
    EXPECT_EQ(imported.maxLevel, 27);
    EXPECT_EQ(imported.PlayingLevel, 27) << "the loaded profile resumes at its frontier";
    EXPECT_EQ(imported.Cash(), UserData::kAmountCeiling);
    EXPECT_FALSE(imported.soundIsOn);
    EXPECT_EQ(SaveCode::Export(imported, shape), code);
}

TEST_F(SaveCodeTest, ReadsACodeCopiedCarelessly) {
    const std::string code = SaveCode::Export(profile, shape);
    std::string lower, spaced, misread;
    for (char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (size_t i = 0; i < code.size(); ++i)
        spaced += (i % 7 == 6 ? "\n " : "") + code.substr(i, 1);
    for (char c : code.substr(3)) misread += c == '0' ? 'O' : c == '1' ? 'l' : c;
    for (const std::string& text : {lower, spaced, "  " + code + "\n", "EQ-" + misread})
        EXPECT_TRUE(SaveCode::Read(text, shape).ok()) << text;
}

// Every case is refused with its reason, and the store is exactly as it was.
TEST_F(SaveCodeTest, RefusesBrokenCodesAndChangesNothing) {
    const std::string good = SaveCode::Export(profile, shape);
    auto spoilt = [](size_t index, unsigned value) {
        std::vector<unsigned> n = SoundNumbers();
        n[index] = value;
        return SaveCode::Frame(1, Numbers(n));
    };
    auto with = [](std::vector<unsigned> n, std::vector<unsigned> more) {
        n.insert(n.end(), more.begin(), more.end());
        return n;
    };
    // Another game framing its codes exactly as we do, but under its own name.
    const std::string foreignCrc = SaveCode::Frame(1, Numbers(SoundNumbers()), "Balancer");
    using E = SaveCode::Error;
    const struct {
        const char* what;
        std::string text;
        E error;
    } cases[] = {
        {"nothing", "", E::Empty},
        {"only blanks", " \n\t ", E::Empty},
        {"a sentence", "my level was 27", E::Foreign},
        {"another game's code", "XQ-" + good.substr(3), E::Foreign},
        {"the prefix alone", "EQ-", E::Damaged},
        {"a letter not in the code's alphabet", good.substr(0, 10) + "U" + good.substr(11),
         E::Damaged},
        {"a letter added", good + "7", E::Damaged},
        {"a group lost", good.substr(0, 9) + good.substr(15), E::Damaged},
        {"a checksum of another game", foreignCrc, E::Damaged},
        {"a newer version", SaveCode::Frame(2, Numbers(SoundNumbers())), E::Newer},
        {"version 0", SaveCode::Frame(0, Numbers(SoundNumbers())), E::Damaged},
        {"no profile at all", SaveCode::Frame(1, ""), E::Damaged},
        {"a byte left over", SaveCode::Frame(1, Numbers(with(SoundNumbers(), {7}))), E::Damaged},
        {"a number longer than an int", SaveCode::Frame(1, std::string(6, '\xFF')), E::Damaged},
        {"a level past the table", spoilt(0, 31), E::Unusable},
        {"cash above the ceiling", spoilt(1, UserData::kAmountCeiling + 1u), E::Unusable},
        {"a gift bar between steps", spoilt(4, 50), E::Unusable},
        {"a gift bar past full", spoilt(4, 120), E::Unusable},
        {"the 33rd of the month", spoilt(6, 34), E::Unusable},
        {"an offer past the table", spoilt(7, 31), E::Unusable},
        {"a magnifier on a level past the table", spoilt(8, 31), E::Unusable},
        {"a flag unknown", spoilt(9, 64), E::Unusable},
        {"more balance skins than the catalogue", spoilt(10, 4), E::Unusable},
        {"a skin state above worn", spoilt(12, 3), E::Unusable},
        {"two balance skins worn", spoilt(12, 2), E::Unusable},
        {"no stand worn", spoilt(15, 1), E::Unusable},
        {"more videos than the skin needs", spoilt(12, (4u << 2) | 1u), E::Unusable},
        {"a challenge past the table",
         SaveCode::Frame(1, Numbers(with({3, 100, 2, 1, 40, 1, 5, 0, 0, 3, 3, 2, 0, 0, 2, 2, 0},
                                         {2, 9, 25, 0}))),
         E::Unusable},
        {"a prize naming no skin",
         SaveCode::Frame(
             1, Numbers(with({3, 100, 2, 1, 40, 1, 5, 0, 0, 3, 3, 2, 0, 0, 2, 2, 0, 0}, {1, 7}))),
         E::Unusable},
        {"more prize days than the calendar",
         SaveCode::Frame(1, Numbers(with({3, 100, 2, 1, 40, 1, 5, 0, 0, 3, 3, 2, 0, 0, 2, 2, 0, 0},
                                         {8, 0, 0, 0, 0, 0, 0, 0, 0}))),
         E::Unusable},
    };
    ASSERT_TRUE(SaveCode::Read(SaveCode::Frame(1, Numbers(SoundNumbers())), shape).ok())
        << "the cases spoil a sound code";
    const auto before = store.entries();
    for (const auto& c : cases) {
        EXPECT_EQ(SaveCode::Import(profile, c.text, shape), c.error) << c.what << ": " << c.text;
        EXPECT_EQ(store.entries(), before) << c.what;
        EXPECT_STRNE(SaveCode::Message(c.error), "") << c.what;
    }
    EXPECT_EQ(profile.maxLevel, 27);
}

// The checksum catches every single wrong letter, every swap of two neighbours and every cut.
TEST_F(SaveCodeTest, CatchesEveryWrongLetterSwapAndCut) {
    const std::string good = SaveCode::Export(profile, shape);
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    for (size_t i = 3; i < good.size(); ++i) {
        if (good[i] == '-') continue;
        std::string wrong = good;
        wrong[i] = alphabet[(alphabet.find(good[i]) + 1 + i % 31) % 32];
        EXPECT_FALSE(SaveCode::Read(wrong, shape).ok()) << "letter " << i << ": " << wrong;
        if (i + 1 < good.size() && good[i + 1] != '-' && good[i + 1] != good[i]) {
            std::string swapped = good;
            std::swap(swapped[i], swapped[i + 1]);
            EXPECT_FALSE(SaveCode::Read(swapped, shape).ok()) << "swap " << i << ": " << swapped;
        }
    }
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(SaveCode::Read(good.substr(0, length), shape).ok()) << "cut at " << length;
}

}  // namespace
}  // namespace eq
