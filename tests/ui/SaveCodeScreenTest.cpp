// The save code pop-up played with taps: where the settings offer it, a code read and said back
// before LOAD changes anything, a refused code, the copy and the file, and a load while coins
// of the old profile are still in the air.
#include <gtest/gtest.h>

#include "data/ProfileBuilder.h"
#include "data/SaveCode.h"
#include "gameplay/ItemManager.h"
#include "platform/LocalTransfer.h"
#include "scenes/CatalogueAsset.h"
#include "support/GameFixture.h"
#include "ui/screens/UI_GamePlay.h"
#include "ui/screens/UI_SaveCode.h"

namespace eq {
namespace {

class SaveCodeScreenTest : public test::GameFixture {
protected:
    void Prepare(KeyValueStore& store) override {
        // The one-time offer was seen at the level it stands on.
        ReturningPlayer(store).TutorialShown(2).Level(7).Cash(900).OnlyChance(7);
    }

    LocalTransfer& transfer() { return static_cast<LocalTransfer&>(world->transfer()); }
    MemoryStore& store() { return static_cast<MemoryStore&>(world->store()); }
    UI_SaveCode& screen() { return *ui().GetUI<UI_SaveCode>(UI_ID::SaveCode); }
    Data& catalogue() { return CatalogueAsset(*world); }

    // The code of another player: level 13, 4321 coins, balance skin 3 and stand 2 worn, the
    // first challenge won, the day's gift and the level's offer already seen.
    std::string OtherPlayersCode() {
        MemoryStore other;
        ProfileBuilder(other)
            .Level(12)
            .Cash(4321)
            .Stars(15)
            .PastTutorials()
            .Day(test::kFixtureDay.day)
            .OnlyChance(12)
            .Own(ProfileBuilder::Scale, 0)
            .Equip(ProfileBuilder::Scale, 3)
            .Equip(ProfileBuilder::Root, 2)
            .ChallengeDone(9);
        UserData profile(other);
        profile.OnInitData();
        return SaveCode::Export(profile, SaveCode::Shape::Of(catalogue(), level().LevelCount()));
    }

    void OpenSaveCode() {
        ASSERT_TRUE(Tap("SettingButton"));
        Seconds(0.4);
        ASSERT_TRUE(Tap("SaveCodeButton"));
        Seconds(0.4);
    }
    void Paste(const std::string& code) {
        transfer().SetClipboard(code);
        ASSERT_TRUE(Tap("PasteButton"));
        Frames(1);
    }
    std::string Said() { return screen().messageTxt->text; }

    // A model's tree of names, shapes and colours: skins share template names.
    static std::string Looks(const GameObject& go) {
        std::string s = go.name() + "(";
        if (const auto* r = go.GetComponent<MeshRenderer>())
            s += std::to_string(static_cast<int>(r->mesh)) + r->material.name +
                 std::to_string(r->material.color.r) + std::to_string(r->material.color.g);
        for (const Transform* c : go.transform().children()) s += Looks(c->gameObject());
        return s + ")";
    }
};

TEST_F(SaveCodeScreenTest, IsOfferedOverTheMenuAloneNeverOverALevelOrAnotherPopUp) {
    Seconds(0.5);
    ASSERT_TRUE(Tap("SettingButton"));
    Seconds(0.4);
    EXPECT_TRUE(CanTap("SaveCodeButton")) << "over the menu alone";
    EXPECT_FALSE(CanTap("HomeButton"));
    ASSERT_TRUE(Tap("CloseButton"));
    Seconds(0.4);

    ui().OpenUI(UI_ID::Shop);
    Seconds(0.4);
    ASSERT_TRUE(Tap("SettingButton"));
    Seconds(0.4);
    EXPECT_FALSE(CanTap("SaveCodeButton")) << "over the shop";
    ui().GetUI(UI_ID::Setting)->Close();
    ui().GetUI(UI_ID::Shop)->Close();
    Seconds(0.4);

    PlayAndSettle();
    ASSERT_TRUE(Tap("SettingButton"));
    Seconds(0.4);
    EXPECT_FALSE(CanTap("SaveCodeButton")) << "over a level";
    EXPECT_TRUE(CanTap("HomeButton"));
}

TEST_F(SaveCodeScreenTest, ACodeIsSaidBackAndLoadedOnlyOnLoadThenTheMenuShowsIt) {
    Seconds(0.5);
    OpenSaveCode();
    const auto before = store().entries();
    Paste(OtherPlayersCode());
    EXPECT_NE(Said().find("LEVEL 13"), std::string::npos) << Said();
    EXPECT_NE(Said().find("4321"), std::string::npos) << Said();
    EXPECT_EQ(store().entries(), before) << "a code read is not yet loaded";
    EXPECT_EQ(profile().maxLevel, 7);

    ASSERT_TRUE(Tap("LoadButton"));
    Seconds(0.5);
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::SaveCode));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Setting));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::MainMenu));
    EXPECT_EQ(profile().maxLevel, 12);
    EXPECT_EQ(profile().PlayingLevel, 12);
    EXPECT_EQ(profile().Cash(), 4321);
    EXPECT_EQ(profile().star, 15);
    EXPECT_TRUE(profile().GetChallengeDone(9));
    EXPECT_EQ(store().GetInt("ItemScale_0", -1), 1) << "the old profile's worn skin is gone";
    EXPECT_EQ(UI_Static::Instance()->cashTxt->text, "4321");
    EXPECT_EQ(ui().GetUI<UI_MainMenu>(UI_ID::MainMenu)->levelTxt->text, "LEVEL 13");
    const Prefab* worn = catalogue().scaleDatas[3].scaleGO;
    GameObject& copy = world->Instantiate(*worn);
    EXPECT_EQ(Looks(*ItemManager::Instance()->pivoteScaleGO()), Looks(copy)) << "skin 3 worn";
    world->DestroyImmediate(copy);
    EXPECT_EQ(slots().rootData, &catalogue().rootDatas[2]) << "stand 2 under the row";

    // The new profile plays: its level 13 is laid out and can be started.
    ASSERT_TRUE(Tap("TapToStart"));
    Seconds(0.5);
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay));
    EXPECT_EQ(ui().GetUI<UI_GamePlay>(UI_ID::GamePlay)->levelTxt->text, "LEVEL 13");
}

