// The chest in the real game scene, opened from the main menu and played through its cards: the
// ten stars a card costs, scale skin 3 first and then the unlock order, the cards fading with the
// stars left, the rating prompt once, the cash card once every skin is owned, and a close that
// cuts a cash card short.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/Data.h"
#include "data/ProfileBuilder.h"
#include "gameplay/ItemManager.h"
#include "scenes/CatalogueAsset.h"
#include "support/GameFixture.h"
#include "ui/CashFly.h"
#include "ui/UI_Mess.h"
#include "ui/screens/UI_Chest.h"
#include "ui/screens/UI_ChestItem.h"

namespace eq {
namespace {

constexpr int kSkins = 7;  // of each kind; index 0 is the one worn from the start

class ChestScreenTest : public test::GameFixture {
protected:
    // A returning player who has seen the chest tutorial, holding `stars`.
    void Prepare(KeyValueStore& store) override {
        ProfileBuilder profile = ReturningPlayer(store).TutorialShown(2).Stars(stars);
        if (everySkinOwned)
            profile.OwnFirst(ProfileBuilder::Scale, kSkins).OwnFirst(ProfileBuilder::Root, kSkins);
    }
    int Scale(int i) {
        return world->store().GetInt(ProfileBuilder::SkinKey(ProfileBuilder::Scale, i), 0);
    }
    int Root(int i) {
        return world->store().GetInt(ProfileBuilder::SkinKey(ProfileBuilder::Root, i), 0);
    }

    UI_Chest& chest() { return static_cast<UI_Chest&>(*ui().GetUI(UI_ID::Chest)); }
    UI_ChestItem& card(int i) { return *chest().items.at(static_cast<size_t>(i)); }
    Data& data() { return CatalogueAsset(*world); }

    // The menu's chest button, then the pop-in.
    void OpenFromMenu() {
        ASSERT_TRUE(Tap("ChestButton"));
        ASSERT_TRUE(ui().IsOpenedUI(UI_ID::Chest));
        Seconds(0.3);
    }
    // Taps card i and lets it turn and pay.
    void OpenCard(int i) {
        ASSERT_TRUE(Tap("Card_" + std::to_string(i)));
        Seconds(1.2);
    }
    std::vector<float> Opacities() {
        std::vector<float> alphas;
        for (UI_ChestItem* c : chest().items) alphas.push_back(c->canvasGroup->alpha);
        return alphas;
    }
    static std::vector<float> All(float alpha) { return std::vector<float>(6, alpha); }

