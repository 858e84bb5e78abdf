// The HUD in the real game scene: payouts fly as coins that credit the profile one by one as
// they land on the counter, stars fly to the chest, a level reset never eats a payout in
// flight, the flight itself speeds up and bends onto its target, and the top bar's buttons take
// touches over the screens.
#include <string>
#include <vector>

#include "core/SimplePool.h"
#include "support/GameFixture.h"
#include "ui/CashFly.h"
#include "ui/CashFlyActionDone.h"
#include "ui/UI_Static.h"

namespace eq {
namespace {

class HudTest : public test::GameFixture {
protected:
    UI_Static& hud() { return *UI_Static::Instance(); }
    Vector3 middle() { return hud().transform().position(); }

    // The flying units of a template now active in the HUD.
    std::vector<CashFly*> Flying(const TemplateRef<CashFly>& proto) {
        std::vector<CashFly*> out;
        for (Transform* child : hud().transform().children())
            if (child->gameObject().activeSelf() && child->gameObject().name() == proto->name())
                if (auto* fly = child->gameObject().GetComponent<CashFly>()) out.push_back(fly);
        return out;
    }
    int Coins() { return static_cast<int>(Flying(hud().cashFly).size()); }
    int Stars() { return static_cast<int>(Flying(hud().starFly).size()); }
    bool Landed() { return Coins() == 0 && Stars() == 0; }
    // A coin from the pool at a world position, facing up.
    CashFly* Coin(const Vector3& at) {
        return static_cast<CashFly*>(
            SimplePool::Spawn(TemplateRef<GameUnit>(hud().cashFly.get()), at, QuatIdentity()));
    }

