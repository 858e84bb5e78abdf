// The life of a level: loading, play, the finish with its effects, events and result screens,
// the skip, the reset event between levels and the cash reward.
#include "core/ParticlePool.h"
#include "support/GameFixture.h"
#include "ui/screens/UI_ChallengeGame.h"
#include "ui/screens/UI_Event.h"

namespace eq {
namespace {

// Drives levels as a player would, by drags, plays and waits, or jumps straight to a level and
// calls its finish. Levels are counted from 0 in the profile and from 1 in the events.
class LevelFlowTest : public test::GameFixture {
protected:
    // Puts every item of a normal level on the plates by the solver's split, as a finger would.
    void PlaceAllBalanced(const std::vector<int>& rightSlots, const std::vector<int>& leftSlots) {
        // Each drag waits until the item before it has landed, so no two flights overlap and the
        // plates fill in a known order.
        for (int i : rightSlots) {
            Item* item = SlotItem(i);
            DragToPlate(*item, right());
            ASSERT_TRUE(Until([&] { return Landed(right(), item); }));
        }
        for (int i : leftSlots) {
            Item* item = SlotItem(i);
            DragToPlate(*item, left());
            ASSERT_TRUE(Until([&] { return Landed(left(), item); }));
        }
    }
    int OpenCount(UI_ID id) { return ui().IsOpenedUI(id) ? 1 : 0; }
    // Jumps the profile to a level (a returning player) and lays that level out.
    void GoTo(int index, int maxLevel) {
        // The profile is set first because LoadNewLevel lays out the level it points to. The reset
        // comes before the load so the old board is cleared first. An index below maxLevel makes
        // it a replay.
        profile().maxLevel = maxLevel;
        profile().PlayingLevel = index;
        level().OnResetEvent.Invoke();
        level().LoadNewLevel();
    }
};

TEST_F(LevelFlowTest, StartUpLaysTheFirstLevelOutHiddenAndOpensTheMenu) {
    EXPECT_EQ(slots().Count(), static_cast<int>(level().levelDatas[0].Items.size()));
    // The slots wait 3 units below their playing height of 0, to which the first play raises them.
    for (const Slot* s : slots().slots) EXPECT_FLOAT_EQ(s->tf->position().y, -3);
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::MainMenu));
}

TEST_F(LevelFlowTest, TheFirstPlayOpensTheTutorialOnceAndRisesTheRow) {
    PlayAndSettle();
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::Tutorial_1));
    EXPECT_EQ(world->store().GetInt(UserData::Key_Tutorial_1, 0), 1);
    for (const Slot* s : slots().slots) EXPECT_NEAR(s->tf->position().y, 0, 0.01);
    // Closed before the second play, so that an open tutorial afterwards could only come from that
    // play.
    ui().GetUI(UI_ID::Tutorial_1)->Close();
    level().Play();
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Tutorial_1)) << "only the very first play";
}

TEST_F(LevelFlowTest, WinningANormalLevelPlaysEffectsThenOpensVictoryAfterTwoSeconds) {
    HearSounds();
    GoTo(4, 4);
    PlayAndSettle();
    // Level 5 of the table: place it by a split that balances (found by trying both plates).
    const LevelData& data = level().levelDatas[4];
    std::unordered_map<std::string, float> weights;
    for (const auto& [name, pool] : Pool::itemPools()) weights[name] = pool.weight;
    // The split: the same brute force the checker uses, on slot indices.
    const int n = static_cast<int>(data.Items.size());
    std::vector<int> r, l;
    for (int mask = 1; mask < (1 << n) && r.empty(); ++mask) {
        float wr = Weighing::INIT_WEIGHT, wl = Weighing::INIT_WEIGHT;
        std::vector<int> rr, ll;
        for (int i = 0; i < n; ++i) {
            if (mask & (1 << i)) {
                wr += weights[data.Items[i]];
                rr.push_back(i);
            } else {
                wl += weights[data.Items[i]];
                ll.push_back(i);
            }
        }
        if (Weighing::Round(wr) == Weighing::Round(wl)) r = rr, l = ll;
    }
    ASSERT_FALSE(r.empty());
    PlaceAllBalanced(r, l);

    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::MainMenu)) << "the finish began";
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::BlockRaycast));
    EXPECT_EQ(Plays("SFX_Balance"), 1);
    ASSERT_FALSE(events->events.empty());
    EXPECT_EQ(events->events.back().name, "Level_Win");
    EXPECT_EQ(events->events.back().parameter, "Level");
    EXPECT_EQ(events->events.back().value, "5");
    bool confetti = false;
    for (const ParticleSystem* p : world->FindObjectsOfType<ParticleSystem>())
        confetti = confetti || p->isPlaying();
    EXPECT_TRUE(confetti);

    // A second win check during the delay is ignored.
    level().FinishLevel(GameResult::Win);
    // The win is stored as the board balances, so a game ended during the delay keeps it.
    EXPECT_EQ(profile().maxLevel, 5);
    EXPECT_EQ(world->store().GetInt(UserData::Key_MaxLevel, -1), 5);
    Seconds(1.9);
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Victory));
    Seconds(0.2);
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::Victory));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::BlockRaycast));
    EXPECT_EQ(profile().PlayingLevel, 5);
    EXPECT_EQ(profile().maxLevel, 5);
    int wins = 0;
    for (const auto& e : events->events) wins += e.name == "Level_Win";
    EXPECT_EQ(wins, 1);
}