    int stars = 10;
    bool everySkinOwned = false;
};

class ChestNineStars : public ChestScreenTest {
protected:
    ChestNineStars() { stars = 9; }
};
class ChestTwentyFiveStars : public ChestScreenTest {
protected:
    ChestTwentyFiveStars() { stars = 25; }
};
class ChestTwentyStars : public ChestScreenTest {
protected:
    ChestTwentyStars() { stars = 20; }
};
class ChestEverySkinOwned : public ChestScreenTest {
protected:
    ChestEverySkinOwned() { everySkinOwned = true; }
};

// The second tutorial opens the chest one star short.
TEST_F(ChestNineStars, ACardTappedSaysStarsAreMissingAndStaysShut) {
    HearSounds();
    ui().OpenUI(UI_ID::Chest);
    Seconds(0.3);
    ASSERT_TRUE(Tap("Card_0"));
    // The tap is answered: the chest's message and a low "not yet".
    std::vector<std::string> shown;
    for (const UI_Mess* m : world->FindObjectsOfType<UI_Mess>())
        if (m->active) shown.push_back(m->messTxt->text);
    EXPECT_EQ(shown, std::vector<std::string>{"NEED COLLECT \n MORE STAR!!!"});
    EXPECT_EQ(Plays("SFX_Nope"), 1);
    Seconds(2.2);  // the message gone
    EXPECT_EQ(profile().star, 9);
    EXPECT_EQ(Scale(3), 0) << "nothing granted";
    EXPECT_TRUE(CanTap("Card_0")) << "the card is still face down";
    EXPECT_EQ(card(0).anim->triggerCount(UI_ChestItem::ANIM), 0);
    EXPECT_EQ(card(0).itemImg->sprite, "UI/Chest");
    EXPECT_EQ(Opacities(), All(1));

    EXPECT_EQ(chest().OpenCard(), "");
    shown.clear();
    for (const UI_Mess* m : world->FindObjectsOfType<UI_Mess>())
        if (m->active) shown.push_back(m->messTxt->text);
    EXPECT_EQ(shown, std::vector<std::string>{"NEED COLLECT \n MORE STAR!!!"});
    EXPECT_EQ(profile().star, 9);
    EXPECT_EQ(Scale(3), 0);
    EXPECT_FALSE(chest().isNewItem);
}

// Exactly one card's worth: skin 3 comes first, equipped and worn by the balance at once; the
// opened card stays in sight with its prize and every other card fades out.
TEST_F(ChestScreenTest, TheFirstCardGrantsScaleSkinThreeAndSpendsTheStarsDownToNoCard) {
    OpenFromMenu();
    ASSERT_TRUE(Tap("Card_2"));
    EXPECT_EQ(profile().star, 0);
    EXPECT_EQ(Scale(3), 2) << "equipped";
    EXPECT_EQ(Scale(0), 1) << "the old skin is owned, no longer worn";
    EXPECT_EQ(Scale(2), 0) << "the unlock order's first scale skin is passed over";
    EXPECT_EQ(Root(4), 0);
    EXPECT_EQ(Root(0), 2);
    EXPECT_EQ(ItemManager::Instance()->pivoteScaleGO()->name(),
              data().GetScaleData(3)->scaleGO->name())
        << "the balance wears the new skin at once";
    std::vector<float> opened = All(0);
    opened[2] = 1;
    EXPECT_EQ(Opacities(), opened) << "the opened card stays, the others fade";
    EXPECT_FALSE(card(2).button->interactable);
    EXPECT_FALSE(CanTap("Card_0")) << "the faded cards cannot be found by a finger";

    // The menu below follows: no star left, and the shop's notice for the new skin.
    auto& menu = static_cast<UI_MainMenu&>(*ui().GetUI(UI_ID::MainMenu));
    EXPECT_EQ(menu.chestTxt->text, "0/10");
    EXPECT_FALSE(menu.chestNoticeGO->activeSelf());
    EXPECT_TRUE(menu.shopNoticeGO->activeSelf());

    // The card turns, and shows the skin's own picture from 0.7 s on.
    Seconds(0.6);
    EXPECT_EQ(card(2).itemImg->sprite, "UI/Chest");
    Seconds(0.2);
    EXPECT_EQ(card(2).itemImg->sprite, data().GetScaleData(3)->avatar);
    EXPECT_EQ(card(2).sprite, data().GetScaleData(3)->avatar);
    EXPECT_EQ(CoinsFlying(), 0) << "a skin card pays no cash";
    EXPECT_EQ(Opacities(), opened) << "still in sight while the chest is open";
}

// Opacity is the whole tens left: 15 keeps the cards, 5 fades them. Once skin 3 is owned the
// cards follow the unlock order (more root skins are locked, so root skin 4 comes next).
TEST_F(ChestTwentyFiveStars, TheCardsStayUntilFewerThanTenStarsRemainAndThenFollowTheUnlockOrder) {
    OpenFromMenu();
    OpenCard(0);
    EXPECT_EQ(profile().star, 15);
    EXPECT_EQ(Opacities(), All(1));
    EXPECT_EQ(Scale(3), 2);
    const auto texts = UiProbe::VisibleTexts(*world);
    EXPECT_NE(
        std::find(texts.begin(), texts.end(), std::pair<std::string, std::string>{"Chest", "15"}),
        texts.end())
        << "the chest shows the stars left";

    EXPECT_TRUE(CanTap("Card_1"));
    OpenCard(1);
    EXPECT_EQ(profile().star, 5);
    EXPECT_EQ(Opacities(), (std::vector<float>{1, 1, 0, 0, 0, 0})) << "both opened cards stay";
    EXPECT_EQ(Root(4), 2);
    EXPECT_EQ(Root(0), 1);
    EXPECT_EQ(Scale(3), 2) << "the balance skin is left alone";
    EXPECT_EQ(card(1).itemImg->sprite, data().GetRootData(4)->avata);
    EXPECT_EQ(card(0).itemImg->sprite, data().GetScaleData(3)->avatar) << "stays opened";
}

// The rating prompt follows the first close after a grant, and never again once asked.
TEST_F(ChestTwentyStars, ClosingAfterTheFirstGrantAsksForARatingOnce) {
    OpenFromMenu();
    backend->Back();
    Frames(2);
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Chest)) << "the back key closes the chest";
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::RateUs)) << "nothing granted yet";
    EXPECT_FALSE(profile().ratedUs);

    OpenFromMenu();
    EXPECT_TRUE(CanTap("Card_0")) << "a fresh chest: every card face down again";
    OpenCard(0);
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Chest));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::RateUs));
    EXPECT_TRUE(profile().ratedUs);
    EXPECT_EQ(world->store().GetInt(UserData::Key_RatedUs, 0), 1);
    Seconds(0.3);
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::RateUs));

    OpenFromMenu();
    OpenCard(3);
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::RateUs));
    EXPECT_EQ(profile().star, 0);
}

