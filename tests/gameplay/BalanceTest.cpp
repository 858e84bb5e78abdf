// The balance: rounding to hundredths, the tilt bands, the size of a state jump, the swing with
// its wobble, and the win rule in both kinds of level.
#include "gameplay/WinRule.h"
#include "support/GameFixture.h"

namespace eq {
namespace {

class BalanceTest : public test::GameFixture {
protected:
    float BeamAngle() {
        float a = balance().tf->localEulerAngles().z;
        return a > 180 ? a - 360 : a;
    }
};

TEST_F(BalanceTest, WeightsRoundToHundredthsWithTiesToEven) {
    struct Case {
        float weight;
        double rounded;
    };
    for (const Case c : {Case{1.125f, 1.12}, Case{1.115f, 1.12}, Case{3.805f, 3.81},
                         Case{3.795f, 3.8}, Case{0.3f, 0.3}, Case{2.675f, 2.67}})
        EXPECT_DOUBLE_EQ(Balance::Rounded(c.weight), c.rounded) << c.weight;
    // So 1.125 and 1.115 balance, 3.805 and 3.795 do not.
    EXPECT_EQ(balance().GetState(Balance::Rounded(1.125f), Balance::Rounded(1.115f)),
              BalanceState::Balance_0);
    EXPECT_NE(balance().GetState(Balance::Rounded(3.805f), Balance::Rounded(3.795f)),
              BalanceState::Balance_0);
}

TEST_F(BalanceTest, TheFirstBandHoldingTheRatioGivesTheState) {
    Balance& b = balance();
    b.Inc.inclines = {{{0, 0.5f}, BalanceState::Right_4}, {{0.5f, 0.8f}, BalanceState::Right_3}};
    EXPECT_EQ(b.GetState(2, 1), BalanceState::Right_4) << "0.5 is the first band's upper bound";
    EXPECT_EQ(b.GetState(1, 0.50001), BalanceState::Right_3);
    EXPECT_EQ(b.GetState(1, 0.9), BalanceState::Balance_0) << "no band holds it";
    EXPECT_EQ(b.GetState(0.3, 0.3), BalanceState::Balance_0);
}

TEST_F(BalanceTest, TheScenesBandsAreMirroredAroundOne) {
    Balance& b = balance();
    struct Case {
        double left, right;
        BalanceState state;
    };
    for (const Case c : {Case{1, 4, BalanceState::Right_4}, Case{3, 5, BalanceState::Right_3},
                         Case{4, 5, BalanceState::Right_2}, Case{0.95, 1, BalanceState::Right_1},
                         Case{1, 0.95, BalanceState::Left_1}, Case{5, 4, BalanceState::Left_2},
                         Case{5, 3, BalanceState::Left_3}, Case{4, 1, BalanceState::Left_4}})
        EXPECT_EQ(b.GetState(c.right, c.left), c.state) << c.left << " / " << c.right;
}

TEST_F(BalanceTest, JumpSizeSetsTheClassAndApproachSpeed) {
    struct Case {
        int jump;
        ForceState state;
        float speed;
    };
    for (const Case c : {Case{0, ForceState::Slight, 20}, Case{-5, ForceState::Slight, 20},
                         Case{10, ForceState::Normal, 30}, Case{-15, ForceState::Normal, 30},
                         Case{20, ForceState::Force, 100}, Case{-60, ForceState::Force, 100}}) {
        balance().ChangeForceState(c.jump);
        EXPECT_EQ(balance().forceState, c.state) << c.jump;
        EXPECT_FLOAT_EQ(balance().Time, c.speed) << c.jump;
    }
}

TEST_F(BalanceTest, SwingArrivesThenWobblesWithTheJumpsSignAndComesToRest) {
    Balance& b = balance();
    b.tf->SetLocalRotation(AngleAxis(10, {0, 0, 1}));
    b.state = BalanceState::Left_2;
    b.OnReset();  // Left_2 -> Balance_0: force -10, class Normal
    EXPECT_EQ(b.force, -10);
    EXPECT_EQ(b.bankState, BankState::Oscillate);
    ASSERT_TRUE(Until([&] { return b.bankState != BankState::Oscillate; }, 2));
    EXPECT_FLOAT_EQ(b.shake, -1.7f) << "a negative jump wobbles from the other side";
    EXPECT_FLOAT_EQ(b.Time, 20);
    ASSERT_TRUE(Until([&] { return b.bankState == BankState::Idle; }, 10));
    EXPECT_NEAR(BeamAngle(), 0, 0.2);
    const float rest = BeamAngle();
    Frames(30);
    EXPECT_FLOAT_EQ(BeamAngle(), rest) << "at rest nothing moves";
}

TEST_F(BalanceTest, AJumpAcrossLevelIsNormalAndWobblesForward) {
    Balance& b = balance();
    b.tf->SetLocalRotation(AngleAxis(-5, {0, 0, 1}));
    b.state = BalanceState::Right_1;
    // One landed item of weight 1 on the left against an empty right: ratio 1.3 / 0.3, Left_4.
    // Use a lighter difference so the state is Left_1: 0.3 + 0.01 against 0.3.
    Item* item = Pool::Spawn(Pool::itemPools().begin()->first, left().stacks[0]->tf->position(),
                             QuatIdentity());
    item->weight = 0.01f;
    left().stacks[0]->SetItem(item);
    b.UpdateState();
    EXPECT_EQ(b.state, BalanceState::Left_1);
    EXPECT_EQ(b.force, 10);
    EXPECT_EQ(b.forceState, ForceState::Normal);
    EXPECT_FLOAT_EQ(b.Time, 30);
    ASSERT_TRUE(Until([&] { return b.bankState != BankState::Oscillate; }, 2));
    EXPECT_FLOAT_EQ(b.shake, 1.7f);
}

TEST_F(BalanceTest, EmptyPlatesAreEqualButANormalLevelNeedsEveryItemOnAPlate) {
    PlayAndSettle();
    balance().UpdateState();
    EXPECT_EQ(balance().state, BalanceState::Balance_0);
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay)) << "no win yet";
}

