// Start-up: the device settings and the height cap, the loading countdown, the objects kept
// across loads, the fixed step and the application state.
#include <gtest/gtest.h>

#include "data/ProfileBuilder.h"
#include "platform/Engine.h"
#include "platform/MemoryStore.h"
#include "services/DontDestroy.h"
#include "services/GameManager.h"
#include "services/LoadingScene.h"
#include "support/LogCapture.h"
#include "ui/UI_BlockRaycast.h"
#include "ui/UI_Flow.h"
#include "ui/UI_Game.h"

namespace eq {
namespace {

// One device size, the size expected once Awake has run, and whether Screen::fullScreen() should
// then be true, which the test takes as the sign that the resolution was changed.
struct ResolutionCase {
    int w, h, expectW, expectH;
    bool switched;
};

TEST(GameManagerTest, TallScreensAreCappedAt1280KeepingTheirAspect) {
    // The width follows the height: 1125x2436 gives 1125 * 1280 / 2436 = 591.1, so 591. A height
    // of exactly 1280 is left alone, and 600x800 is not enlarged.
    const ResolutionCase cases[] = {{1440, 2560, 720, 1280, true},
                                    {1080, 1920, 720, 1280, true},
                                    {720, 1280, 720, 1280, false},
                                    {1125, 2436, 591, 1280, true},
                                    {600, 800, 600, 800, false}};
    test::ScopedLogCapture log;  // these managers have no profile to load
    for (const auto& c : cases) {
        World world;
        // The device size must be in place before AddComponent, because Awake reads it during that
        // call.
        world.device().screenWidth = c.w;
        world.device().screenHeight = c.h;
        UserData profile(world.store());
        GameManager& gm = world.CreateObject("GameManager").AddComponent<GameManager>();
        (void)gm;
        // Awake runs at once on an object made outside a scene build.
        EXPECT_EQ(Screen::width(), c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(Screen::height(), c.expectH) << c.w << "x" << c.h;
        EXPECT_EQ(Screen::fullScreen(), c.switched) << c.w << "x" << c.h;
    }
}

TEST(GameManagerTest, InitialisesDeviceAndProfileThenSetsTheFixedStepAndOpensTheMenuAtStart) {
    World world;
    ProfileBuilder(world.store()).Level(6);
    UserData profile(world.store());
    // The menu's own widgets need the whole game scene; a plain screen stands in for it.
    world.resources().RegisterTemplate(
        "UI/Canvas_MainMenu", [](GameObject& root) { root.AddComponent<UI_BlockRaycast>(); });
    world.RegisterScene({1, "Game", {}, [&](World& w) {
                             GameManager& gm =
                                 w.CreateObject("GameManager").AddComponent<GameManager>();
                             gm.userData = &profile;
                             // The screens' side hears the start and opens the menu.
                             w.CreateObject("UI_Flow").AddComponent<UI_Flow>().game = &gm;
                         }});
    world.LoadScene(1);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_FALSE(Input::multiTouchEnabled());
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    EXPECT_EQ(profile.PlayingLevel, 6) << "the profile is loaded in the initialisation step";
    EXPECT_EQ(GameManager::dt(), 0.0f) << "no step before the start step";
    world.Step(1 / 60.f);
    EXPECT_FLOAT_EQ(GameManager::dt(), 0.017f);
    EXPECT_TRUE(UI_Game::Instance()->IsOpenedUI(UI_ID::MainMenu));

    GameManager* gm = GameManager::Instance();
    EXPECT_TRUE(gm->IsState(GameState::MainMenu));
    gm->ChangeState(GameState::Pause);
    EXPECT_TRUE(gm->IsState(GameState::Pause));
    EXPECT_FALSE(gm->IsState(GameState::GamePlay));
    EXPECT_EQ(gm->State(), GameState::Pause);
}

TEST(GameManagerTest, CashEventListenersComeAndGo) {
    test::ScopedLogCapture log;
    World world;
    GameManager& gm = world.CreateObject("GameManager").AddComponent<GameManager>();
    int menu = 0, shop = 0;
    const int m = gm.OnChangeCashEvent.Add([&] { ++menu; });
    gm.OnChangeCashEvent.Add([&] { ++shop; });
    // The snapshot keeps its own list, so payout() still reaches the menu listener removed on the
    // next line. The later Invoke reaches the shop alone, which gives menu 1 and shop 2.
    auto payout = gm.OnChangeCashEvent.Snapshot();  // listeners as they are when a payout starts
    gm.OnChangeCashEvent.Remove(m);
    payout();
    gm.OnChangeCashEvent.Invoke();
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(shop, 2);
}

// Scene 0 holds the real countdown, while scene 1 merely counts its builds, so a load can be
// observed without any game content.
class LoadingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.RegisterScene({0, "Loading", {}, [this](World& w) {
                                 loading = &w.CreateObject("Loading").AddComponent<LoadingScene>();
                             }});
        world.RegisterScene({1, "Game", {}, [this](World&) { ++gameBuilds; }});
        world.LoadScene(0);
    }
    World world;
    // Set by the builder of scene 0, so it is null until SetUp has loaded that scene.
    LoadingScene* loading = nullptr;
    int gameBuilds = 0;
};

TEST_F(LoadingSceneTest, GameSceneLoadsOnceAfterTheCountdown) {
    // 1.5 s at 60 frames per second: 90 frames of counting; the 91st asks for the load, which
    // switches at the end of the 92nd.
    int frames = 0;
    // The limit of 1000 frames turns a load that never comes into a failed expectation instead of
    // an endless loop.
    while (gameBuilds == 0 && frames < 1000) {
        world.Step(1 / 60.f);
        ++frames;
    }
    EXPECT_EQ(gameBuilds, 1);
    // One frame of slack on either side of 92, since adding up 1/60 in floating point can cross
    // 1.5 slightly early or late.
    EXPECT_GE(frames, 91);
    EXPECT_LE(frames, 93);
    EXPECT_NEAR(world.clock().time, 1.5, 3.5 / 60);
    for (int i = 0; i < 300; ++i) world.Step(1 / 60.f);
    EXPECT_EQ(gameBuilds, 1) << "loading is begun once per countdown";
}

TEST_F(LoadingSceneTest, GotoGameLoadsWithoutWaiting) {
    world.Step(1 / 60.f);
    loading->GotoGame();
    // A load asked for between frames happens at the end of the next step, so one frame after
    // GotoGame is enough.
    world.Step(1 / 60.f);
    EXPECT_EQ(gameBuilds, 1);
}

TEST(DontDestroyTest, FirstCopySurvivesLoadsAndLaterCopiesVanishBeforeStart) {
    struct Starts : Component {
        // Has no initial value: the builder sets it straight after AddComponent, and Start runs
        // later than that.
        int* count;
        void Start() override { ++*count; }
    };
    int starts = 0;
    World world;
    // Both scenes share this builder, so loading B creates a second Services object while the
    // first is still alive.
    auto services = [&](World& w) {
        GameObject& s = w.CreateObject("Services");
        s.AddComponent<DontDestroy>();
        s.AddComponent<Starts>().count = &starts;
    };
    world.RegisterScene({0, "A", {}, services});
    world.RegisterScene({1, "B", {}, services});
    world.LoadScene(0);
    DontDestroy* first = DontDestroy::Instance();
    ASSERT_NE(first, nullptr);
    world.Step(1 / 60.f);
    world.LoadScene(1);
    // The first copy has already counted 1. This step would raise the count to 2 if the second
    // copy lived long enough to start.
    world.Step(1 / 60.f);
    EXPECT_EQ(DontDestroy::Instance(), first);
    EXPECT_EQ(world.FindObjectsOfType<DontDestroy>().size(), 1u);
    EXPECT_EQ(starts, 1) << "the copy ran no start step";
    // Compares the addresses of the names, not their text, so it holds only if both are the very
    // same scene object.
    EXPECT_EQ(&first->gameObject().scene()->name, &world.dontDestroyScene().name);
}

}  // namespace
}  // namespace eq
