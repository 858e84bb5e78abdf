// The main menu in the real game scene: the follow-up pop-up each preparation may open (the
// chest tutorial, the one-time offer, the daily gift), the notices on the challenge, shop and
// chest buttons, the chest's count and button, the cash event it hears only while open, the
// back key it swallows, its buttons and where they sit (the level strip clear of the beam on
// every screen shape), and the fade of its buttons.
#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/ItemManager.h"
#include "services/GameManager.h"
#include "support/GameFixture.h"
#include "ui/UI_LevelProgress.h"
#include "ui/UI_Static.h"
#include "ui/UiProbe.h"

namespace eq {
namespace {

constexpr LocalDate kToday{2024, 3, 5};
constexpr int kYesterday = kToday.day - 1;

class MainMenuTest : public test::GameFixture {
protected:
    void Services(PlatformServices& s) override { s.calendar = Calendar(kToday); }
    // A player past the first tutorial, wearing the first skins, who took today's gift.
    void Prepare(KeyValueStore& store) override {
        ReturningPlayer(store).Day(kToday.day);
        Profile(store);
    }
    // What a test's player has on top of that.
    virtual void Profile(KeyValueStore&) {}

    UI_MainMenu& menu() { return *static_cast<UI_MainMenu*>(ui().GetUI(UI_ID::MainMenu)); }

    // The menu closes and is opened again, as when a level returns to it.
    void Revisit() {
        if (ui().IsOpenedUI(UI_ID::MainMenu)) menu().Close();
        ui().OpenUI(UI_ID::MainMenu);
    }
    // The follow-up pop-ups open now ("" for none, else their names), closed again so the next
    // look starts clean.
    std::string FollowUps() {
        std::string open;
        for (const auto& [id, name] :
             {std::pair{UI_ID::Tutorial_2, "Tutorial_2"},
              std::pair{UI_ID::OnlyChance, "OnlyChance"}, std::pair{UI_ID::DailyGift, "DailyGift"}})
            if (ui().IsOpenedUI(id)) {
                open += open.empty() ? name : std::string(" ") + name;
                ui().GetUI(id)->Close();
            }
        return open;
    }
    void SetCash(int cash) {
        profile().SpentCash(profile().Cash());
        profile().AddCash(cash);
    }
    // Closes whatever the tests opened over the menu and lets its fade-in finish.
    void Settle() {
        FollowUps();
        Seconds(0.3);
    }
};

// ---- Follow-up pop-ups ----

TEST_F(MainMenuTest, OnANewDayTheOfferComesAt7And12And17AndTheGiftFromTheThirdLevel) {
    EXPECT_EQ(FollowUps(), "") << "today's gift is taken";
    struct Case {
        int playing;
        const char* opens;
    };
    // 8 stars are one short of the chest tutorial.
    profile().AddStar(8);
    const Case cases[] = {
        {0, ""},           {1, ""},          {2, "DailyGift"},   {6, "DailyGift"},
        {7, "OnlyChance"}, {8, "DailyGift"}, {12, "OnlyChance"}, {13, "DailyGift"},
        {17, "OnlyChance"}};
    int lastOffer = 0;
    for (const Case& c : cases) {
        profile().day = kYesterday;
        profile().PlayingLevel = c.playing;
        Revisit();
        EXPECT_EQ(FollowUps(), c.opens) << "PlayingLevel " << c.playing;
        // Only an offer's level is remembered.
        if (std::string(c.opens) == "OnlyChance") lastOffer = c.playing;
        EXPECT_EQ(profile().store().GetInt(UserData::Key_OnlyChance, 0), lastOffer)
            << "PlayingLevel " << c.playing;
        // The day is recorded only when the gift is asked for, and then it opens.
        EXPECT_EQ(profile().day, std::string(c.opens) == "DailyGift" ? kToday.day : kYesterday)
            << "PlayingLevel " << c.playing;
    }
}

class ReturningOnANewDay : public MainMenuTest {
    void Profile(KeyValueStore& store) override { ProfileBuilder(store).Level(12).Day(kYesterday); }
};

TEST_F(ReturningOnANewDay, TheOfferOpensOncePerLevelAndLeavesTheDaysGiftForTheNextVisit) {
    ASSERT_EQ(profile().PlayingLevel, 12);
    EXPECT_EQ(FollowUps(), "OnlyChance") << "the offer at start-up, and not the gift";
    EXPECT_EQ(profile().store().GetInt(UserData::Key_OnlyChance, 0), 12);
    Revisit();
    EXPECT_EQ(FollowUps(), "DailyGift") << "the offer was shown for 12";
    EXPECT_EQ(profile().store().GetInt(UserData::Key_Day, 0), kToday.day);
    Revisit();
    EXPECT_EQ(FollowUps(), "");
}

class NineStars : public MainMenuTest {
    void Profile(KeyValueStore& store) override {
        ProfileBuilder(store).Stars(9).Level(12).Day(kYesterday);
    }
};

TEST_F(NineStars, TheChestTutorialComesFirstOnceAndTheChestStaysShut) {
    EXPECT_EQ(profile().store().GetInt(UserData::Key_Tutorial_2, 0), 1);
    EXPECT_TRUE(profile().tutorialed_2);
    EXPECT_EQ(FollowUps(), "Tutorial_2") << "the tutorial alone, over the offer and the gift";
    Revisit();
    EXPECT_EQ(FollowUps(), "OnlyChance") << "the tutorial is not shown twice";
    Revisit();
    EXPECT_EQ(FollowUps(), "DailyGift");

    Settle();
    EXPECT_EQ(menu().chestTxt->text, "9/10");
    EXPECT_FALSE(menu().chestNoticeGO->activeSelf());
    Tap("ChestButton");
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Chest)) << "one star short";
    EXPECT_FALSE(GameManager::Instance()->IsState(GameState::GamePlay))
        << "the chest took the tap; the level did not start";
    EXPECT_EQ(ShownMessages(), std::vector<std::string>{"NEED COLLECT \n 1 MORE STAR!!!"})
        << "the tap is answered with the stars missing";
}