// The second level (three items) of a returning player, to weigh two of its items while the
// third stays in the row.
class BalanceRowTest : public BalanceTest {
protected:
    void Prepare(KeyValueStore& store) override { ReturningPlayer(store).Level(1); }
    Item* Place(int slot, Plate& plate) {
        Item* item = SlotItem(slot);
        DragToPlate(*item, plate);
        Until([&] { return Landed(plate, item); }, 3);
        return item;
    }
};

TEST_F(BalanceRowTest, PlatesThatBalanceWithItemsInTheRowSaySoOverTheRowAndDoNotWin) {
    PlayAndSettle();
    ASSERT_EQ(slots().Count(), 3);
    // Two items of one weight, so that they balance with the third still standing in the row.
    SlotItem(1)->weight = SlotItem(0)->weight;
    const Vector2 rowTop = ScreenOf(slots().slots[0]->itemTF->position());
    Place(0, left());
    EXPECT_TRUE(ShownMessages().empty()) << "unequal plates say nothing";
    Place(1, right());
    EXPECT_EQ(balance().state, BalanceState::Balance_0);
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay)) << "no win";
    ASSERT_EQ(ShownMessages(), std::vector<std::string>{"PUT EVERY ITEM\nON A PLATE!"});

    // Shown as the game's other messages are, but starting just above the row, not mid-screen.
    const UI_Mess* mess = nullptr;
    for (const UI_Mess* m : world->FindObjectsOfType<UI_Mess>())
        if (m->active) mess = m;
    const Vector3 at = mess->transform().position();
    EXPECT_NEAR(at.x, 360, 1) << "centred";
    EXPECT_GT(at.y, rowTop.y);
    EXPECT_LT(at.y, rowTop.y + 250) << "over the row";

    // The last item on a plate wins without the message.
    Seconds(2.2);
    ASSERT_TRUE(ShownMessages().empty());
    SlotItem(2)->weight = 0;
    Item* last = SlotItem(2);
    DragToPlate(*last, left());
    ASSERT_TRUE(Until([&] { return !GameManager::Instance()->IsState(GameState::GamePlay); }, 3));
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(BalanceRowTest, AFullBoardThatDoesNotBalanceIsAnsweredNotOnlyTilted) {
    HearSounds();
    PlayAndSettle();
    ASSERT_EQ(slots().Count(), 3);
    SlotItem(2)->weight = SlotItem(0)->weight + SlotItem(1)->weight + 1;  // never equal
    Place(0, left());
    Place(1, left());
    EXPECT_TRUE(ShownMessages().empty()) << "a board not yet full says nothing";
    EXPECT_EQ(Plays("SFX_Nope"), 0);
    Place(2, right());
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay)) << "no win";
    EXPECT_EQ(ShownMessages(), std::vector<std::string>{Balance::kNotBalancedMess});
    EXPECT_EQ(Plays("SFX_Nope"), 1);

    // Moving an item between the plates re-weighs a board still full, and says it again.
    Seconds(2.2);
    Item* moved = left().stacks[0]->item;
    ASSERT_TRUE(moved);
    DragToPlate(*moved, right());
    ASSERT_TRUE(Until([&] { return Landed(right(), moved); }, 3));
    EXPECT_EQ(ShownMessages(), std::vector<std::string>{Balance::kNotBalancedMess});
}

