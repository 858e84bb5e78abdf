// Every text fits its box: a walk over the game's screens, each opened at the widest values a
// player can meet (the last level's number, the longest cash a profile can hold, the largest
// rewards and prices), measuring every label shown with the window's own font against the
// width of its rect, and a label of two lines or more against its height as well.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "core/SimplePool.h"
#include "data/ProfileBuilder.h"
#include "data/SaveCode.h"
#include "platform/LocalTransfer.h"
#include "platform/UiWalk.h"
#include "platform/desktop/FontAtlas.h"
#include "scenes/CatalogueAsset.h"
#include "support/ScreenWalk.h"
#include "ui/UI_Static.h"
#include "ui/screens/UI_Challenge.h"
#include "ui/screens/UI_ChallengeGame.h"
#include "ui/screens/UI_Chest.h"
#include "ui/screens/UI_Event.h"
#include "ui/screens/UI_SaveCode.h"
#include "ui/screens/UI_Shop.h"

namespace eq {
namespace {

class TextFitTest : public test::ScreenWalk {
protected:
    static void SetUpTestSuite() { font_ = desktop::FontAtlas::Load().release(); }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }

    // A player at the last level, past both tutorials, with the most cash a profile can hold.
    void Prepare(KeyValueStore& store) override {
        // The most cash a profile holds: a larger stored amount is put back to the ceiling.
        ReturningPlayer(store).TutorialShown(2).Level(kLastLevel).Cash(UserData::kAmountCeiling);
    }

    // Every label on screen now, measured: "where: text" for each that is wider than its box
    // (its outline included), or of two lines or more and taller than it.
    std::vector<std::string> TooWide(const std::string& where) {
        std::vector<std::string> out;
        UiWalk::ForEach(*world, [&](const UiNode& n) {
            if (n.alpha <= 0.002f) return false;
            if (!n.text || !n.rectTransform || n.text->text.empty()) return true;
            const Text& t = *n.text;
            const float box = n.rect.width;
            const desktop::TextMetrics m = font_->Measure(t.text, t.fontSize, t.wrap ? box : 0);
            const float width = m.width + 2 * t.outlineWidth;
            ++measured_;
            if (width > box + 0.5f)
                out.push_back(where + ": \"" + t.text + "\" (" + n.gameObject->name() + ") " +
                              std::to_string(width) + " > " + std::to_string(box));
            // A text of two lines or more must also be no taller than its box.
            const float height = m.height + 2 * t.outlineWidth;
            if (m.lines >= 2 && height > n.rect.height + 0.5f)
                out.push_back(where + ": \"" + t.text + "\" (" + n.gameObject->name() + ") " +
                              std::to_string(m.lines) + " lines " + std::to_string(height) +
                              " high > " + std::to_string(n.rect.height));
            if (m.lines >= 2) ++multiLine_;
            return true;
        });
        return out;
    }
    void Check(const std::string& where) {
        Seconds(0.4);  // pop-ins and fades done
        for (const std::string& fault : TooWide(where)) ADD_FAILURE() << fault;
    }