// ---- The chest ----

TEST_F(MainMenuTest, TheChestCountsUpToTenStarsThenOpens) {
    EXPECT_EQ(menu().chestTxt->text, "0/10");
    Settle();
    Tap("ChestButton");
    EXPECT_EQ(ShownMessages(), std::vector<std::string>{"NEED COLLECT \n 10 MORE STAR!!!"});
    profile().AddStar(7);
    Revisit();
    EXPECT_EQ(menu().chestTxt->text, "7/10");
    EXPECT_FALSE(menu().chestNoticeGO->activeSelf());
    Seconds(2.1);
    Tap("ChestButton");
    EXPECT_EQ(ShownMessages(), std::vector<std::string>{"NEED COLLECT \n 3 MORE STAR!!!"});
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Chest));

    // A star that lands while the menu is open brings the chest up to date (the tutorial is
    // shown at 9).
    profile().AddStar(2);
    Revisit();
    EXPECT_EQ(FollowUps(), "Tutorial_2");
    UI_Static::Instance()->SpawnStar(1, UI_Static::Instance()->transform().position());
    EXPECT_EQ(profile().star, 10) << "in the profile at once";
    EXPECT_EQ(menu().chestTxt->text, "9/10") << "counted on the chest when it lands";
    ASSERT_TRUE(Until([&] { return UI_Static::Instance()->StarsInAir() == 0; }, 6));
    EXPECT_EQ(menu().chestTxt->text, "OPEN");
    EXPECT_TRUE(menu().chestNoticeGO->activeSelf());

    Settle();
    Tap("ChestButton");
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::Chest));
    EXPECT_FALSE(GameManager::Instance()->IsState(GameState::GamePlay));
}

TEST_F(MainMenuTest, StarsLandOnTheChestAtTheLowerLeft) {
    const Vector3 chest = menu().chestTF->position();
    EXPECT_EQ(UI_Static::Instance()->chestPoint, chest);
    // On the 720 x 1280 screen a canvas unit is a pixel: where the HUD aimed before the menu
    // said so.
    EXPECT_NEAR(chest.x, 110, 1);
    EXPECT_NEAR(chest.y, 250, 1);
}