// The chest is kept between openings: every card a closing left turned, or turning, is face down
// again at the next, and plays its turn again when opened.
TEST_F(ChestTwentyStars, ReopenedEveryCardIsFaceDownAgain) {
    OpenFromMenu();
    const UI_Chest* first = &chest();
    OpenCard(0);
    ASSERT_TRUE(Tap("Card_1"));
    Seconds(0.8);  // past the edge: the face shows its front
    ASSERT_TRUE(Tap("CloseButton"));
    if (ui().IsOpenedUI(UI_ID::RateUs)) ui().GetUI(UI_ID::RateUs)->Close();
    Seconds(0.5);
    profile().AddStar(10);

    OpenFromMenu();
    EXPECT_EQ(&chest(), first) << "the same chest, not a new one";
    EXPECT_FALSE(chest().isNewItem);
    EXPECT_EQ(Opacities(), All(1));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Transform* face = card(i).transform().Find("Turn/Face");
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(CanTap("Card_" + std::to_string(i)));
        EXPECT_EQ(card(i).itemImg->sprite, "UI/Chest");
        EXPECT_EQ(face->gameObject().GetComponent<Image>()->sprite, "UI/Panel_Dark");
        EXPECT_EQ(face->localScale(), Vector3(1, 1, 1));
        EXPECT_TRUE(face->Find("Cost")->gameObject().activeSelf()) << "the price is back";
    }

    OpenCard(1);
    const Transform* face = card(1).transform().Find("Turn/Face");
    EXPECT_EQ(face->gameObject().GetComponent<Image>()->sprite, "UI/Panel");
    EXPECT_FALSE(face->Find("Cost")->gameObject().activeSelf());
    EXPECT_NE(card(1).itemImg->sprite, "UI/Chest") << "the prize shows again";
    EXPECT_EQ(profile().star, 0);
}

// With no skin left to give, a card is a cash card: the stars are spent, the cash picture shows
// and 1500 lands in 4 coins of 375.
TEST_F(ChestEverySkinOwned, ACardPaysFifteenHundredCashInFourCoins) {
    OpenFromMenu();
    const int cash = profile().Cash();
    ASSERT_TRUE(Tap("Card_4"));
    EXPECT_EQ(profile().star, 0);
    // The stars are spent with the tap, and the prize is stored with them: a game stopped while
    // the card turns has lost nothing.
    EXPECT_EQ(world->store().GetInt(UserData::Key_Cash, -1), cash + 1500);
    EXPECT_EQ(ShownCash(), cash) << "the counter waits for the coins";
    Seconds(0.8);
    EXPECT_EQ(card(4).itemImg->sprite, "UI/Coin");
    EXPECT_EQ(CoinsFlying(), 0) << "the cash follows the picture";
    Seconds(0.3);
    EXPECT_EQ(CoinsFlying(), 4);
    ExpectCoins(CashRises(4), 375, 1500);
    EXPECT_EQ(profile().Cash(), cash + 1500);
    for (int i = 1; i < kSkins; ++i) EXPECT_EQ(Scale(i) + Root(i), 2) << "owned, not equipped";
}

// The stars went with the tap, so a cash card closed while it still turns pays at once, and
// only once.
TEST_F(ChestEverySkinOwned, ClosingBeforeACashCardHasPaidPaysAtOnce) {
    for (double closeAfter : {0.2, 0.9}) {
        SCOPED_TRACE(closeAfter);
        OpenFromMenu();
        const int cash = profile().Cash();
        ASSERT_TRUE(Tap("Card_0"));
        Seconds(closeAfter);
        ASSERT_TRUE(Tap("CloseButton"));
        EXPECT_EQ(CoinsFlying(), 4);
        Seconds(3);
        EXPECT_EQ(profile().Cash(), cash + 1500);
        EXPECT_EQ(profile().star, 0);
        if (ui().IsOpenedUI(UI_ID::RateUs)) ui().GetUI(UI_ID::RateUs)->Close();
        profile().AddStar(10);
    }
}

}  // namespace
}  // namespace eq
