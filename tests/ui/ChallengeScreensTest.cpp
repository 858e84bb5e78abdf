// The event notice and the challenge result in the real game scene, driven by taps as a finger
// would: the notice announces every tenth level with its reward, shows its skip control after a
// moment, plays the challenge or passes it over; the result shows its headline, then the reward,
// pays it (or five times it after a video) and leads back to the menu, or replays a lost
// challenge.
#include <string>
#include <unordered_map>
#include <vector>

#include "gameplay/PlateStack.h"
#include "gameplay/Weighing.h"
#include "platform/OfflineAds.h"
#include "services/AdsManager.h"
#include "support/GameFixture.h"
#include "ui/CashFly.h"
#include "ui/screens/UI_Challenge.h"
#include "ui/screens/UI_ChallengeGame.h"
#include "ui/screens/UI_ChallengeItem.h"
#include "ui/screens/UI_Event.h"

namespace eq {
namespace {

class ChallengeScreensTest : public test::GameFixture {
protected:
    // A returning player, wearing the first skins, whose next level is the first challenge
    // (index 9); the first tutorial is done and today's gift taken, so nothing else opens.
    void Prepare(KeyValueStore& store) override {
        ReturningPlayer(store).Day(DateTime::Now().day).Level(9);
    }

    UI_Event& notice() { return *static_cast<UI_Event*>(ui().GetUI(UI_ID::Event)); }
    UI_ChallengeGame& result() {
        return *static_cast<UI_ChallengeGame*>(ui().GetUI(UI_ID::ChallengeGame));
    }
    void Back() {
        backend->Back();
        Frames(1);
    }
    // Jumps the profile to a level (a returning player) and lays that level out, as the level
    // flow does after a reset.
    void GoTo(int index, int maxLevel) {
        profile().maxLevel = maxLevel;
        profile().PlayingLevel = index;
        level().OnResetEvent.Invoke();
        level().LoadNewLevel();
    }
    int ItemsOf(int index) {
        return static_cast<int>(level().levelDatas.at(static_cast<size_t>(index)).Items.size());
    }
    int Sent(const std::string& name, const std::string& value) {
        int n = 0;
        for (const auto& e : events->events) n += e.name == name && e.value == value;
        return n;
    }