    static constexpr int kLastLevel = 159;  // "LEVEL 160"
    static desktop::FontAtlas* font_;
    int measured_ = 0;
    int multiLine_ = 0;
};

desktop::FontAtlas* TextFitTest::font_ = nullptr;

TEST_F(TextFitTest, EveryScreenAtItsWidestValuesKeepsEachTextInsideItsBox) {
    ASSERT_TRUE(font_);
    ASSERT_EQ(profile().Cash(), UserData::kAmountCeiling);
    UI_Static::Instance()->UpdateCash();
    UI_Game& screens = ui();

    // The menu: the last level's number, the chest's count, the counter at its longest.
    if (screens.IsOpenedUI(UI_ID::Event)) screens.GetUI(UI_ID::Event)->Close();
    Check("menu");

    // Every floating message the game shows, the widest numbers in them.
    for (const std::string& mess :
         {std::string("LOCKED!!!"), std::string("COMMING SOON!"), UI_MainMenu::NeedStarsMess(10),
          UI_Challenge::LockedMess(160), std::string(Balance::kEveryItemMess),
          std::string(Balance::kNotBalancedMess), std::string(UI_Chest::kNeedStars)}) {
        UI_Mess::Show(level().uiMess, mess);
        Frames(1);
        for (const std::string& fault : TooWide("message")) ADD_FAILURE() << fault;
        SimplePool::CollectAll();
    }

    // The challenge list with every entry, up to "LEVEL 160".
    screens.OpenUI(UI_ID::Challenge);
    Check("challenge list");
    CloseAll();

    // The event notice and both results of the last challenge.
    static_cast<UI_Event*>(screens.OpenUI(UI_ID::Event))->SetLevel(kLastLevel);
    Check("event");
    CloseAll();
    for (GameResult r : {GameResult::Win, GameResult::Lose}) {
        profile().PlayingLevel = kLastLevel;
        LevelOutcome& outcome = level().outcome;
        if (r == GameResult::Win)
            outcome.Win(kLastLevel, GameMode::Challenge, 0);
        else
            outcome.Lose(kLastLevel, GameMode::Challenge);
        level().ShowResult();
        Seconds(2.2);
        Check(r == GameResult::Win ? "challenge won" : "challenge lost");
        Seconds(2.6);
        Check("challenge claim");
        CloseAll();
    }

    // The victory at the last level, its gift bar full and the gift shown.
    profile().PlayingLevel = kLastLevel;
    profile().SetProgressGift(80);
    level().outcome.Win(kLastLevel, GameMode::Normal, rules::RewardHigh(kLastLevel) - 1);
    level().ShowResult();
    Seconds(2.5);
    Check("victory");
    Seconds(5);
    Check("victory gift");
    CloseAll();

    // The shop on both pages, with each control shown.
    auto& shop = *static_cast<UI_Shop*>(screens.OpenUI(UI_ID::Shop));
    for (int state : {0, 1, 2}) {
        shop.ChangeButtonState(static_cast<ItemState>(state));
        shop.buttonOpenAdsGO->SetActive(true);
        Check("shop, scale page, state " + std::to_string(state));
    }
    shop.RootButton();
    Check("shop, stand page");
    CloseAll();

    // Every pop-up opened plainly, once its late parts have shown.
    WalkPopUps([&](UI_ID, const std::string& name) { Check(name); });

    // The save code pop-up with every sentence it says, the longest numbers in them.
    {
        screens.OpenUI(UI_ID::Setting);
        auto& code = *static_cast<UI_SaveCode*>(screens.OpenUI(UI_ID::SaveCode));
        Check("save code");
        auto& transfer = static_cast<LocalTransfer&>(world->transfer());
        MemoryStore otherStore;
        UserData other(otherStore);
        other.SetLevelCount(level().LevelCount());
        other.OnInitData();
        ProfileBuilder(otherStore)
            .Level(level().LevelCount())
            .Cash(UserData::kAmountCeiling)
            .Equip(ProfileBuilder::Scale, 0)
            .Equip(ProfileBuilder::Root, 0);
        other.OnInitData();
        const SaveCode::Shape shape =
            SaveCode::Shape::Of(CatalogueAsset(*world), level().LevelCount());
        const std::string longest = SaveCode::Export(other, shape);
        auto paste = [&](const std::string& text, const std::string& where) {
            transfer.SetClipboard(text);
            code.PasteButton();
            Frames(1);
            Check("save code, " + where);
        };
        code.OpenFileButton();
        Frames(1);
        Check("save code, no file");
        for (auto [text, where] :
             {std::pair{std::string(""), "empty"}, std::pair{std::string("hello"), "foreign"},
              std::pair{std::string("EQ-0"), "damaged"}, std::pair{SaveCode::Frame(9, ""), "newer"},
              // level 200, nothing else
              std::pair{SaveCode::Frame(1, std::string("\xC8\x01\0\0\x01\0\0\0\0\0\x01\0\0\0", 14)),
                        "unusable"},
              std::pair{code.shownCode(), "the same"}, std::pair{longest, "the longest summary"}})
            paste(text, where);
        code.CopyButton();
        Check("save code, copied");
        code.SaveFileButton();
        Check("save code, saved");
        transfer.writeClipboard = [](const std::string&) { return false; };
        code.CopyButton();
        Check("save code, no clipboard");
        transfer.writeClipboard = nullptr;
        CloseAll();
    }

    // A level in play: the gameplay screen and the settings over it.
    level().OnResetEvent.Invoke();
    profile().PlayingLevel = kLastLevel;
    level().LoadNewLevel();
    if (screens.IsOpenedUI(UI_ID::Event)) screens.GetUI(UI_ID::Event)->Close();
    PlayAndSettle();
    Pool::ShowWeight();  // the magnifier's weight labels over every item
    Check("gameplay");
    screens.OpenUI(UI_ID::Setting);
    Check("settings in play");
    EXPECT_GT(measured_, 100) << "the walk measured the screens' texts";
    EXPECT_GT(multiLine_, 0) << "the walk met texts of two lines";
}

}  // namespace
}  // namespace eq
