// Haptics in the real game scene on a phone that vibrates (the recording service, supported):
// a short pulse when an item lands on a plate, another when a locked plate refuses one, a
// pattern of its own on a win; nothing with the profile's switch off or on a device that cannot
// vibrate; the settings' switch, on by default, stored in the profile.
#include <memory>
#include <vector>

#include "services/HapticFeedback.h"
#include "support/GameFixture.h"
#include "ui/screens/UI_Setting.h"

namespace eq {
namespace {

using Kind = HapticFeedback::Kind;

std::vector<int> Pattern(Kind kind) {
    const auto p = HapticFeedback::PatternOf(kind);
    return {p.begin(), p.end()};
}

class HapticsTest : public test::GameFixture {
protected:
    void Services(PlatformServices& s) override {
        auto haptics = std::make_unique<RecordingHaptics>(supported);
        motor = haptics.get();
        s.haptics = std::move(haptics);
    }
    void Prepare(KeyValueStore& store) override {
        ProfileBuilder profile = ReturningPlayer(store).TutorialShown(2);
        if (!switchedOn) profile.Haptics(false);
    }
    const std::vector<std::vector<int>>& felt() { return motor->played(); }
    // Starts the first level and throws its first item on the right plate.
    void LandAnItem() {
        if (ui().IsOpenedUI(UI_ID::Event)) ui().GetUI(UI_ID::Event)->Close();
        PlayAndSettle();
        Item* item = SlotItem(0);
        ASSERT_TRUE(item);
        DragToPlate(*item, right());
        ASSERT_TRUE(Until([&] { return Landed(right(), item); }));
    }

    bool supported = true;
    bool switchedOn = true;
    RecordingHaptics* motor = nullptr;
};

TEST_F(HapticsTest, ALandingAPlatesRefusalAndAWinEachHaveTheirOwnPattern) {
    EXPECT_NE(Pattern(Kind::Landed), Pattern(Kind::Refused));
    EXPECT_NE(Pattern(Kind::Landed), Pattern(Kind::Won));
    EXPECT_NE(Pattern(Kind::Refused), Pattern(Kind::Won));

    LandAnItem();
    ASSERT_EQ(felt().size(), 1u);
    EXPECT_EQ(felt().back(), Pattern(Kind::Landed));

    // A locked plate refuses the next item: the item goes back, the finger feels the no.
    left().SetBlock(true);
    Item* next = SlotItem(1);
    ASSERT_TRUE(next);
    DragToPlate(*next, left());
    Seconds(1);
    EXPECT_FALSE(Landed(left(), next));
    ASSERT_EQ(felt().size(), 2u);
    EXPECT_EQ(felt().back(), Pattern(Kind::Refused));

    left().SetBlock(false);
    level().FinishLevel(GameResult::Win);
    ASSERT_EQ(felt().size(), 3u);
    EXPECT_EQ(felt().back(), Pattern(Kind::Won));
}

class HapticsOffTest : public HapticsTest {
protected:
    HapticsOffTest() { switchedOn = false; }
};
class HapticsUnsupportedTest : public HapticsTest {
protected:
    HapticsUnsupportedTest() { supported = false; }
};

TEST_F(HapticsOffTest, WithTheSwitchOffNothingVibrates) {
    LandAnItem();
    level().FinishLevel(GameResult::Win);
    EXPECT_TRUE(felt().empty());
}

TEST_F(HapticsUnsupportedTest, ADeviceThatCannotVibrateIsAskedForNothing) {
    LandAnItem();
    level().FinishLevel(GameResult::Win);
    EXPECT_TRUE(felt().empty());
}

TEST_F(HapticsTest, TheSettingsSwitchIsOnByDefaultAndStoredInTheProfile) {
    EXPECT_TRUE(profile().hapticsIsOn) << "on for a profile that never chose";
    if (ui().IsOpenedUI(UI_ID::Event)) ui().GetUI(UI_ID::Event)->Close();
    auto& settings = *static_cast<UI_Setting*>(ui().OpenUI(UI_ID::Setting));
    Seconds(0.4);
    EXPECT_EQ(settings.HapticsSwitch->buttonImage->sprite, settings.HapticsSwitch->onSpr);

    ASSERT_TRUE(Tap("SwitchHapticsButton"));
    EXPECT_FALSE(profile().hapticsIsOn);
    EXPECT_EQ(world->store().GetInt(UserData::Key_HapticsOn, -1), 0) << "saved at once";
    EXPECT_EQ(settings.HapticsSwitch->buttonImage->sprite, settings.HapticsSwitch->offSpr);
    EXPECT_TRUE(felt().empty()) << "switching off is felt as nothing";

    ASSERT_TRUE(Tap("SwitchHapticsButton"));
    EXPECT_TRUE(profile().hapticsIsOn);
    EXPECT_EQ(world->store().GetInt(UserData::Key_HapticsOn, -1), 1);
    ASSERT_EQ(felt().size(), 1u) << "switching on gives a pulse to feel it by";
    EXPECT_EQ(felt().back(), Pattern(Kind::Landed));

    // The sound switch beside it is its own.
    EXPECT_TRUE(profile().soundIsOn);
}

}  // namespace
}  // namespace eq
