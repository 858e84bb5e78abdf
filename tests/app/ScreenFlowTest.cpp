// A fresh profile plays its first twelve levels through the screens alone, as a player does:
// the menu's tap, drags onto the plates, the victory screen's buttons, the event notice and the
// challenge result, an advert watched for the gift. Between the steps it checks what the player
// is owed: cash, stars, gift progress, magnifiers and when adverts may come.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/GameProbe.h"
#include "gameplay/ItemManager.h"
#include "gameplay/Magnifier.h"
#include "platform/OfflineAds.h"
#include "services/AnalyticsManager.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "ui/CashFly.h"
#include "ui/screens/UI_GamePlay.h"
#include "ui/screens/UI_Victory.h"

namespace eq {
namespace {

class ScreenFlow : public test::GameFixture {
protected:
    // A fresh profile: no day seen yet, so the first visit to the menu after level 2 is a new day.
    void Prepare(KeyValueStore& store) override { store.DeleteKey(UserData::Key_Day); }
    // The between-levels advert's decision, each time collecting asks for it.
    int InterRequests() const {
        int n = 0;
        for (const auto& line : log.lines()) n += line.second == "inter";
        return n;
    }
    int ShownAdverts() const {
        int n = 0;
        for (const AnalyticsEvent& e : events->SentEvents())
            n += e.name == AnalyticsManager::New_Show_Ads;
        return n;
    }
    bool AnyWeightShown() {
        for (Magnifier* m : world->FindObjectsOfType<Magnifier>())
            if (m->gameObject().activeInHierarchy()) return true;
        return false;
    }

