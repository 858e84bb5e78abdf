// The real start-up spine on the headless backend: both scenes, the profile, the tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/PoolControler.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Pool.h"
#include "platform/ContentError.h"
#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/SqliteStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameScenes.h"
#include "scenes/ProfileAsset.h"
#include "services/DontDestroy.h"
#include "services/GameManager.h"
#include "support/TempDir.h"
#include "ui/UI_BlockRaycast.h"
#include "ui/UI_Game.h"
#include "ui/screens/UI_CashAds.h"
#include "ui/screens/UI_Challenge.h"
#include "ui/screens/UI_ChallengeGame.h"
#include "ui/screens/UI_Chest.h"
#include "ui/screens/UI_DailyGift.h"
#include "ui/screens/UI_Event.h"
#include "ui/screens/UI_Fail.h"
#include "ui/screens/UI_GamePlay.h"
#include "ui/screens/UI_GetNowOnlyChance.h"
#include "ui/screens/UI_MainMenu.h"
#include "ui/screens/UI_RateUs.h"
#include "ui/screens/UI_SaveCode.h"
#include "ui/screens/UI_Setting.h"
#include "ui/screens/UI_Shop.h"
#include "ui/screens/UI_Tutorial_1.h"
#include "ui/screens/UI_Tutorial_2.h"
#include "ui/screens/UI_Victory.h"