    // Plays the announced challenge from the notice, as the player does, and waits for the
    // row to rise.
    void PlayFromNotice() {
        Seconds(0.3);  // the notice's pop-in
        ASSERT_TRUE(Tap("PlayButton"));
        ASSERT_TRUE(Until([&] {
            for (const Slot* s : slots().slots)
                if (s->running()) return false;
            return true;
        }));
    }
    // Wins the challenge in play by putting on the right plate items that weigh what the
    // special item on the locked left plate weighs.
    void WinByBalancing() {
        const LevelData& data = level().levelDatas.at(static_cast<size_t>(profile().PlayingLevel));
        std::unordered_map<std::string, float> weights;
        for (const auto& [name, pool] : Pool::itemPools()) weights[name] = pool.weight;
        const double target =
            Weighing::Round(Weighing::Add(Weighing::INIT_WEIGHT, weights.at(data.SpecialItem)));
        const int n = static_cast<int>(data.Items.size());
        std::vector<int> pick;
        for (int mask = 1; mask < (1 << n) && pick.empty(); ++mask) {
            float sum = Weighing::INIT_WEIGHT;
            for (int i = 0; i < n; ++i)
                if (mask & (1 << i)) sum = Weighing::Add(sum, weights.at(data.Items[i]));
            if (Weighing::Round(sum) != target) continue;
            for (int i = 0; i < n; ++i)
                if (mask & (1 << i)) pick.push_back(i);
        }
        ASSERT_FALSE(pick.empty()) << "the challenge has a solution";
        std::vector<Item*> bySlot;
        for (const Slot* s : slots().slots) bySlot.push_back(s->item);
        for (int i : pick) {
            Item* item = bySlot.at(static_cast<size_t>(i));
            DragToPlate(*item, right());
            ASSERT_TRUE(Until([&] { return Landed(right(), item); }));
        }
        ASSERT_FALSE(GameManager::Instance()->IsState(GameState::GamePlay)) << "the win began";
        ASSERT_TRUE(Until([&] { return ui().IsOpenedUI(UI_ID::ChallengeGame); }, 3));
    }
    // Loses the challenge in play (the developer's button does this) and waits for the result.
    void Lose() {
        level().FinishLevel(GameResult::Lose);
        ASSERT_TRUE(Until([&] { return ui().IsOpenedUI(UI_ID::ChallengeGame); }, 2));
    }
};

TEST_F(ChallengeScreensTest, LoadingATenthLevelAnnouncesItsNumberAndReward) {
    struct Case {
        int index;
        const char *title, *reward;
    };
    for (const Case c : {Case{9, "LEVEL 10", "1000"}, Case{19, "LEVEL 20", "1500"},
                         Case{29, "LEVEL 30", "2000"}}) {
        SCOPED_TRACE(c.index);
        if (ui().IsOpenedUI(UI_ID::Event)) notice().Close();
        GoTo(c.index, c.index);
        ASSERT_TRUE(ui().IsOpenedUI(UI_ID::Event));
        EXPECT_EQ(notice().level, c.index);
        EXPECT_EQ(notice().levelTxt->text, c.title);
        EXPECT_EQ(notice().rewardTxt->text, c.reward);
        EXPECT_EQ(std::to_string(notice().bet), c.reward);
    }
}

TEST_F(ChallengeScreensTest, TheSkipControlShowsTwoAndAHalfSecondsAfterEachOpening) {
    // Announced at start-up over the menu, where the player can play it at once.
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::Event));
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    Seconds(0.3);
    EXPECT_TRUE(CanTap("PlayButton"));
    EXPECT_FALSE(CanTap("TapToStart")) << "the menu is out of reach under the notice";
    EXPECT_FALSE(CanTap("NextButton"));
    Seconds(2.0);
    EXPECT_FALSE(CanTap("NextButton"));
    Seconds(0.3);
    EXPECT_TRUE(CanTap("NextButton"));

    // Closed while the skip is hidden, the pending step is dropped; the next opening hides it
    // again for the full time.
    notice().Close();
    GoTo(19, 19);
    Seconds(1);
    notice().Close();
    GoTo(29, 29);
    Seconds(2.2);
    EXPECT_FALSE(notice().skipGO->activeSelf());
    Seconds(0.4);
    EXPECT_TRUE(notice().skipGO->activeSelf());
}

TEST_F(ChallengeScreensTest, PlayStartsTheChallengeInPlaceOfTheMenuAndTheNotice) {
    PlayFromNotice();
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Event));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::GamePlay));
    EXPECT_EQ(profile().PlayingLevel, 9);
    EXPECT_TRUE(left().isBlock) << "the special item locks the left plate";
    ASSERT_NE(left().stacks[0]->item, nullptr);
    EXPECT_EQ(left().stacks[0]->item->gameObject().name(), level().levelDatas[9].SpecialItem);
}

TEST_F(ChallengeScreensTest, AnEarlierChallengeFromTheListIsLoadedBeforeItPlays) {
    // A player at level 25 opens the notice for the second challenge, as the list does.
    notice().Close();
    GoTo(25, 25);
    ASSERT_FALSE(ui().IsOpenedUI(UI_ID::Event));
    static_cast<UI_Event*>(ui().OpenUI(UI_ID::Event))->SetLevel(19);
    PlayFromNotice();
    EXPECT_EQ(profile().PlayingLevel, 19);
    EXPECT_EQ(profile().maxLevel, 25) << "the frontier is kept";
    EXPECT_EQ(slots().Count(), ItemsOf(19));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::GamePlay));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Event));
    EXPECT_EQ(left().stacks[0]->item->gameObject().name(), level().levelDatas[19].SpecialItem);
}