// ---- Notices ----

TEST_F(MainMenuTest, TheChallengeNoticeShowsWhileATenthLevelUpToTheFrontierIsNotWon) {
    struct Case {
        int maxLevel;
        std::vector<int> done;  // challenge levels (indices) won
        bool shown;
    };
    const Case cases[] = {{9, {}, false},          {10, {}, true},       {19, {9}, false},
                          {25, {9}, true},         {25, {9, 19}, false}, {25, {19}, true},
                          {39, {9, 19, 29}, false}};
    for (const Case& c : cases) {
        profile().maxLevel = c.maxLevel;
        for (int i = 9; i < 40; i += 10)
            profile().store().SetInt(std::string(UserData::Key_ChallengeDone_) + std::to_string(i),
                                     0);
        for (int level : c.done) profile().SetChallengeDone(level);
        Revisit();
        EXPECT_EQ(menu().challenNoticeGO->activeSelf(), c.shown) << "maxLevel " << c.maxLevel;
    }
}

TEST_F(MainMenuTest, TheShopNoticeShowsWhenALockedSkinCostsNoMoreThanTheCash) {
    // Root skins cost 0, 500, 800 ...; scale skins 0, 1000, 2000 ... Skin 0 of each is worn.
    struct Case {
        int cash;
        int rootsOwned;   // root skins 1 .. rootsOwned are owned
        int scalesOwned;  // scale skins 1 .. scalesOwned are owned
        bool shown;
    };
    const Case cases[] = {{0, 0, 0, false},   {499, 0, 0, false},  {500, 0, 0, true},
                          {799, 1, 0, false}, {800, 1, 0, true},   {999, 6, 0, false},
                          {1000, 6, 0, true}, {1000, 6, 1, false}, {1000000, 6, 6, false}};
    for (const Case& c : cases) {
        for (int i = 1; i < 7; ++i) {
            profile().SetItemData(UserData::Key_ShopRoot_, i, i <= c.rootsOwned ? 1 : 0);
            profile().SetItemData(UserData::Key_ShopScale_, i, i <= c.scalesOwned ? 1 : 0);
        }
        SetCash(c.cash);
        Revisit();
        EXPECT_EQ(menu().HasShopNotice(), c.shown) << "cash " << c.cash;
        EXPECT_EQ(menu().shopNoticeGO->activeSelf(), c.shown) << "cash " << c.cash;
    }
}

TEST_F(MainMenuTest, TheMenuHearsTheCashEventOnlyWhileItIsOpen) {
    Event& cashEvent = GameManager::Instance()->OnChangeCashEvent;
    ASSERT_TRUE(menu().listensToCash());
    const size_t listening = cashEvent.size();
    ASSERT_FALSE(menu().shopNoticeGO->activeSelf());

    SetCash(500);
    EXPECT_FALSE(menu().shopNoticeGO->activeSelf()) << "nothing has told the menu yet";
    cashEvent.Invoke();
    EXPECT_TRUE(menu().shopNoticeGO->activeSelf());

    // Opened again while open, it still listens once: closing leaves nothing behind.
    ui().OpenUI(UI_ID::MainMenu);
    EXPECT_EQ(cashEvent.size(), listening);
    menu().Close();
    EXPECT_FALSE(menu().listensToCash());
    EXPECT_EQ(cashEvent.size(), listening - 1);
    SetCash(0);
    cashEvent.Invoke();
    EXPECT_TRUE(menu().shopNoticeGO->activeSelf()) << "closed, it was not refreshed";

    ui().OpenUI(UI_ID::MainMenu);
    EXPECT_EQ(cashEvent.size(), listening);
    EXPECT_FALSE(menu().shopNoticeGO->activeSelf()) << "preparing it refreshed the notice";
}

// ---- The level ----