    test::ScopedLogCapture log;
};

TEST_F(ScreenFlow, TheFirstTwelveLevelsPayWhatThePlayerIsOwed) {
    AutoPlayer player(*world, *backend);
    GameProbe g(*world);
    auto& ads = static_cast<OfflineAds&>(world->ads());
    int cash = 0, stars = 0, gift = 0, victories = 0;
    // Follow-up pop-ups of the menu, by the level index at which each first opened.
    int dailyGiftAt = -1, onlyChanceAt = -1, chestTutorialAt = -1;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE("level index " + std::to_string(i));
        ASSERT_EQ(profile().PlayingLevel, i);
        ASSERT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
        if (dailyGiftAt < 0 && ui().IsOpenedUI(UI_ID::DailyGift)) dailyGiftAt = i;
        if (onlyChanceAt < 0 && ui().IsOpenedUI(UI_ID::OnlyChance)) onlyChanceAt = i;
        if (chestTutorialAt < 0 && ui().IsOpenedUI(UI_ID::Tutorial_2)) chestTutorialAt = i;
        // The event notice announces the tenth level, a challenge.
        EXPECT_EQ(ui().IsOpenedUI(UI_ID::Event), i == 9);

        AutoPlayer::LevelReport report;
        report.level = i;
        ASSERT_TRUE(player.StartFromMenu(g, report)) << report.problem;
        // What the menu's pop-ups paid on the way in (a daily prize, a chest card) is the
        // player's too: the level's own payouts are counted from here.
        ASSERT_TRUE(Until([&] { return CoinsFlying() == 0; }, 6));
        cash = profile().Cash();
        stars = profile().star;
        Seconds(0.3);  // the gameplay screen fades in
        const bool challenge = i == 9;
        EXPECT_EQ(CanTap("SkipButton"), !challenge);
        // The magnifier from the third level: the one a new player owns, then adverts.
        EXPECT_EQ(CanTap("MagnifierButton"), i >= 2);
        auto& play = static_cast<UI_GamePlay&>(*ui().GetUI(UI_ID::GamePlay));
        if (i == 2) {
            ASSERT_EQ(profile().Magnifier(), 1);
            ASSERT_TRUE(Tap("MagnifierButton"));
            EXPECT_EQ(profile().Magnifier(), 0);
            EXPECT_TRUE(AnyWeightShown());
        } else if (i > 2) {
            EXPECT_TRUE(play.magnifierVideoGO->activeSelf()) << "none left: an advert pays";
            EXPECT_FALSE(AnyWeightShown());
        }

        ASSERT_TRUE(player.PlayLevel(g, report)) << report.problem;
        ++stars;
        const int interBefore = InterRequests();
        bool tookGift = false;
        if (challenge) {
            ASSERT_TRUE(ui().IsOpenedUI(UI_ID::ChallengeGame));
            cash += 50 * i + 550;
        } else {
            ASSERT_TRUE(ui().IsOpenedUI(UI_ID::Victory));
            ++victories;
            auto& victory = static_cast<UI_Victory&>(*ui().GetUI(UI_ID::Victory));
            EXPECT_EQ(victory.cashReward % 12, 0);
            EXPECT_GT(victory.cashReward, 0);
            cash += victory.cashReward;
            gift = gift >= 100 ? 20 : gift + 20;
            EXPECT_EQ(profile().progressGift, gift);
            // Every fifth victory fills the bar and offers a skin for an advert; the fifth is
            // taken, the tenth declined by the player's collect.
            const bool full = gift == 100;
            EXPECT_EQ(full, victories == 5 || victories == 10);
            if (victories == 5) {
                ASSERT_TRUE(Until([&] { return victory.giftGO->activeSelf(); }, 6));
                const ItemData* offered = ItemManager::Instance()->CollectItem(false);
                ASSERT_NE(offered, nullptr);
                ASSERT_TRUE(Tap("OpenGiftButton"));
                ASSERT_TRUE(Until([&] { return ads.report().closable; }, 8));
                ASSERT_TRUE(Tap("Close"));
                ASSERT_TRUE(Until([&] { return !victory.giftGO->activeSelf(); }, 2));
                EXPECT_NE(ItemManager::Instance()->CollectItem(false), offered)
                    << "the offered skin is given";
                tookGift = true;
            }
        }
        ASSERT_TRUE(player.Collect(g, report)) << report.problem;
        // A victory asks for the between-levels advert, unless its gift was paid by one.
        EXPECT_EQ(InterRequests() - interBefore, challenge || tookGift ? 0 : 1);
        ASSERT_TRUE(Until([&] { return profile().Cash() == cash && profile().star == stars; }, 6))
            << "cash " << profile().Cash() << " of " << cash << ", stars " << profile().star;
        EXPECT_EQ(profile().maxLevel, i + 1);
    }
    EXPECT_EQ(dailyGiftAt, 2);
    EXPECT_EQ(onlyChanceAt, 7);
    // Stars fly after the menu is prepared: the ninth lands after the tenth level's menu.
    EXPECT_EQ(chestTutorialAt, 10);
    // Before level 21 no advert comes between levels: the only one was the gift's.
    EXPECT_EQ(ShownAdverts(), 1);
    EXPECT_EQ(profile().Magnifier(), 0);
}

// Forty levels from a fresh profile by the built-in player alone, through every screen that
// opens on the way: the first tutorial, the daily gift, the one-time offers, the chest tutorial
// and the chest, the rating prompt, four challenges announced and paid.
TEST_F(ScreenFlow, FortyLevelsFromAFreshProfileThroughEveryScreenOnTheWay) {
    AutoPlayer player(*world, *backend);
    std::vector<AutoPlayer::LevelReport> reports;
    std::string error;
    ASSERT_TRUE(player.Play(40, reports, error)) << error;
    ASSERT_EQ(reports.size(), 40u);
    std::map<std::string, std::vector<int>> metAt;  // screen -> level indices
    for (const AutoPlayer::LevelReport& r : reports) {
        EXPECT_TRUE(r.won) << "level index " << r.level << ": " << r.problem;
        for (const std::string& screen : r.screens) metAt[screen].push_back(r.level);
    }
    EXPECT_EQ(metAt["Tutorial_1"], std::vector<int>{0});
    EXPECT_EQ(metAt["DailyGift"], std::vector<int>{2}) << "one day, one gift";
    EXPECT_EQ(metAt["OnlyChance"], (std::vector<int>{7, 12, 17, 22, 27, 32, 37}));
    EXPECT_EQ(metAt["Tutorial_2"].size(), 1u);
    EXPECT_EQ(metAt["Event"], (std::vector<int>{9, 19, 29, 39}));
    EXPECT_EQ(metAt["ChallengeGame"], (std::vector<int>{9, 19, 29, 39}));
    EXPECT_FALSE(metAt["Chest"].empty());
    EXPECT_EQ(metAt["RateUs"].size(), 1u) << "the rating is asked for once";
    for (int challenge : {9, 19, 29, 39}) EXPECT_TRUE(profile().GetChallengeDone(challenge));
    EXPECT_EQ(profile().maxLevel, 40);
    EXPECT_TRUE(profile().ratedUs);
    // The last victory's star is in the profile at once; the run ends before a menu could
    // offer the chest for it.
    EXPECT_LE(profile().star, 10) << "the built-in player turns every ten stars into a card";
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
}

}  // namespace
}  // namespace eq