TEST_F(ChallengeScreensTest, SkippingPassesTheFrontierChallengeOverButNotAnEarlierOne) {
    // At the frontier: the player moves on to the following level, for good.
    Seconds(2.6);
    ASSERT_TRUE(Tap("NextButton"));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Event));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_FALSE(GameManager::Instance()->IsState(GameState::GamePlay));
    EXPECT_EQ(profile().maxLevel, 10);
    EXPECT_EQ(profile().PlayingLevel, 10);
    EXPECT_EQ(world->store().GetInt(UserData::Key_MaxLevel, 0), 10);
    EXPECT_FALSE(profile().GetChallengeDone(9));
    EXPECT_EQ(slots().Count(), ItemsOf(10));
    Seconds(UI_Canvas::kTapGuard);  // the uncovered menu's tap guard
    EXPECT_TRUE(CanTap("TapToStart"));

    // An earlier challenge from the list: back to the frontier, which stays where it was.
    GoTo(12, 12);
    static_cast<UI_Event*>(ui().OpenUI(UI_ID::Event))->SetLevel(9);
    Seconds(2.6);
    ASSERT_TRUE(Tap("NextButton"));
    EXPECT_EQ(profile().maxLevel, 12);
    EXPECT_EQ(profile().PlayingLevel, 12);
    EXPECT_EQ(slots().Count(), ItemsOf(12));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Event));

    // Back on the menu at index 12, which offers the one-time skin; the player declines it.
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::OnlyChance));
    ui().GetUI(UI_ID::OnlyChance)->Close();

    // When the frontier is itself a challenge, going back to it announces it on the notice.
    notice().Close();
    GoTo(29, 29);
    static_cast<UI_Event*>(ui().OpenUI(UI_ID::Event))->SetLevel(19);
    Seconds(2.6);
    ASSERT_TRUE(Tap("NextButton"));
    EXPECT_EQ(profile().PlayingLevel, 29);
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::Event));
    EXPECT_EQ(notice().levelTxt->text, "LEVEL 30");
}

TEST_F(ChallengeScreensTest, TheBackKeySkipsLikeTheSkipButtonEvenBeforeItShows) {
    // Also at start-up, when the menu is made after the level announced its challenge.
    Frames(1);
    ASSERT_EQ(ui().BackTopUI(), &notice());
    Back();
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Event));
    EXPECT_EQ(profile().maxLevel, 10);
    EXPECT_EQ(profile().PlayingLevel, 10);
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
}

TEST_F(ChallengeScreensTest, AWonChallengeShowsItsHeadlineThenTheRewardThenTheClaim) {
    HearSounds();
    PlayFromNotice();
    WinByBalancing();
    UI_ChallengeGame& r = result();
    EXPECT_EQ(r.gameResult, GameResult::Win);
    EXPECT_EQ(r.stateTxt->text, "BALANCE");
    EXPECT_TRUE(r.preUIGO->activeInHierarchy());
    EXPECT_TRUE(r.smileGO->activeInHierarchy());
    EXPECT_FALSE(r.mainGO->activeInHierarchy());
    EXPECT_EQ(r.levelTxt->text, "LEVEL 10") << "the level just played, not the next";
    EXPECT_EQ(r.cashTxt->text, "1000");
    EXPECT_EQ(profile().PlayingLevel, 10) << "the profile moved on behind the screen";
    EXPECT_TRUE(profile().GetChallengeDone(9));
    const int wins = Plays("SFX_Win");

    // The back key does nothing here.
    Back();
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::ChallengeGame));

    Seconds(1.9);
    EXPECT_FALSE(r.mainGO->activeInHierarchy());
    Seconds(0.2);
    EXPECT_FALSE(r.preUIGO->activeInHierarchy());
    EXPECT_TRUE(r.mainGO->activeInHierarchy());
    EXPECT_EQ(Plays("SFX_Win"), wins + 1);
    EXPECT_TRUE(CanTap("ClaimButtonX3"));
    EXPECT_FALSE(CanTap("ClaimButton"));
    EXPECT_FALSE(CanTap("TryAgainButton"));
    Seconds(2.3);
    EXPECT_FALSE(CanTap("ClaimButton"));
    Seconds(0.2);
    EXPECT_TRUE(CanTap("ClaimButton"));
    Back();
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::ChallengeGame)) << "nor later";
}