TEST_F(SaveCodeScreenTest, ARefusedCodeOrNoFileSaysWhyAndChangesNothing) {
    Seconds(0.5);
    OpenSaveCode();
    const auto before = store().entries();
    const std::string good = OtherPlayersCode();
    for (const std::string& bad :
         {std::string("my save"), good.substr(0, good.size() - 4), good + "Q"}) {
        Paste(bad);
        EXPECT_FALSE(Said().empty()) << bad;
        EXPECT_EQ(Said().find("LEVEL"), std::string::npos) << bad << ": " << Said();
        EXPECT_FALSE(CanTap("LoadButton")) << bad;
    }
    ASSERT_TRUE(Tap("OpenFileButton"));
    Frames(1);
    EXPECT_EQ(Said(), "No save file could be read.");
    EXPECT_EQ(store().entries(), before);
}

TEST_F(SaveCodeScreenTest, CopiesAndSavesTheShownCodeWhichReadsBackAsThisProfile) {
    Seconds(0.5);
    OpenSaveCode();
    const std::string opened = screen().shownCode();
    profile().AddCash(2000);  // the cash offer pays over the pop-up
    ASSERT_TRUE(Tap("CopyButton"));
    const std::string shown = screen().shownCode();
    EXPECT_NE(shown, opened) << "the code copied is the profile's now";
    EXPECT_EQ(transfer().clipboard(), shown);
    ASSERT_TRUE(Tap("SaveFileButton"));
    EXPECT_EQ(transfer().fileText(), shown + "\n");
    ASSERT_TRUE(Tap("OpenFileButton"));
    Frames(1);
    EXPECT_EQ(Said(), "This code holds the profile you are playing.");
    EXPECT_FALSE(CanTap("LoadButton"));
}

TEST_F(SaveCodeScreenTest, ALoadWhileOldCoinsFlyShowsTheNewCashExactly) {
    Seconds(0.5);
    UI_Static::Instance()->SpawnCashFly(1000, 10, {0, 2, 0});
    Frames(2);
    OpenSaveCode();
    Paste(OtherPlayersCode());
    ASSERT_TRUE(Tap("LoadButton"));
    Frames(1);
    EXPECT_EQ(UI_Static::Instance()->ShownCash(), 4321) << "the old coins hold nothing back";
    Seconds(3);  // every old coin has landed
    EXPECT_EQ(profile().Cash(), 4321);
    EXPECT_EQ(UI_Static::Instance()->ShownCash(), 4321);
    EXPECT_EQ(UI_Static::Instance()->cashTxt->text, "4321");
}

}  // namespace
}  // namespace eq