    // The middle of a widget's rect, in screen pixels.
    static Vector2 Centre(GameObject& go) {
        Vector3 c[4];
        RectTransform::Of(go).GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    void Tap(GameObject& go) {
        const Vector2 at = Centre(go);
        backend->Press(at);
        Frames(1);
        backend->Release(at);
        Frames(1);
    }
    GameObject& Find(const char* path) {
        Transform* t = hud().transform().Find(path);
        EXPECT_TRUE(t) << path;
        return t->gameObject();
    }
};

TEST_F(HudTest, APayoutIsStoredAtOnceAndTheCounterRisesAsEachCoinLands) {
    HearSounds();
    const int start = profile().Cash();
    EXPECT_EQ(hud().cashTxt->text, std::to_string(start)) << "the counter shows the cash at start";
    bool calledBack = false;
    std::string counterAtCallBack;
    hud().SpawnCashFly(100, 4, middle(), [&] {
        calledBack = true;
        counterAtCallBack = hud().cashTxt->text;
    });
    const std::vector<CashFly*> coins = Flying(hud().cashFly);
    ASSERT_EQ(coins.size(), 4u);
    // A game stopped now, coins in the air, has lost nothing.
    EXPECT_EQ(profile().Cash(), start + 100);
    EXPECT_EQ(profile().store().GetInt(UserData::Key_Cash, -1), start + 100) << "stored";
    EXPECT_EQ(hud().cashTxt->text, std::to_string(start)) << "the counter waits for the coins";

    int landings = 0;
    for (int frame = 0; frame < 400 && !Landed(); ++frame) {
        const int before = hud().ShownCash(), flyingBefore = Coins();
        Frames(1);
        const int landed = flyingBefore - Coins();
        landings += landed;
        EXPECT_EQ(hud().ShownCash() - before, 25 * landed) << "25 a coin, as each lands";
        EXPECT_EQ(hud().cashTxt->text, std::to_string(hud().ShownCash()));
        EXPECT_EQ(profile().Cash(), start + 100);
        EXPECT_EQ(Plays("SFX_GetGold"), landings > 0 ? 1 : 0) << "once, at the first landing";
        EXPECT_EQ(calledBack, landings == 4) << "the callback waits for the last coin";
    }
    ASSERT_TRUE(Landed());
    EXPECT_EQ(hud().ShownCash(), start + 100);
    EXPECT_EQ(counterAtCallBack, std::to_string(start + 100));
    for (CashFly* coin : coins)
        EXPECT_LT(glm::length(coin->transform().position() - hud().cashTF->position()), 1e-3f)
            << "every coin ends on the counter's icon";
}

// Cash spent while coins fly comes out of what they would show: the counter never shows more
// than the profile holds, nor less than 0.
TEST_F(HudTest, SpendingWhileCoinsFlyKeepsTheCounterTrue) {
    const int start = profile().Cash();
    hud().SpawnCashFly(400, 4, middle());
    profile().SpentCash(start + 300);
    hud().UpdateCash();
    EXPECT_EQ(hud().ShownCash(), 0);
    ASSERT_TRUE(Until([&] { return Landed(); }, 6));
    EXPECT_EQ(hud().ShownCash(), 100);
    EXPECT_EQ(profile().Cash(), 100);
}

TEST_F(HudTest, TheTotalIsSplitEvenlyAndNoCoinsPayNothing) {
    struct Case {
        int cash, coins, credited;
        bool callsBack;
    } cases[] = {
        {10, 4, 8, true},  // 2 a coin; the remainder is not paid
        {2000, 20, 2000, true}, {7, 1, 7, true}, {100, 0, 0, false}, {100, -3, 0, false},
    };
    HearSounds();
    for (const Case& c : cases) {
        const int start = profile().Cash(), clicks = Plays("SFX_GetGold");
        int callBacks = 0;
        hud().SpawnCashFly(c.cash, c.coins, middle(), [&] { ++callBacks; });
        EXPECT_EQ(Coins(), std::max(c.coins, 0)) << c.cash << " in " << c.coins;
        Seconds(6);
        EXPECT_TRUE(Landed());
        EXPECT_EQ(profile().Cash() - start, c.credited) << c.cash << " in " << c.coins;
        EXPECT_EQ(hud().ShownCash(), profile().Cash()) << "all of it shown once landed";
        EXPECT_EQ(callBacks, c.callsBack ? 1 : 0) << c.cash << " in " << c.coins;
        EXPECT_EQ(Plays("SFX_GetGold") - clicks, c.coins > 0 ? 1 : 0);
    }
}

TEST_F(HudTest, ALevelResetDuringAPayoutLosesNothing) {
    const int cash = profile().Cash(), stars = profile().star;
    hud().SpawnCashFly(100, 4, middle());
    hud().SpawnStar(1, middle());
    Frames(3);
    ASSERT_EQ(Coins(), 4) << "still in flight";
    level().OnResetEvent.Invoke();
    EXPECT_EQ(Coins(), 4) << "the reset collects pooled units, but not the coins";
    EXPECT_EQ(Stars(), 1);
    EXPECT_TRUE(Until([&] { return Landed(); }, 6));
    EXPECT_EQ(profile().Cash(), cash + 100);
    EXPECT_EQ(profile().star, stars + 1);
}

TEST_F(HudTest, AStarRefreshesTheChestOnlyWhileTheMenuIsOpen) {
    HearSounds();
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    const int stars = profile().star;
    hud().SpawnStar(1, middle());
    const std::vector<CashFly*> flying = Flying(hud().starFly);
    ASSERT_EQ(flying.size(), 1u);
    ASSERT_TRUE(Until([&] { return Landed(); }, 6));
    EXPECT_EQ(profile().star, stars + 1);
    EXPECT_EQ(Plays("SFX_Ping"), 1);
    EXPECT_EQ(hud().chestRefreshes(), 1);
    EXPECT_LT(glm::length(flying[0]->transform().position() - hud().chestPoint), 1e-3f)
        << "it lands on the chest";

    // With the menu closed only the profile changes; the callback runs once per star.
    ui().GetUI(UI_ID::MainMenu)->Close();
    int callBacks = 0;
    hud().SpawnStar(2, middle(), [&] { ++callBacks; });
    ASSERT_TRUE(Until([&] { return Landed(); }, 6));
    EXPECT_EQ(profile().star, stars + 3);
    EXPECT_EQ(callBacks, 2);
    EXPECT_EQ(Plays("SFX_Ping"), 3);
    EXPECT_EQ(hud().chestRefreshes(), 1);
}

TEST_F(HudTest, AFlightSpeedsUpEvenlyAndBendsOntoItsTarget) {
    // Measured in the HUD's own units: the first step is 0, each one 0.51 longer than the last.
    auto* coin = Coin(middle());
    const Vector3 target = hud().cashTF->position();
    const Vector3 goal = hud().transform().InverseTransformPoint(target);
    int landedOn = 0;
    coin->StartCoroutine(coin->IEMove(coin->m_tf, target, 15, true, 0,
                                      [&] { landedOn = static_cast<int>(Time::frameCount()); }));
    Frames(1);  // the wait of no time ends, and the first step of 0 is taken in the same frame
    const int first = static_cast<int>(Time::frameCount());
    Vector3 last = coin->transform().localPosition();
    EXPECT_LT(glm::length(last - hud().transform().InverseTransformPoint(middle())), 1e-3f);
    float lastDistance = 0;
    for (int k = 1; k < 300 && !landedOn; ++k) {
        Frames(1);
        if (landedOn) break;
        const Vector3 now = coin->transform().localPosition();
        EXPECT_NEAR(glm::length(now - last), 0.51f * k, 1e-2f) << "frame " << k;
        EXPECT_FLOAT_EQ(now.z, last.z) << "it stays in the screen plane";
        lastDistance = glm::length(Vector2(goal - now));
        last = now;
    }
    ASSERT_TRUE(landedOn);
    const int frames = landedOn - first;
    EXPECT_GT(frames, 30);
    EXPECT_LT(frames, 118) << "straight onto the counter, without the two-second rescue";
    EXPECT_LT(lastDistance * 1.5f, 0.51f * frames + 1e-3f) << "it stopped within a step";
    EXPECT_LT(glm::length(coin->transform().localPosition() - goal), 1e-3f);
    EXPECT_NEAR(std::abs(coin->transform().localRotation().w), 1, 1e-6) << "lands upright";
}

TEST_F(HudTest, AFlightCaughtCirclingANearTargetStillLands) {
    // Leaving sideways 100 units from its target, the designed flight settles into a circle
    // around it; past two seconds it heads straight in.
    const Vector3 target = hud().cashTF->position();
    const Vector3 goal = hud().transform().InverseTransformPoint(target);
    auto* coin = Coin(hud().transform().TransformPoint(goal - Vector3(100, 0, 0)));
    bool landed = false;
    coin->StartCoroutine(coin->IEMove(coin->m_tf, target, 15, false, 0, [&] { landed = true; }));
    Seconds(1.5);
    EXPECT_FALSE(landed);
    const float circling = glm::length(Vector2(goal - coin->transform().localPosition()));
    EXPECT_GT(circling, 60) << "going round, not closing in";
    EXPECT_LT(circling, 140);
    EXPECT_TRUE(Until([&] { return landed; }, 0.7)) << "in by about two seconds";
    EXPECT_LT(glm::length(coin->transform().localPosition() - goal), 1e-3f);
}

TEST_F(HudTest, ACoinThatStartsOnItsTargetLandsOnTheSecondFrame) {
    const Vector3 target = hud().cashTF->position();
    auto* coin = Coin(target);
    bool landed = false;
    coin->StartCoroutine(coin->IEMove(coin->m_tf, target, 15, true, 0, [&] { landed = true; }));
    Frames(1);  // the first frame of flight: a step of 0 is no landing
    EXPECT_FALSE(landed);
    Frames(1);  // 0.51 > 1.5 x 0
    EXPECT_TRUE(landed);
}

// Payout counters are handed out again once no coin holds them: overlapping payouts keep their
// own amounts and callbacks, and a later one that gets an old counter runs only its own; a
// payout whose coin was cut short never calls back, nor does its counter call back for the next.
TEST_F(HudTest, OverlappingAndLaterPayoutsKeepTheirOwnAmountsAndCallbacks) {
    const int start = profile().Cash();
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    hud().SpawnCashFly(100, 4, middle(), [&] { ++a; });
    hud().SpawnCashFly(60, 3, middle(), [&] { ++b; });
    ASSERT_TRUE(Until([&] { return Landed(); }, 6));
    EXPECT_EQ(hud().ShownCash(), start + 160);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    hud().SpawnCashFly(30, 3, middle(), [&] { ++c; });
    ASSERT_TRUE(Until([&] { return Landed(); }, 6));
    EXPECT_EQ(hud().ShownCash(), start + 190);
    EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({1, 1, 1}));

