// The fail screen in the real game scene: reached by the HUD's test button a second after the
// loss, it lays the same level out again at once, and trying again (the button or the back key)
// plays that level with input unblocked.
#include <string>

#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "ui/UI_Static.h"
#include "ui/screens/UI_GamePlay.h"

namespace eq {
namespace {

class FailScreenTest : public test::GameFixture {
protected:
    static constexpr int kLevel = 4;

    // A returning player at the fifth level, past the first tutorial, wearing the first skins.
    void Prepare(KeyValueStore& store) override { ReturningPlayer(store).Level(kLevel); }
    void SetUp() override {
        GameFixture::SetUp();
        PlayAndSettle();
        ASSERT_TRUE(ui().IsOpenedUI(UI_ID::GamePlay));
    }
    // Puts one item on the left plate, then loses the level; answers when the screen is open.
    void LoseWithAnItemOnThePlate() {
        Item* item = SlotItem(0);
        DragToPlate(*item, left());
        ASSERT_TRUE(Until([&] { return Landed(left(), item); }));
        UI_Static::Instance()->TestButton(0);
        Seconds(0.9);
        ASSERT_FALSE(ui().IsOpenedUI(UI_ID::Fail)) << "a second after the loss";
        ASSERT_TRUE(Until([&] { return ui().IsOpenedUI(UI_ID::Fail); }, 0.3));
        Seconds(0.3);  // it pops in
    }
    // Every item of the level stands in the row, none on a plate.
    void ExpectLaidOutAgain() {
        const LevelData& data = level().levelDatas[kLevel];
        ASSERT_EQ(slots().Count(), static_cast<int>(data.Items.size()));
        for (int i = 0; i < slots().Count(); ++i) {
            ASSERT_TRUE(SlotItem(i)) << "slot " << i;
            EXPECT_EQ(SlotItem(i)->state, Area::Inventory);
        }
        EXPECT_EQ(left().Count(), 0);
        EXPECT_EQ(right().Count(), 0);
    }
};

TEST_F(FailScreenTest, ALossOpensTheScreenWithTheSameLevelLaidOutAgain) {
    LoseWithAnItemOnThePlate();
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::GamePlay));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::BlockRaycast));
    EXPECT_EQ(ui().BackTopUI(), ui().GetUI(UI_ID::Fail));
    EXPECT_TRUE(CanTap("TryAgainButton"));
    ExpectLaidOutAgain();
    EXPECT_EQ(profile().PlayingLevel, kLevel);
    EXPECT_FALSE(GameManager::Instance()->IsState(GameState::GamePlay));
}

TEST_F(FailScreenTest, TryingAgainByButtonOrBackKeyPlaysTheSameLevel) {
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "button");
        LoseWithAnItemOnThePlate();
        level().BlockMove(true);  // whatever held the input during the loss
        test::ScopedLogCapture log;
        if (backKey) {
            backend->Back();
            Frames(1);
        } else {
            ASSERT_TRUE(Tap("TryAgainButton"));
        }
        EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Fail));
        ASSERT_TRUE(ui().IsOpenedUI(UI_ID::GamePlay));
        EXPECT_EQ(static_cast<UI_GamePlay*>(ui().GetUI(UI_ID::GamePlay))->levelTxt->text,
                  "LEVEL " + std::to_string(kLevel + 1));
        EXPECT_TRUE(log.Contains("inter")) << "the between-levels advert had its chance";
        EXPECT_EQ(profile().PlayingLevel, kLevel);
        EXPECT_EQ(profile().maxLevel, kLevel);
        EXPECT_EQ(world->store().GetInt(UserData::Key_MaxLevel, -1), kLevel);
        EXPECT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay));
        EXPECT_FALSE(controller().isBlockMove);
        Seconds(1);  // the row rises again
        ExpectLaidOutAgain();

        // The finger has the level back.
        Item* item = SlotItem(1);
        DragToPlate(*item, right());
        EXPECT_TRUE(Until([&] { return Landed(right(), item); }));
    }
}

}  // namespace
}  // namespace eq