// The rule on boards as they stand: what is on each plate and what the row still holds.
TEST(WinRuleTest, TheBoardWinsOnlyWhenItsPlatesBalanceWithWhatTheLevelNeedsOnThem) {
    using WinRule::Board;
    constexpr GameMode kNormal = GameMode::Normal, kChallenge = GameMode::Challenge;
    struct Case {
        const char* what;
        Board board;
        bool won;
    };
    const Case cases[] = {
        {"every item on a plate, balanced", {kNormal, 1.3f, 1.3f, 2, 1, 3, true}, true},
        {"balanced with an item still in the row", {kNormal, 1.3f, 1.3f, 1, 1, 3, false}, false},
        {"the row empty, an item still in the air", {kNormal, 1.3f, 1.3f, 1, 1, 3, true}, false},
        {"every item on a plate, unbalanced", {kNormal, 1.3f, 1.4f, 2, 1, 3, true}, false},
        {"1.125 and 1.115 both weigh 1.12", {kNormal, 1.125f, 1.115f, 1, 1, 2, true}, true},
        {"3.805 and 3.795 weigh 3.81 and 3.8", {kNormal, 3.805f, 3.795f, 1, 1, 2, true}, false},
        {"a bare board of a level without items", {kNormal, 0.3f, 0.3f, 0, 0, 0, true}, false},
        {"a challenge balanced, the row still full",
         {kChallenge, 1.3f, 1.3f, 0, 2, 5, false},
         true},
        {"a challenge not balanced", {kChallenge, 1.3f, 1.2f, 0, 2, 5, false}, false},
        {"a weightless special item, nothing put right",
         {kChallenge, 0.3f, 0.3f, 0, 0, 5, false},
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(WinRule::Won(c.board), c.won) << c.what;
}

// The first challenge (level 10): a special item that weighs nothing balances the bare plates at
// its set-up, before the player has put anything on the scale; that is no win. The first landing
// on the right that balances it is.
class ChallengeBalanceTest : public BalanceTest {
protected:
    void Prepare(KeyValueStore& store) override { ReturningPlayer(store).Level(9); }
};

TEST_F(ChallengeBalanceTest, OnlyAMoveWinsAChallengeEvenWhenItsSpecialItemWeighsNothing) {
    ASSERT_EQ(level().GetGameMode(), GameMode::Challenge);
    ui().GetUI(UI_ID::Event)->Close();
    PlayAndSettle();
    ASSERT_TRUE(left().isBlock);
    ASSERT_NE(left().stacks[0]->item, nullptr);
    left().stacks[0]->item->weight = 0;
    balance().UpdateState();
    EXPECT_EQ(balance().state, BalanceState::Balance_0);
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay)) << "no move, no win";

    Item* item = SlotItem(0);
    item->weight = 0;
    DragToPlate(*item, right());
    ASSERT_TRUE(Until([&] { return !GameManager::Instance()->IsState(GameState::GamePlay); }, 3))
        << "the landing that balances wins at once, the row still full";
}

}  // namespace
}  // namespace eq