    hud().SpawnCashFly(40, 2, middle(), [&] { ++d; });
    SimplePool::Despawn(Flying(hud().cashFly).front());  // cut short
    ASSERT_TRUE(Until([&] { return Landed(); }, 6));
    hud().SpawnCashFly(50, 5, middle(), [&] { ++e; });
    ASSERT_TRUE(Until([&] { return Landed(); }, 6));
    EXPECT_EQ(std::vector<int>({a, b, c, d, e}), std::vector<int>({1, 1, 1, 0, 1}));
    EXPECT_EQ(profile().Cash(), start + 280);
}

TEST_F(HudTest, ThePayoutCounterRunsItsActions) {
    int firsts = 0, dones = 0;
    CashFlyActionDone counter(
        3, [&] { ++firsts; }, [&] { ++dones; });
    const int donesAfter[] = {0, 0, 1, 2, 3};  // and again at every call past the amount
    for (int call = 0; call < 5; ++call) {
        counter.ActionDone();
        EXPECT_EQ(firsts, 1) << "call " << call + 1;
        EXPECT_EQ(dones, donesAfter[call]) << "call " << call + 1;
        EXPECT_EQ(counter.count, call + 1);
    }
    CashFlyActionDone bare(1);
    bare.ActionDone();  // no actions: only counts
    EXPECT_EQ(bare.count, 1);
}

TEST_F(HudTest, TheTopBarTakesTouchesOverTheScreens) {
    HearSounds();
    // The main menu catches taps over the whole screen to start the level; the HUD is above it.
    Tap(Find("TopBar/SettingButton"));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::Setting));
    EXPECT_FALSE(GameManager::Instance()->IsState(GameState::GamePlay));
    // Pressed again while the pop-up is open, the button leaves it as it is (a second
    // preparation would have the pop-up restore its own pause on closing).
    const int clicks = Plays("SFX_Click");
    Tap(Find("TopBar/SettingButton"));
    EXPECT_EQ(Plays("SFX_Click"), clicks) << "not opened again";
    ui().GetUI(UI_ID::Setting)->Close();