TEST_F(ChallengeScreensTest, ThePlainClaimPaysTheRewardInFiveCoinsAndAStarThenGoesToTheMenu) {
    PlayFromNotice();
    WinByBalancing();
    Seconds(4.6);
    ASSERT_TRUE(Tap("ClaimButton"));
    EXPECT_EQ(Flying("UI/Coin"), 5);
    EXPECT_EQ(Flying("UI/Star"), 1);
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::ChallengeGame));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_EQ(profile().PlayingLevel, 10);
    EXPECT_EQ(slots().Count(), ItemsOf(10)) << "the next level is loaded";
    EXPECT_EQ(left().Count(), 0);
    EXPECT_FALSE(left().isBlock);
    const std::vector<int> steps = CashSteps(1000);
    EXPECT_TRUE(PaidInCoins(steps, 200, 1000)) << testing::PrintToString(steps);
    EXPECT_TRUE(Until([&] { return profile().star == 1; }, 3));
    Seconds(2);
    EXPECT_EQ(profile().Cash(), 1000);
    EXPECT_EQ(profile().star, 1);
    EXPECT_EQ(Sent("Show_Ads", "Reward"), 0);
}

TEST_F(ChallengeScreensTest, TheVideoClaimPaysFiveTimesTheRewardInTenCoinsAfterTheVideo) {
    PlayFromNotice();
    WinByBalancing();
    Seconds(2.1);
    ASSERT_TRUE(AdsManager::Instance()->IsRewardVideoAvailable());
    ASSERT_TRUE(Tap("ClaimButtonX3"));
    EXPECT_TRUE(ads().report().showing.has_value());
    ASSERT_TRUE(Until([&] { return ads().report().closable; }, 8));
    EXPECT_EQ(profile().Cash(), 0) << "nothing before the video closes";
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::ChallengeGame));
    ASSERT_TRUE(Tap("Close"));  // the advert's close control
    ASSERT_TRUE(Until([&] { return Flying("UI/Coin") > 0; }, 1)) << "0.1 s after the video";
    EXPECT_EQ(Flying("UI/Coin"), 10);
    EXPECT_EQ(Flying("UI/Star"), 1);
    const std::vector<int> steps = CashSteps(5000);
    EXPECT_TRUE(PaidInCoins(steps, 500, 5000)) << testing::PrintToString(steps);
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::ChallengeGame));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_EQ(profile().PlayingLevel, 10);
    EXPECT_EQ(slots().Count(), ItemsOf(10));
    EXPECT_TRUE(Until([&] { return profile().star == 1; }, 3));
    EXPECT_EQ(Sent("Show_Ads", "Reward"), 1);
    Seconds(2);
    EXPECT_EQ(profile().Cash(), 5000);
    EXPECT_EQ(profile().star, 1);
}

TEST_F(ChallengeScreensTest, WithoutAdvertsTheVideoClaimDoesNothingAndThePlainClaimStillPays) {
    PlayFromNotice();
    WinByBalancing();
    ads().SetRewardedFill(false);
    ads().SetInterstitialFill(false);
    Seconds(4.6);
    ASSERT_TRUE(Tap("ClaimButtonX3"));
    Seconds(1);
    EXPECT_FALSE(ads().report().showing.has_value());
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::ChallengeGame));
    EXPECT_EQ(profile().Cash(), 0);
    ASSERT_TRUE(Tap("ClaimButton"));
    EXPECT_EQ(CashSteps(1000).back(), 1000);
}