TEST_F(LevelFlowTest, LoadingEveryTenthLevelOpensTheEventNotice) {
    // Index 9 is the tenth level. The notice is closed before loading index 10, so a notice seen
    // then would be a new one.
    GoTo(9, 9);
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::Event));
    EXPECT_EQ(static_cast<UI_Event*>(ui().GetUI(UI_ID::Event))->level, 9);
    ui().GetUI(UI_ID::Event)->Close();
    GoTo(10, 10);
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Event));
}

TEST_F(LevelFlowTest, AReplayedChallengeWonIsRecordedAndKeepsTheLevel) {
    GoTo(9, 12);
    ui().GetUI(UI_ID::Event)->Close();
    PlayAndSettle();
    EXPECT_TRUE(left().isBlock);
    // The special item occupies the first place on the left plate, yet Count leaves it out: it
    // belongs to the level and is not something the player put there.
    ASSERT_NE(left().stacks[0]->item, nullptr);
    EXPECT_EQ(left().stacks[0]->item->gameObject().name(), level().levelDatas[9].SpecialItem);
    EXPECT_FALSE(left().stacks[0]->item->box->enabled()) << "the special item cannot be picked";
    EXPECT_EQ(left().Count(), 0);
    // Called directly, so the result is tested without having to solve the challenge.
    level().FinishLevel(GameResult::Win);
    Seconds(2.1);
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::ChallengeGame));
    EXPECT_EQ(static_cast<UI_ChallengeGame*>(ui().GetUI(UI_ID::ChallengeGame))->gameResult,
              GameResult::Win);
    EXPECT_TRUE(profile().GetChallengeDone(9));
    EXPECT_EQ(profile().PlayingLevel, 9) << "a replay does not move the frontier";
    EXPECT_EQ(profile().maxLevel, 12);
}

TEST_F(LevelFlowTest, ALossOpensTheFailScreenAfterOneSecond) {
    PlayAndSettle();
    level().FinishLevel(GameResult::Lose);
    EXPECT_EQ(events->events.back().name, "Level_Lose");
    EXPECT_EQ(events->events.back().value, "1");
    // Checked at 0.9 and 1.1 seconds, around a delay half as long as the one after a win.
    Seconds(0.9);
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Fail));
    Seconds(0.2);
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::Fail));
    EXPECT_EQ(profile().PlayingLevel, 0);
}