    Tap(Find("TopBar/CashButton"));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::CashAds));
}

class ReturningPlayer : public HudTest {
    void Prepare(KeyValueStore& store) override { ProfileBuilder(store).Cash(1250).Level(6); }
};

// The counter keeps to six digits, then three figures and M or B, rounded down so it never
// shows more than the profile holds; the longest cash a profile can hold reads 2.14B.
TEST(CashText, SixDigitsThenThreeFiguresRoundedDown) {
    const struct {
        int cash;
        const char* shown;
    } cases[] = {{0, "0"},
                 {999999, "999999"},
                 {1000000, "1.00M"},
                 {1239999, "1.23M"},
                 {12345678, "12.3M"},
                 {999999999, "999M"},
                 {1000000000, "1.00B"},
                 {2147483647, "2.14B"},
                 {-5, "-5"},
                 {-2147483647 - 1, "-2.14B"}};
    for (const auto& c : cases) EXPECT_EQ(UI_Static::CashText(c.cash), c.shown) << c.cash;
}

TEST_F(ReturningPlayer, TheCounterShowsTheStoredCash) {
    EXPECT_EQ(hud().cashTxt->text, "1250");
}

TEST_F(ReturningPlayer, StartingOverEmptiesTheProfileAndGoesBackToTheMenu) {
    PlayAndSettle();
    ASSERT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay));
    hud().OnReset();
    EXPECT_EQ(profile().Cash(), 0);
    EXPECT_EQ(profile().MaxLevel(), 0);
    EXPECT_FALSE(profile().store().HasKey(UserData::Key_Cash));
    EXPECT_EQ(hud().cashTxt->text, "0") << "the counter follows the emptied profile";
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::GamePlay));
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::MainMenu))
        << "on the menu the game is no longer in play";
    EXPECT_EQ(profile().PlayingLevel, 0);

    // From the menu it prepares the menu again in place.
    hud().OnReset();
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
}

TEST_F(ReturningPlayer, TheTestButtonLosesTheLevelInPlay) {
    PlayAndSettle();
    hud().TestButton(42);
    EXPECT_TRUE(Until([&] { return ui().IsOpenedUI(UI_ID::Fail); }, 3));
    EXPECT_EQ(profile().MaxLevel(), 6) << "a loss does not advance";
}

}  // namespace
}  // namespace eq