TEST_F(ChallengeScreensTest, AVideoClosedEarlyAndStartedByALaterAdvertPaysNothingMore) {
    PlayFromNotice();
    WinByBalancing();
    Seconds(4.6);
    ASSERT_TRUE(Tap("ClaimButtonX3"));
    Seconds(1);
    ads().CloseAdvert();  // before it earned its reward: the continuation stays pending
    Frames(2);
    ASSERT_TRUE(AdsManager::Instance()->endVideoAction.valid());
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::ChallengeGame));
    ASSERT_TRUE(Tap("ClaimButton"));
    ASSERT_EQ(CashSteps(1000).back(), 1000);

    // The player starts the next level; an interstitial now starts the old continuation.
    ASSERT_TRUE(Tap("TapToStart"));
    ASSERT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay));
    ASSERT_TRUE(Until([&] { return AdsManager::Instance()->IsInterAvailable(); }, 4));
    AdsManager::Instance()->ShowInterAd(std::function<void()>{});
    ASSERT_TRUE(Until([&] { return !AdsManager::Instance()->endVideoAction.valid(); }, 2));
    ASSERT_TRUE(Until([&] { return ads().report().closable; }, 5));
    ads().CloseAdvert();
    Seconds(3);
    EXPECT_EQ(profile().Cash(), 1000);
    EXPECT_EQ(profile().star, 1);
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay)) << "the level goes on";
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::GamePlay));
    EXPECT_EQ(slots().Count(), ItemsOf(10));
    EXPECT_EQ(Sent("Show_Ads", "Reward"), 0);
}

TEST_F(ChallengeScreensTest, ALostChallengeAtTheFrontierIsPassedOverByNext) {
    PlayFromNotice();
    Lose();
    UI_ChallengeGame& r = result();
    EXPECT_EQ(r.gameResult, GameResult::Lose);
    EXPECT_EQ(r.stateTxt->text, "OUT OF\nMOVES");
    EXPECT_FALSE(r.smileGO->activeInHierarchy());
    EXPECT_EQ(profile().PlayingLevel, 9) << "a loss does not move the profile";
    Seconds(2.1);
    EXPECT_TRUE(CanTap("NextButton"));
    EXPECT_TRUE(CanTap("TryAgainButton"));
    EXPECT_FALSE(CanTap("ClaimButtonX3"));
    Seconds(2.6);
    EXPECT_FALSE(CanTap("ClaimButton")) << "a loss pays nothing";

    ASSERT_TRUE(Tap("NextButton"));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::ChallengeGame));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_EQ(profile().PlayingLevel, 10);
    EXPECT_EQ(profile().maxLevel, 10);
    EXPECT_FALSE(profile().GetChallengeDone(9));
    EXPECT_EQ(slots().Count(), ItemsOf(10));
    EXPECT_FALSE(left().isBlock);
    Seconds(2);
    EXPECT_EQ(profile().Cash(), 0);
    EXPECT_EQ(profile().star, 0);
}

TEST_F(ChallengeScreensTest, ALostReplayGoesBackToTheFrontier) {
    notice().Close();
    GoTo(12, 12);
    static_cast<UI_Event*>(ui().OpenUI(UI_ID::Event))->SetLevel(9);
    PlayFromNotice();
    Lose();
    Seconds(2.1);
    ASSERT_TRUE(Tap("NextButton"));
    EXPECT_EQ(profile().PlayingLevel, 12);
    EXPECT_EQ(profile().maxLevel, 12);
    EXPECT_EQ(slots().Count(), ItemsOf(12));
}

TEST_F(ChallengeScreensTest, TryAgainReplaysTheSameChallengeAtOnce) {
    PlayFromNotice();
    Lose();
    Seconds(2.1);
    ASSERT_TRUE(Tap("TryAgainButton"));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::ChallengeGame));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Event)) << "no announcement when playing on";
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::GamePlay));
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay));
    EXPECT_EQ(profile().PlayingLevel, 9);
    EXPECT_EQ(profile().maxLevel, 9);
    EXPECT_EQ(slots().Count(), ItemsOf(9));
    EXPECT_TRUE(left().isBlock);
    ASSERT_NE(left().stacks[0]->item, nullptr);
    EXPECT_EQ(left().stacks[0]->item->gameObject().name(), level().levelDatas[9].SpecialItem);

    // The result screen is kept and shows the next result afresh: headline, then the reveal.
    ASSERT_TRUE(Until([&] {
        for (const Slot* s : slots().slots)
            if (s->running()) return false;
        return true;
    }));
    WinByBalancing();
    EXPECT_EQ(result().stateTxt->text, "BALANCE");
    EXPECT_TRUE(result().preUIGO->activeInHierarchy());
    EXPECT_FALSE(result().tapFailGO->activeSelf());
    Seconds(4.6);
    EXPECT_TRUE(CanTap("ClaimButton"));
    EXPECT_FALSE(CanTap("TryAgainButton"));
}

