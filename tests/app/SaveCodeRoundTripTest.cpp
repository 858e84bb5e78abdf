// Every starting profile carried by its save code into another game: the code the pop-up shows
// in one game, pasted and loaded in another (a fresh one, or a rich one for the fresh profile),
// leaves the second store reading exactly as the first, key by key, and the menu showing the
// same level and cash.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/StartingProfiles.h"
#include "platform/LocalTransfer.h"
#include "platform/MemoryStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameScenes.h"
#include "scenes/ProfileAsset.h"
#include "ui/UI_Game.h"
#include "ui/UI_Static.h"
#include "ui/screens/UI_MainMenu.h"
#include "ui/screens/UI_SaveCode.h"

namespace eq {
namespace {

// A game on the headless backend over an in-memory store, started from a starting profile.
struct Game {
    explicit Game(const std::string& profile) {
        PlatformServices s;
        s.seed = 5;
        s.calendar = Calendar(LocalDate{2026, 12, 23});
        world = std::make_unique<World>(std::move(s));
        std::string error;
        EXPECT_TRUE(StartingProfiles::Apply(*world, profile, error)) << error;
        RegisterGameScenes(*world);
        world->LoadScene(kGameSceneIndex);
        backend = std::make_unique<HeadlessBackend>(*world);
        backend->RunSeconds(1);
    }
    ~Game() {
        backend.reset();
        world.reset();
    }
    UI_Game& ui() { return *UI_Game::Instance(); }
    MemoryStore& store() { return static_cast<MemoryStore&>(world->store()); }
    // Everything the menu opened on its own closed: the settings over the menu alone.
    UI_SaveCode& OpenSaveCode() {
        while (UI_Canvas* top = ui().BackTopUI()) {
            if (top == ui().GetUI(UI_ID::MainMenu)) break;
            top->Close();
        }
        backend->RunSeconds(0.5);
        ui().OpenUI(UI_ID::Setting);
        UI_SaveCode& screen = *ui().OpenUI<UI_SaveCode>(UI_ID::SaveCode);
        backend->RunSeconds(0.5);
        return screen;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<HeadlessBackend> backend;
};

// The value the game reads for a key that is absent.
int AbsentValue(const std::string& key) {
    if (key == UserData::Key_Magnifier || key == UserData::Key_SoundIsOn) return 1;
    if (key == UserData::Key_Day || key.rfind(UserData::Key_DailyItem, 0) == 0) return -1;
    return 0;
}

class SaveCodeRoundTrip : public testing::TestWithParam<std::string> {};

TEST_P(SaveCodeRoundTrip, ACodeLoadedInAFreshGameGivesTheSameProfile) {
    // One World runs at a time: what the first game shows is kept before the second starts.
    std::string code;
    MemoryStore from;
    int level = 0, cash = 0;
    {
        Game game(GetParam());
        code = game.OpenSaveCode().shownCode();
        for (const auto& [key, value] : game.store().entries()) from.SetInt(key, value);
        level = ProfileAsset(*game.world).PlayingLevel;
        cash = ProfileAsset(*game.world).Cash();
    }

    // Another player's game (a code of the game's own profile is refused as nothing to load).
    Game to(GetParam() == "fresh" ? "allskins" : "fresh");
    UI_SaveCode& screen = to.OpenSaveCode();
    static_cast<LocalTransfer&>(to.world->transfer()).SetClipboard(code);
    screen.PasteButton();
    to.backend->RunFrames(1);
    screen.LoadButton();
    to.backend->RunSeconds(1);
    EXPECT_FALSE(to.ui().IsOpenedUI(UI_ID::SaveCode)) << screen.messageTxt->text;

    std::map<std::string, int> keys;
    for (const auto& [key, value] : from.entries()) keys[key] = 0;
    for (const auto& [key, value] : to.store().entries()) keys[key] = 0;
    for (const auto& [key, unused] : keys)
        EXPECT_EQ(from.GetInt(key, AbsentValue(key)), to.store().GetInt(key, AbsentValue(key)))
            << key;
    const UserData& b = ProfileAsset(*to.world);
    EXPECT_EQ(b.PlayingLevel, level);
    EXPECT_EQ(b.Cash(), cash);
    EXPECT_EQ(to.ui().GetUI<UI_MainMenu>(UI_ID::MainMenu)->levelTxt->text,
              "LEVEL " + std::to_string(level + 1));
    EXPECT_EQ(UI_Static::Instance()->cashTxt->text, UI_Static::CashText(cash));
    EXPECT_EQ(to.OpenSaveCode().shownCode(), code);
}

INSTANTIATE_TEST_SUITE_P(StartingProfiles, SaveCodeRoundTrip,
                         testing::ValuesIn(StartingProfiles::Names()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace eq