namespace eq {
namespace {

namespace fs = std::filesystem;

// Each Boot opens the profile file in the same temporary directory, so a second Boot in one test
// sees what the first one saved, while each test starts without a profile.
class GameSceneTest : public ::testing::Test {
protected:
    // Boots a World over the profile file in dir, runs frames, hands it to check.
    template <class F>
    void Boot(int frames, F&& check, fs::path assets = {}) {
        PlatformServices s;
        s.store = SqliteStore::Open(dir / DataDir::kProfileFile);
        s.dataDir = dir;
        s.assetDir = std::move(assets);
        // A fixed seed keeps the runs repeatable.
        s.seed = 7;
        World world(std::move(s));
        // The scenes must be registered before one can be loaded by its index.
        RegisterGameScenes(world);
        world.LoadScene(kLoadingSceneIndex);
        HeadlessBackend backend(world);
        backend.RunFrames(frames);
        // Runs while the world is still alive; world and backend are destroyed when Boot returns,
        // so check must not keep pointers into them.
        check(world);
    }
    test::ScopedTempDir temp{"eq-scene"};
    // Refers into temp, so it has to be declared after it: members are initialised in declaration
    // order.
    const fs::path& dir = temp.path();
};

TEST_F(GameSceneTest, BootsBothScenesAndLoadsProfileAndTables) {
    Boot(600, [](World& world) {
        EXPECT_EQ(world.activeScene().buildIndex, kGameSceneIndex);
        // One load for the loading scene and one for the game scene; a third would mean that a
        // scene was entered twice.
        EXPECT_EQ(world.sceneLoadCount(), 2);
        LevelManager* lm = LevelManager::Instance();
        ASSERT_NE(lm, nullptr);
        EXPECT_EQ(lm->gameObject().name(), "LevelManager") << "the scene's own, not a made one";
        EXPECT_GE(lm->LevelCount(), 20);
        EXPECT_GE(Pool::Count(), 36) << "one item pool per kind";
        EXPECT_TRUE(lm->itemData.empty()) << "every kind of the table has its template";
        EXPECT_EQ(lm->GetGameMode(), GameMode::Normal);
        EXPECT_EQ(ProfileAsset(world).Magnifier(), 1);
        EXPECT_FLOAT_EQ(GameManager::dt(), 0.017f);
        EXPECT_EQ(GameManager::Instance()->PACKAGE_NAME, "com.equipoise.balance");
        EXPECT_EQ(world.FindObjectsOfType<DontDestroy>().size(), 1u)
            << "the game scene's copy of the services object gave way";
        EXPECT_NE(Camera::main(), nullptr);
        EXPECT_EQ(PoolControler::Instance()->gameObject().name(), "PoolControler");
    });
}

TEST_F(GameSceneTest, ProfileSurvivesARestart) {
    Boot(120, [](World& world) {
        UserData& p = ProfileAsset(world);
        p.AddCash(321);
        p.NextLevel();
        p.SetChallengeDone(9);
    });
    // The first world is gone by now, so these values can only come from the file. Starting from a
    // new profile, one NextLevel call brings both level counters to 1.
    Boot(120, [](World& world) {
        const UserData& p = ProfileAsset(world);
        EXPECT_EQ(p.Cash(), 321);
        EXPECT_EQ(p.maxLevel, 1);
        EXPECT_EQ(p.PlayingLevel, 1);
        EXPECT_TRUE(p.GetChallengeDone(9));
    });
}

// Every row of the screen table is a template carrying its class and its closing rule, and an
// identifier no flow opens has none.
TEST_F(GameSceneTest, EveryScreenOfTheTableIsItsTemplate) {
    Boot(120, [](World& world) {
        UI_Game& ui = *UI_Game::Instance();
#define EQ_CHECK_SCREEN(id, templateName, screenClass, layout, onClose)                        \
    {                                                                                          \
        SCOPED_TRACE(#id);                                                                     \
        EXPECT_EQ(ui.UINames.at(UI_ID::id), templateName);                                     \
        const auto* screen = ui.GetUI<screenClass>(UI_ID::id);                                 \
        ASSERT_NE(screen, nullptr) << "no " #screenClass " made from its template";            \
        EXPECT_EQ(screen->IsDestroyOnClose, ScreenOnClose::onClose == ScreenOnClose::Destroy); \
    }
#define EQ_CHECK_UNOPENED(id, templateName)                                               \
    EXPECT_EQ(world.resources().LoadTemplate(std::string("UI/") + templateName), nullptr) \
        << #id " has a template no flow opens";
        EQ_SCREEN_TABLE(EQ_CHECK_SCREEN, EQ_CHECK_UNOPENED)
#undef EQ_CHECK_SCREEN
#undef EQ_CHECK_UNOPENED
        EXPECT_EQ(ScreenIdName(UI_ID::SaveCode), "SaveCode");
        EXPECT_EQ(ScreenIdName(static_cast<UI_ID>(kScreenCount)), "?");
    });
}

// The loading wait builds the kept screens, so asking for one later makes nothing; the challenge
// list needs the game scene's level table and is built as that scene wakes.
TEST_F(GameSceneTest, TheLoadingWaitBuildsTheKeptScreens) {
    Boot(120, [](World& world) {
        UI_Game& ui = *UI_Game::Instance();
        for (const ScreenRow& row : kScreenRows) {
            if (!row.opened || row.id == UI_ID::MainMenu) continue;
            SCOPED_TRACE(std::string(row.name));
            const size_t before = world.objectCount();
            ASSERT_NE(ui.GetUI(row.id), nullptr);
            const bool built = world.objectCount() > before;
            EXPECT_EQ(built, !IsKeptScreen(row.id));
        }
    });
}

TEST_F(GameSceneTest, MalformedTableStopsStartUpNamingTheSpot) {
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "Data");
    // The item table is a good copy, which leaves the level table as the only one that can stop
    // start-up.
    fs::copy_file(fs::path(EQ_SOURCE_DIR) / "assets/Data/ItemData.csv",
                  assets / "Data/ItemData.csv");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Boot reads it.
    std::ofstream(assets / "Data/LevelData.csv")
        << "GameMode;Time;Turn;SpecialItem;Item_1;Item_2;Item_3;Item_4;Item_5;Item_6;Item_7;"
           "Item_8;Item_9;Item_10;Item_11;Item_12\n"
        << "Normal;60;5;;Apple;Apple;;;;;;;;;;\n"
        << "Chalenge;60;5;;Apple;Apple;;;;;;;;;;\n";
    try {
        Boot(
            200, [](World&) {}, assets);
        FAIL() << "start-up went on with a broken table";
    } catch (const ContentError& e) {
        EXPECT_NE(e.file().find("LevelData"), std::string::npos);
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.column(), 1);
    }
}

}  // namespace
}  // namespace eq