TEST_F(LevelFlowTest, ResetClearsTheBoardAndTheNextLevelReusesTheSlots) {
    PlayAndSettle();
    Item* item = SlotItem(0);
    DragToPlate(*item, right());
    ASSERT_TRUE(Until([&] { return Landed(right(), item); }));
    Pool::ShowWeight();
    // Taken before the reset, which empties the row and sends its slots to the pool.
    const int before = slots().Count();
    level().OnResetEvent.Invoke();
    EXPECT_EQ(slots().Count(), 0);
    EXPECT_EQ(right().Count(), 0);
    EXPECT_EQ(balance().state, BalanceState::Balance_0);
    EXPECT_FALSE(item->gameObject().activeSelf()) << "items went back to their pools";
    for (const auto& [name, pool] : Pool::itemPools()) EXPECT_TRUE(pool.items_Active.empty());
    profile().NextLevel();
    level().LoadNewLevel();
    // The new level takes its slots from the pool first. Going from 4 slots to 3 would leave 1
    // pooled, while a longer level uses them all up and leaves 0.
    EXPECT_EQ(slots().slotPools.size(), static_cast<size_t>(std::max(0, before - slots().Count())));
}

TEST_F(LevelFlowTest, AResetAfterAPartOfTheBoardIsDestroyedLeavesItsListenerOut) {
    const size_t listeners = level().OnResetEvent.size();
    world->Destroy(controller());  // its memory is freed as this frame ends
    backend->RunFrames(1);
    level().OnResetEvent.Invoke();  // the controller's listener would run on freed memory
    EXPECT_EQ(level().OnResetEvent.size(), listeners - 1);
    EXPECT_EQ(slots().Count(), 0) << "the others still clear the board";
}

TEST_F(LevelFlowTest, SkippingAdvancesTheFrontierOnlyAndReloads) {
    PlayAndSettle();
    Item* item = SlotItem(0);
    DragToPlate(*item, left());
    ASSERT_TRUE(Until([&] { return Landed(left(), item); }));
    level().SkipLevel();
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::BlockRaycast));
    EXPECT_EQ(left().Count(), 0) << "landed items go back to the inventory";
    // The frontier moves as soon as the skip is asked for, while the new level is laid out only
    // after the wait.
    EXPECT_EQ(profile().maxLevel, 1);
    Seconds(2.3);
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::BlockRaycast));
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay));
    EXPECT_EQ(slots().Count(), static_cast<int>(level().levelDatas[1].Items.size()));
    for (const auto& e : events->events) EXPECT_NE(e.name, "Level_Win") << "a skip sends no event";

    // Skipping a replayed level reloads the same one.
    GoTo(0, 5);
    PlayAndSettle();
    level().SkipLevel();
    Seconds(2.3);
    EXPECT_EQ(profile().PlayingLevel, 0);
    EXPECT_EQ(profile().maxLevel, 5);
}

TEST_F(LevelFlowTest, PastTheLastLevelPlaySaysComingSoonAndDoesNotStart) {
    // The index equal to the count is one past the last level, so there is nothing to lay out and
    // the row stays empty.
    GoTo(level().LevelCount(), level().LevelCount());
    EXPECT_EQ(slots().Count(), 0);
    level().Play();
    EXPECT_FALSE(GameManager::Instance()->IsState(GameState::GamePlay));
    bool shown = false;
    // More than one message object may exist, so any active one with the right text will do.
    for (const UI_Mess* m : world->FindObjectsOfType<UI_Mess>())
        shown = shown || (m->active && m->messTxt->text == "COMMING SOON!");
    EXPECT_TRUE(shown);
}

TEST_F(LevelFlowTest, GoldRewardGrowsWithTheLevelWithinItsCaps) {
    struct Case {
        int level, lo, hi;  // [lo, hi)
    };
    // From level 0 to 10 both ends rise by 100. At level 30 the lower end is still 200 while the
    // upper has reached 400, so the two ends have separate caps.
    for (const Case c : {Case{0, 100, 150}, Case{10, 200, 250}, Case{30, 200, 400}}) {
        profile().PlayingLevel = c.level;
        int seenLo = 1 << 30, seenHi = 0;
        // Enough draws to meet both ends: in the widest range, 200 values, an evenly drawn value
        // is missed 2000 times in a row with a chance of about 0.00005.
        for (int i = 0; i < 2000; ++i) {
            const int r = level().GetGoldReward();
            seenLo = std::min(seenLo, r);
            seenHi = std::max(seenHi, r);
        }
        EXPECT_EQ(seenLo, c.lo) << c.level;
        // The upper end is exclusive, so the largest reward at level 0 is 149.
        EXPECT_EQ(seenHi, c.hi - 1) << c.level;
    }
}

}  // namespace
}  // namespace eq