// The screen rectangle (pixels) that a tree of mesh parts covers, from the corners of each part's
// unit cube.
Rect ScreenBounds(const Camera& camera, const GameObject& root) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    std::vector<MeshRenderer*> parts;
    root.GetComponentsInChildren(parts);
    for (const MeshRenderer* part : parts)
        for (int c = 0; c < 8; ++c) {
            const Vector3 corner(c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f);
            const Vector3 s = camera.WorldToScreenPoint(part->transform().TransformPoint(corner));
            x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
            y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The screen rectangle of every shown image under a user-interface object.
Rect ScreenBoundsOfImages(const GameObject& root) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    std::vector<Image*> images;
    root.GetComponentsInChildren(images);
    for (const Image* image : images) {
        if (!image->gameObject().activeInHierarchy()) continue;
        Vector3 corners[4];
        RectTransform::Of(image->gameObject()).GetWorldCorners(corners);
        x0 = std::min(x0, corners[0].x), x1 = std::max(x1, corners[2].x);
        y0 = std::min(y0, corners[0].y), y1 = std::max(y1, corners[2].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The screen rectangle of a user-interface object's own rect.
Rect ScreenRectOf(GameObject& go) {
    Vector3 corners[4];
    RectTransform::Of(go).GetWorldCorners(corners);
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

TEST_F(MainMenuTest, OnEveryScreenShapeTheLevelStripLiesClearOfTheBeamAndTheButtons) {
    // Phones from 9:16 to 9:21 tall (the browser's page of 390 x 844 among them) and the wider
    // shapes a window can take.
    const std::pair<int, int> screens[] = {{720, 1280},  {1080, 1920}, {390, 844},  {1080, 2340},
                                           {1080, 2400}, {1080, 2520}, {900, 1200}, {1280, 720}};
    const char* buttons[] = {"SettingButton", "CashButton", "ShopButton", "AchieveButton",
                             "ChestButton"};
    for (const auto& [w, h] : screens) {
        world->device().screenWidth = w;
        world->device().screenHeight = h;
        Frames(1);
        const float units = Canvas::ScaleFactorFor(w, h);
        // The beam with its hub and caps, and the top of the post it turns on.
        const Rect beam = ScreenBounds(camera(), *ItemManager::Instance()->pivoteScaleGO());
        // The plates a level is played on stay on the screen.
        for (const Plate* plate : {&left(), &right()}) {
            const Rect r = ScreenBounds(camera(), plate->tf->gameObject());
            EXPECT_TRUE(r.x >= 0 && r.x + r.width <= w && r.y >= 0 && r.y + r.height <= h)
                << w << "x" << h << ": a plate at x " << r.x << ".." << r.x + r.width;
        }
        // Every level the strip can show, a tall tenth-level cell with its trophy included.
        for (int playing : {0, 5, 17, 99, 159}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + ", PlayingLevel " +
                         std::to_string(playing));
            profile().PlayingLevel = playing;
            Revisit();
            Settle();
            const Rect strip = ScreenBoundsOfImages(*menu().levelProgressGO);
            // Clear above the beam by a margin, for a finger and for the eye.
            EXPECT_GT(strip.y - (beam.y + beam.height), 12 * units)
                << "strip y " << strip.y << ".." << strip.y + strip.height << ", beam y " << beam.y
                << ".." << beam.y + beam.height;
            EXPECT_TRUE(strip.x >= 0 && strip.x + strip.width <= w && strip.y >= 0 &&
                        strip.y + strip.height <= h)
                << "the strip leaves the screen";
            for (const char* name : buttons) {
                const auto spot = UiProbe::FindButton(*world, name);
                ASSERT_TRUE(spot) << name;
                EXPECT_FALSE(Overlap(strip, ScreenRectOf(spot->button->gameObject()))) << name;
            }
            // The number's capitals, about three quarters of the font size tall and centred in
            // their box, stand above the strip.
            Vector3 text[4];
            RectTransform::Of(menu().levelTxt->gameObject()).GetWorldCorners(text);
            const float letters =
                (text[0].y + text[1].y) * 0.5f - 0.375f * menu().levelTxt->fontSize * units;
            EXPECT_GT(letters, strip.y + strip.height) << "the number stands above the strip";
        }
    }
}

TEST_F(MainMenuTest, TheLevelNumberAndStripFollowTheLevelInPlay) {
    UI_LevelProgress& strip = *menu().levelProgressGO->GetComponent<UI_LevelProgress>();
    ASSERT_EQ(strip.levelProgresses.size(), 10u);
    auto current = [&](int cell) {
        const UI_Level& c = *strip.levelProgresses[static_cast<size_t>(cell)];
        return c.levelImg->color == c.colors[1];
    };
    EXPECT_EQ(menu().levelTxt->text, "LEVEL 1");
    EXPECT_TRUE(current(0));

    // Back from a level, the kept menu shows the next one in both places.
    profile().PlayingLevel = 12;
    Revisit();
    EXPECT_EQ(menu().levelTxt->text, "LEVEL 13");
    EXPECT_FALSE(current(0));
    EXPECT_TRUE(current(7)) << "from level 9 on the current level sits in the eighth cell";

    menu().SetLevelProgress(false);
    EXPECT_FALSE(menu().levelProgressGO->activeInHierarchy());
    menu().SetLevelProgress(true);
    EXPECT_TRUE(menu().levelProgressGO->activeInHierarchy());
}

// ---- Buttons and keys ----

TEST_F(MainMenuTest, EachButtonOpensItsScreenAndNoneStartsTheLevel) {
    const std::pair<const char*, UI_ID> buttons[] = {{"ShopButton", UI_ID::Shop},
                                                     {"AchieveButton", UI_ID::Challenge}};
    for (const auto& [name, id] : buttons) {
        Settle();
        ASSERT_TRUE(Tap(name));
        EXPECT_TRUE(ui().IsOpenedUI(id)) << name;
        EXPECT_TRUE(GameManager::Instance()->IsState(GameState::MainMenu)) << name;
        ui().GetUI(id)->Close();
    }
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
}

TEST_F(MainMenuTest, TheButtonsSitOnTheScreenBelowTheHudBar) {
    Settle();
    for (const char* name : {"ChestButton", "ShopButton", "AchieveButton"}) {
        EXPECT_TRUE(CanTap(name)) << name;
        GameObject* go =
            menu().transform().Find(name) ? &menu().transform().Find(name)->gameObject() : nullptr;
        ASSERT_TRUE(go) << name;
        Vector3 corners[4];
        RectTransform::Of(*go).GetWorldCorners(corners);
        EXPECT_GE(corners[0].x, 0) << name;
        EXPECT_GE(corners[0].y, 0) << name;
        EXPECT_LE(corners[2].x, 720) << name;
        EXPECT_LE(corners[2].y, 1280 - 130) << name << " reaches under the HUD bar";
    }
}

TEST_F(MainMenuTest, TheBackKeyDoesNothingOnTheMenu) {
    ASSERT_EQ(ui().BackTopUI(), &menu());
    for (int frame = 0; frame < 3; ++frame) {
        backend->Back();
        Frames(1);
    }
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_EQ(ui().BackTopUI(), &menu());
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::MainMenu));
}

TEST_F(MainMenuTest, HidingTheButtonsFadesTheMenuOutAndShowingFadesItBack) {
    Settle();
    Animator& anim = *menu().GetComponent<Animator>();
    CanvasGroup& group = *menu().GetComponent<CanvasGroup>();
    EXPECT_NEAR(group.alpha, 1, 1e-3);
    menu().HideButton();
    EXPECT_EQ(anim.currentState(), UI_MainMenu::Anim_Hide);
    Seconds(0.3);
    EXPECT_NEAR(group.alpha, 0, 1e-3);
    EXPECT_FALSE(CanTap("ShopButton"));
    menu().ShowButton();
    EXPECT_EQ(anim.currentState(), UI_MainMenu::Anim_Show);
    Seconds(0.3);
    EXPECT_NEAR(group.alpha, 1, 1e-3);
    EXPECT_TRUE(CanTap("ShopButton"));
}

}  // namespace
}  // namespace eq