// Every item on the right outweighs the bucket, and the first one off leaves the rest balancing
// it: try again from the settings empties the plate without winning on the way.
TEST_F(ChallengeScreensTest, TryAgainFromTheSettingsOverAHeavyPlateDoesNotWinAsItEmpties) {
    PlayFromNotice();
    std::vector<Item*> row;
    for (const Slot* s : slots().slots) row.push_back(s->item);
    for (Item* item : row) {
        DragToPlate(*item, right());
        ASSERT_TRUE(Until([&] { return Landed(right(), item); }));
    }
    ASSERT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay)) << "the plate is too heavy";
    Back();
    ASSERT_TRUE(Until([&] { return CanTap("TryAgainButton"); }, 1));
    ASSERT_TRUE(Tap("TryAgainButton"));
    Seconds(3);
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::ChallengeGame));
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay));
    EXPECT_EQ(profile().maxLevel, 9);
    EXPECT_EQ(Sent("Level_Win", "10"), 0);
    EXPECT_EQ(right().Count(), 0) << "the items are back in the row";
}

TEST_F(ChallengeScreensTest, AChallengeFromTheListWonLostOrSkippedLeadsBackToTheFrontier) {
    // A player at index 25 replays the second challenge (index 19) from the list, three times.
    notice().Close();
    GoTo(25, 25);
    enum class Outcome { Skip, Lose, Win };
    for (const Outcome outcome : {Outcome::Skip, Outcome::Lose, Outcome::Win}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        const int cash = profile().Cash();
        Seconds(0.3);
        ASSERT_TRUE(Tap("AchieveButton"));
        Seconds(0.3);
        ASSERT_TRUE(Tap("Challenge_20"));
        ASSERT_TRUE(ui().IsOpenedUI(UI_ID::Event));
        if (outcome == Outcome::Skip) {
            Seconds(2.6);
            ASSERT_TRUE(Tap("NextButton"));
        } else {
            PlayFromNotice();
            ASSERT_EQ(profile().PlayingLevel, 19);
            EXPECT_EQ(slots().Count(), ItemsOf(19));
            if (outcome == Outcome::Win) {
                WinByBalancing();
                EXPECT_EQ(profile().PlayingLevel, 19) << "a replay does not advance";
                EXPECT_EQ(result().cashTxt->text, "1500");
                Seconds(4.6);
                ASSERT_TRUE(Tap("ClaimButton"));
            } else {
                Lose();
                Seconds(2.1);
                ASSERT_TRUE(Tap("NextButton"));
            }
        }
        EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
        EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Event));
        EXPECT_EQ(profile().PlayingLevel, 25) << "back at the frontier";
        EXPECT_EQ(profile().maxLevel, 25) << "which stays where it was";
        EXPECT_EQ(world->store().GetInt(UserData::Key_MaxLevel, 0), 9) << "nothing saved";
        EXPECT_EQ(slots().Count(), ItemsOf(25));
        EXPECT_EQ(profile().GetChallengeDone(19), outcome == Outcome::Win);
        const int paid = outcome == Outcome::Win ? 1500 : 0;
        Seconds(3);
        EXPECT_EQ(profile().Cash(), cash + paid);

        // The list shows the outcome at its next opening.
        Seconds(0.3);
        ASSERT_TRUE(Tap("AchieveButton"));
        const auto* list = static_cast<UI_Challenge*>(ui().GetUI(UI_ID::Challenge));
        const UI_ChallengeItem* entry = nullptr;
        for (const UI_ChallengeItem* item : list->Items())
            if (item->level == 20) entry = item;
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->state, outcome == Outcome::Win ? UI_ChallengeItem::State::Done
                                                        : UI_ChallengeItem::State::Unlock);
        Seconds(0.3);
        ASSERT_TRUE(Tap("CloseButton"));
    }
}

}  // namespace
}  // namespace eq
