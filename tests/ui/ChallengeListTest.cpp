// The challenge list in the real game scene, driven by taps as a finger would: one entry per
// challenge level of the loaded table, each locked (beyond the furthest level reached, so the
// frontier's own challenge too), open or done, as the profile is at every opening; only an open
// entry announces its challenge on the event notice; the grid shrinks its cells when the table
// has more challenges than fit.
#include <algorithm>
#include <string>
#include <vector>

#include "support/GameFixture.h"
#include "ui/screens/UI_Challenge.h"
#include "ui/screens/UI_ChallengeItem.h"
#include "ui/screens/UI_Event.h"

namespace eq {
namespace {

using State = UI_ChallengeItem::State;

class ChallengeListTest : public test::GameFixture {
protected:
    // A returning player at level index 25 who has won the first challenge (index 9).
    void Prepare(KeyValueStore& store) override {
        ReturningPlayer(store).Level(25).ChallengeDone(9);
    }

    UI_Challenge& list() { return *static_cast<UI_Challenge*>(ui().GetUI(UI_ID::Challenge)); }
    UI_Event& notice() { return *static_cast<UI_Event*>(ui().GetUI(UI_ID::Event)); }
    // Opens the list from the menu's challenge button and lets it pop in.
    void OpenList() {
        if (ui().IsOpenedUI(UI_ID::Challenge)) {
            ASSERT_TRUE(Tap("CloseButton"));
        }
        Seconds(0.3);
        ASSERT_TRUE(Tap("AchieveButton"));
        ASSERT_TRUE(ui().IsOpenedUI(UI_ID::Challenge));
        Seconds(0.3);
    }
    UI_ChallengeItem* Entry(int level) {
        for (UI_ChallengeItem* item : list().Items())
            if (item->level == level) return item;
        return nullptr;
    }
    // The one-based numbers of the table's challenge levels.
    std::vector<int> TableChallenges() {
        std::vector<int> levels;
        for (size_t i = 0; i < level().levelDatas.size(); ++i)
            if (level().levelDatas[i].GameMode == GameMode::Challenge)
                levels.push_back(static_cast<int>(i) + 1);
        return levels;
    }
    static Rect WorldRect(GameObject& go) {
        Vector3 c[4];
        RectTransform::Of(go).GetWorldCorners(c);
        return Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    // Every entry lies inside the list's panel and on the screen, clear of the others, and a
    // finger can tap it.
    void ExpectGridFits() {
        const Rect panel = WorldRect(list().transform().Find("Panel")->gameObject());
        const std::vector<UI_ChallengeItem*> items = list().Items();
        for (size_t i = 0; i < items.size(); ++i) {
            GameObject& go = items[i]->gameObject();
            SCOPED_TRACE(go.name());
            const Rect r = WorldRect(go);
            EXPECT_GE(r.x, panel.x);
            EXPECT_GE(r.y, panel.y);
            EXPECT_LE(r.x + r.width, panel.x + panel.width);
            EXPECT_LE(r.y + r.height, panel.y + panel.height - 90) << "under the title";
            EXPECT_LE(r.y + r.height, 1280 - 130) << "under the HUD bar";
            EXPECT_TRUE(CanTap(go.name()));
            for (size_t j = i + 1; j < items.size(); ++j) {
                const Rect o = WorldRect(items[j]->gameObject());
                const bool apart = r.x + r.width <= o.x || o.x + o.width <= r.x ||
                                   r.y + r.height <= o.y || o.y + o.height <= r.y;
                EXPECT_TRUE(apart) << "overlaps " << items[j]->gameObject().name();
            }
        }
    }
};

TEST_F(ChallengeListTest, ItHasOneEntryPerChallengeLevelOfTheTableTitledAndNamedByItsLevel) {
    OpenList();
    std::vector<int> shown;
    for (const UI_ChallengeItem* item : list().Items()) {
        shown.push_back(item->level);
        EXPECT_EQ(item->gameObject().name(), "Challenge_" + std::to_string(item->level));
        EXPECT_EQ(item->levelTxt->text, "LEVEL " + std::to_string(item->level));
    }
    EXPECT_EQ(shown, TableChallenges());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 10);
    ExpectGridFits();
}

TEST_F(ChallengeListTest, EveryOpeningShowsEachEntryAsTheProfileHasItNow) {
    struct Case {
        int maxLevel;
        std::vector<int> won;  // challenge indices won by then
    };
    // The same kept list, opened again and again while the profile moves on.
    const Case cases[] = {{25, {9}}, {9, {}}, {10, {}}, {29, {9, 19}}, {30, {9, 19}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxLevel);
        profile().maxLevel = c.maxLevel;
        for (int index : c.won) profile().SetChallengeDone(index);
        OpenList();
        for (const int n : TableChallenges()) {
            SCOPED_TRACE(n);
            const UI_ChallengeItem* entry = Entry(n);
            ASSERT_NE(entry, nullptr);
            const bool done = profile().GetChallengeDone(n - 1);
            // The frontier's own challenge (n = maxLevel + 1) is still locked here.
            const State want = c.maxLevel < n ? State::Lock : done ? State::Done : State::Unlock;
            EXPECT_EQ(entry->state, want);
            EXPECT_EQ(entry->portraintImg->sprite,
                      want == State::Lock ? entry->lockSpr : entry->unlockSpr);
            EXPECT_EQ(entry->doneGO->activeInHierarchy(), want == State::Done);
        }
    }
    EXPECT_NE(Entry(10)->lockSpr, Entry(10)->unlockSpr);
}

TEST_F(ChallengeListTest, OnlyAnOpenEntryAnnouncesItsChallengeAndClosesTheList) {
    OpenList();
    ASSERT_EQ(Entry(10)->state, State::Done);
    ASSERT_EQ(Entry(30)->state, State::Lock);
    // A done entry ignores the tap; a locked one says which level opens it (the level after
    // it: the list opens a challenge the player has passed).
    const struct {
        const char* entry;
        std::vector<std::string> messages;
    } ignored[] = {{"Challenge_10", {}}, {"Challenge_30", {"UNLOCKS AT\nLEVEL 31"}}};
    for (const auto& tap : ignored) {
        SCOPED_TRACE(tap.entry);
        ASSERT_TRUE(Tap(tap.entry));
        EXPECT_TRUE(ui().IsOpenedUI(UI_ID::Challenge));
        EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Event));
        EXPECT_EQ(ShownMessages(), tap.messages);
    }

    ASSERT_EQ(Entry(20)->state, State::Unlock);
    ASSERT_TRUE(Tap("Challenge_20"));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Challenge));
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::Event));
    EXPECT_EQ(notice().level, 19);
    EXPECT_EQ(notice().levelTxt->text, "LEVEL 20");
    EXPECT_EQ(notice().rewardTxt->text, "1500");
    EXPECT_EQ(profile().PlayingLevel, 25) << "nothing is loaded until the player plays it";
    EXPECT_EQ(profile().maxLevel, 25);
    Seconds(0.3);
    EXPECT_TRUE(CanTap("PlayButton")) << "the notice lies over the menu";
}

TEST_F(ChallengeListTest, TheCloseButtonAndTheBackKeyCloseIt) {
    OpenList();
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Challenge));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    OpenList();
    ASSERT_EQ(ui().BackTopUI(), &list());
    backend->Back();
    Frames(1);
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Challenge));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_FALSE(GameManager::Instance()->IsState(GameState::GamePlay));
}

TEST_F(ChallengeListTest, WithMoreChallengesThanFitTheCellsShrinkAndAllStayTappable) {
    // A table with 40 challenges: 24 more after the shipped ones, and the list built from the
    // shipped table as the scene woke dropped, so the next opening makes one from this table.
    const int shipped = static_cast<int>(TableChallenges().size());
    for (int i = 0; i < 40 - shipped; ++i) {
        const int index = level().LevelCount();
        for (int k = 0; k < 9; ++k) {
            LevelData normal(index + k, "Normal", "60", "", "4");
            normal.Items = {"Apple", "Pear"};
            level().levelDatas.push_back(normal);
        }
        LevelData challenge(index + 9, "Challenge", "90", "Apple", "4");
        challenge.Items = {"Apple", "Pear"};
        level().levelDatas.push_back(challenge);
    }
    ASSERT_EQ(TableChallenges().size(), 40u);
    world->Destroy(list().gameObject());
    Frames(1);
    profile().maxLevel = 400;
    OpenList();
    ASSERT_EQ(list().Items().size(), 40u);
    ExpectGridFits();
    EXPECT_EQ(Entry(400)->levelTxt->text, "LEVEL 400");
    EXPECT_LT(WorldRect(Entry(10)->gameObject()).width, 140.0f)
        << "smaller than an entry of the shipped table";
    ASSERT_TRUE(Tap("Challenge_400"));
    EXPECT_EQ(notice().level, 399);
}

}  // namespace
}  // namespace eq
