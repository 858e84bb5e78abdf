// The two tutorials in the real game scene, driven as a finger would.
//
// The first, over a fresh profile's first level (an apple and a pear of the same weight): the
// hand's first throw 1 s after the overlay opens, from its start point to the left plate along
// an arc stepped by the game's fixed step; the next throw chosen from where the two items lie,
// until they lie on different plates, which ends the tutorial and wins the level; a finger held
// down hides the hand; the overlay takes no touch, leaves the balance in view and leaves the
// back key to the gameplay screen; the board cleared (home) ends it.
// The second, over the menu at 9 stars: its chest button opens the chest, the back key closes it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/UiPointer.h"
#include "support/GameFixture.h"
#include "ui/screens/UI_Tutorial_1.h"
#include "ui/screens/UI_Tutorial_2.h"

namespace eq {
namespace {

// ==== The first tutorial ====

class TutorialTest : public test::GameFixture {
protected:
    // A fresh profile: the first tutorial has not been shown (today's gift is taken).
    void Prepare(KeyValueStore&) override {}

    UI_Tutorial_1& tutorial() {
        return *static_cast<UI_Tutorial_1*>(ui().GetUI(UI_ID::Tutorial_1));
    }
    bool TutorialOpen() { return ui().IsOpenedUI(UI_ID::Tutorial_1); }
    bool HandShown() { return tutorial().contentGO->activeInHierarchy(); }
    Vector3 Hand() { return tutorial().handTF->localPosition(); }

    // Starts the first level from the menu with a tap, as the player does; answers the game
    // time at that tap (when the overlay is prepared).
    double StartFirstLevel() {
        Seconds(0.3);  // the menu's fade-in
        EXPECT_TRUE(Tap("TapToStart"));
        return Time::time();
    }
    void WaitForRow() {
        Until([&] {
            for (const Slot* s : slots().slots)
                if (s->running()) return false;
            return true;
        });
    }

    // Where the next throw goes, by the points nearest to its ends: "Item1 -> left", ...
    std::string NextThrow() {
        UI_Tutorial_1& t = tutorial();
        const auto d = [](Vector3 a, Vector3 b) { return glm::length(a - b); };
        const std::string from =
            d(t.start, t.ItemPoint1()) < d(t.start, t.ItemPoint2()) ? "Item1" : "Item2";
        const std::string to =
            d(t.finish, t.endL_TF()) < d(t.finish, t.endR_TF()) ? "left" : "right";
        return from + " -> " + to;
    }
    static const char* PlaceOf(const Item& item) {
        switch (item.state) {
            case Area::StackLeft:
                return "left";
            case Area::StackRight:
                return "right";
            case Area::Inventory:
                break;
        }
        return "inventory";
    }
    // Drops an item on a plate (from the row or the other plate) and waits for its landing.
    void ToPlate(Item& item, Plate& plate) {
        ASSERT_TRUE(Until([&] { return item.box->enabled(); })) << "still flying";
        DragToPlate(item, plate);
        ASSERT_TRUE(Until([&] { return Landed(plate, &item); }));
    }
    // Drags a plate's item straight down, back into the row.
    void ToRow(Item& item) {
        ASSERT_TRUE(Until([&] { return item.box->enabled(); })) << "still flying";
        Drag(item, {0, -260});
        ASSERT_EQ(item.state, Area::Inventory);
    }
};

TEST_F(TutorialTest, ItGuidesTheFirstLevelUntilTheTwoItemsLieOnDifferentPlates) {
    StartFirstLevel();
    ASSERT_TRUE(TutorialOpen()) << "the first play of a fresh profile";
    WaitForRow();
    UI_Tutorial_1& t = tutorial();
    Item& apple = *SlotItem(0);
    Item& pear = *SlotItem(1);
    ASSERT_EQ(apple.gameObject().name(), "Apple");
    ASSERT_EQ(pear.gameObject().name(), "Pear");
    EXPECT_EQ(t.Item1(), &apple) << "the level's items in the scene's order";
    EXPECT_EQ(t.Item2(), &pear);
    EXPECT_TRUE(static_cast<bool>(balance().UpdateActionEvent));

    // The opening throw lands, then the throws follow the places.
    const Vector3 begin = t.beginR_TF->localPosition();
    ASSERT_TRUE(Until([&] { return t.start != begin; }, 6));
    EXPECT_EQ(NextThrow(), "Item1 -> left") << "both in the row";

    struct Step {
        const char* does;
        std::function<void()> act;
        const char* places;  // Item1 / Item2 afterwards
        const char* next;    // the throw then shown, "" when the tutorial is over
    };
    const Step steps[] = {
        {"apple to the left plate", [&] { ToPlate(apple, left()); }, "left/inventory",
         "Item2 -> right"},
        {"pear to the left plate too", [&] { ToPlate(pear, left()); }, "left/left",
         "Item1 -> right"},
        {"apple back to the row", [&] { ToRow(apple); }, "inventory/left", "Item1 -> right"},
        {"pear over to the right plate", [&] { ToPlate(pear, right()); }, "inventory/right",
         "Item1 -> left"},
        {"apple to the right plate too", [&] { ToPlate(apple, right()); }, "right/right",
         "Item1 -> left"},
        {"pear back to the row", [&] { ToRow(pear); }, "right/inventory", "Item2 -> left"},
        {"pear to the left plate", [&] { ToPlate(pear, left()); }, "right/left", ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.does);
        s.act();
        ASSERT_EQ(std::string(PlaceOf(apple)) + "/" + PlaceOf(pear), s.places);
        if (*s.next == '\0') break;
        ASSERT_TRUE(TutorialOpen());
        EXPECT_TRUE(HandShown()) << "the re-weighing threw again";
        EXPECT_TRUE(t.throwing());
        EXPECT_EQ(NextThrow(), s.next);
    }
    EXPECT_FALSE(TutorialOpen()) << "one item on each plate";
    EXPECT_FALSE(static_cast<bool>(balance().UpdateActionEvent)) << "the slot is emptied";
    EXPECT_TRUE(Until([&] { return ui().IsOpenedUI(UI_ID::Victory); }, 4))
        << "an apple and a pear of one weight balance: the level is won";
}

TEST_F(TutorialTest, HoldingTheFingerDownHidesTheHandUntilTheBoardChanges) {
    StartFirstLevel();
    WaitForRow();
    UI_Tutorial_1& t = tutorial();
    ASSERT_TRUE(Until([&] { return t.throwing(); }));
    Seconds(1.2);  // into the flight

    // A finger on the grass, away from the items and the buttons.
    const Vector2 grass{360, 60};
    backend->Press(grass);
    Frames(1);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(t.throwing()) << "the throw is stopped";
    const Vector3 stoppedAt = Hand();
    Seconds(1);
    EXPECT_EQ(Hand(), stoppedAt);
    backend->Release(grass);
    Frames(1);
    // Nothing was weighed again; the hand comes back by itself a moment after the finger left.
    Seconds(1.3);
    EXPECT_FALSE(HandShown());
    Seconds(0.3);
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(t.throwing());
    EXPECT_EQ(NextThrow(), "Item1 -> left");

    // A drop on a plate: hidden while the finger drags, back as soon as the item lands.
    Item& apple = *SlotItem(0);
    backend->Press(ScreenOf(apple));
    Frames(1);
    EXPECT_FALSE(HandShown());
    backend->Move(ScreenOf(left().tf->position()));
    Frames(1);
    backend->Release(ScreenOf(left().tf->position()));
    Frames(1);
    const double released = Time::time();
    ASSERT_TRUE(Until([&] { return Landed(left(), &apple); }));
    EXPECT_TRUE(HandShown()) << "the landing re-weighed the balance";
    EXPECT_TRUE(t.throwing());
    EXPECT_LT(Time::time() - released, UI_Tutorial_1::kResumeDelay);
    EXPECT_EQ(NextThrow(), "Item2 -> right");
}

TEST_F(TutorialTest, ItTakesNoTouchAndLeavesTheBalanceInView) {
    StartFirstLevel();
    WaitForRow();
    UI_Tutorial_1& t = tutorial();
    Item& apple = *SlotItem(0);
    // Wait for the throw that presses on the apple: the hand lies right over it.
    ASSERT_TRUE(Until([&] { return t.throwing() && NextThrow() == "Item1 -> left"; }, 6));
    ASSERT_LT(glm::length(Hand() - t.ItemPoint1()), 1.0f);

    // Nothing of the overlay is a touch target: not the hand, not the hint.
    std::vector<Image*> images;
    std::vector<Text*> texts;
    t.gameObject().GetComponentsInChildren(images);
    t.gameObject().GetComponentsInChildren(texts);
    std::vector<GameObject*> parts;
    for (Image* image : images) parts.push_back(&image->gameObject());
    for (Text* text : texts) parts.push_back(&text->gameObject());
    ASSERT_FALSE(parts.empty());
    auto mine = [&](GameObject* hit) {
        for (Transform* up = hit ? &hit->transform() : nullptr; up; up = up->parent())
            if (&up->gameObject() == &t.gameObject()) return true;
        return false;
    };
    for (GameObject* part : parts) {
        Vector3 corners[4];
        RectTransform::Of(*part).GetWorldCorners(corners);
        const Vector2 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        EXPECT_FALSE(mine(UiPointer::Raycast(*world, middle))) << part->name();
    }

    // Only the hand ever lies over the balance: no dimmer, no panel over the beam or the plates.
    const Vector2 balancePoints[] = {ScreenOf(balance().tf->position()),
                                     ScreenOf(left().tf->position()),
                                     ScreenOf(right().tf->position())};
    for (Image* image : images) {
        if (&image->transform() == t.handTF) continue;
        for (const Vector2 p : balancePoints)
            EXPECT_FALSE(RectTransform::Of(image->gameObject()).ContainsScreenPoint(p))
                << image->gameObject().name();
    }

    // The finger presses the apple through the hand and drops it on the plate.
    DragToPlate(apple, left());
    EXPECT_TRUE(Until([&] { return Landed(left(), &apple); }));
}

TEST_F(TutorialTest, TheBackKeyReachesTheGameplayScreenAndGoingHomeEndsTheTutorial) {
    StartFirstLevel();
    WaitForRow();
    ASSERT_TRUE(TutorialOpen());
    EXPECT_EQ(ui().BackTopUI(), ui().GetUI(UI_ID::GamePlay)) << "the overlay is off the stack";
    backend->Back();
    Frames(1);
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::Setting)) << "the gameplay screen's back key";
    EXPECT_TRUE(TutorialOpen());

    // Home clears the board: the tutorial has nothing left to point at.
    Seconds(0.3);
    ASSERT_TRUE(Tap("HomeButton"));
    ASSERT_TRUE(Until([&] { return ui().IsOpenedUI(UI_ID::MainMenu); }));
    EXPECT_FALSE(TutorialOpen());
    EXPECT_FALSE(static_cast<bool>(balance().UpdateActionEvent));
    Seconds(3);
    EXPECT_FALSE(TutorialOpen()) << "no throw left pending";

    // Once per profile: the next play has no tutorial.
    StartFirstLevel();
    WaitForRow();
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay));
    EXPECT_FALSE(TutorialOpen());
}

// The first throw at two frame rates: the hand advances by the game's fixed step a frame, so the
// same throw takes the same number of frames either way.
class FirstThrowTest : public TutorialTest, public ::testing::WithParamInterface<float> {};

TEST_P(FirstThrowTest, StartsOneSecondAfterOpeningAndFliesAnArcToTheLeftPlate) {
    const float frameTime = GetParam();
    backend = std::make_unique<HeadlessBackend>(*world, frameTime);
    const double opened = StartFirstLevel();
    ASSERT_TRUE(TutorialOpen());
    UI_Tutorial_1& t = tutorial();
    const Vector3 from = t.beginR_TF->localPosition();
    EXPECT_EQ(Hand(), from);
    ASSERT_NE(t.pointTF, nullptr) << "the guide is made with the overlay";
    const Transform* guide = t.pointTF;

    ASSERT_TRUE(Until([&] { return t.throwing(); }, 2));
    EXPECT_NEAR(Time::time() - opened, UI_Tutorial_1::kFirstThrowDelay, frameTime + 1e-3);
    EXPECT_EQ(t.pointTF, guide) << "a throw builds no guide of its own";
    EXPECT_EQ(t.start, from);
    const Vector3 to = t.finish;
    EXPECT_LT(glm::length(to - t.endL_TF()), 1.0f) << "to the left plate";

    // The press: from 1.3 down to the hand's size over 30 frames, at the start point.
    EXPECT_FLOAT_EQ(t.handTF->localScale().x, UI_Tutorial_1::kPressScale);
    Frames(UI_Tutorial_1::kPressFrames);
    EXPECT_NEAR(t.handTF->localScale().x, 1.0f, 1e-4);
    EXPECT_EQ(Hand(), from);

    // The flight, frame by frame, until the hand is on the finish point.
    std::vector<Vector3> path;
    ASSERT_TRUE(Until(
        [&] {
            if (Hand() != from) path.push_back(Hand());
            return Hand() == to;
        },
        5));
    ASSERT_GT(path.size(), 10u);
    EXPECT_EQ(path.back(), to) << "it ends exactly on the finish";
    path.pop_back();

    // Its numbers: a 40-degree launch under 250 units/s², T = d / (v cos 40) with
    // v^2 = d / (sin 80 / 250); the apex d tan(40) / 4 above the straight line.
    const float d = glm::length(to - from);
    const float rad = glm::radians(UI_Tutorial_1::FIRINGANGLE);
    const float v = std::sqrt(d / (std::sin(2 * rad) / UI_Tutorial_1::GRAVITY));
    const float flightSteps = d / (v * std::cos(rad)) / GameManager::dt();
    EXPECT_NEAR(static_cast<float>(path.size() + 1), flightSteps, 1.0f)
        << "one fixed step a frame, whatever the frame time";

    const Vector3 chord = glm::normalize(to - from);
    Vector3 side{-chord.y, chord.x, 0};  // across the line, on its upper side
    if (side.y < 0) side = -side;
    float apex = 0;
    float along = -1;
    for (const Vector3& p : path) {
        const float off = glm::dot(p - from, side);
        EXPECT_GE(off, -0.5f) << "the arc bulges upward";
        apex = std::max(apex, off);
        const float a = glm::dot(p - from, chord);
        EXPECT_GT(a, along) << "always onward";
        along = a;
        EXPECT_NEAR(p.z, 0, 1e-3) << "in the overlay's plane";
    }
    EXPECT_NEAR(apex, d * std::tan(rad) / 4, d * 0.02f);

    // After a rest on the finish, the next throw comes from the places: the apple to the left.
    Seconds(UI_Tutorial_1::kRest + 0.05);
    EXPECT_EQ(NextThrow(), "Item1 -> left");
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FirstThrowTest, ::testing::Values(1.0f / 60, 1.0f / 30));

// ==== The second tutorial ====

class ChestTutorialTest : public test::GameFixture {
protected:
    // A returning player who has just reached 9 stars: the menu opens the chest tutorial.
    void Prepare(KeyValueStore& store) override { ReturningPlayer(store).Stars(9); }
    bool Open() { return ui().IsOpenedUI(UI_ID::Tutorial_2); }
    UI_MainMenu& menu() { return *static_cast<UI_MainMenu*>(ui().GetUI(UI_ID::MainMenu)); }
};

TEST_F(ChestTutorialTest, ItsChestButtonLiesOverTheChestAndOpensItEvenOneStarShort) {
    ASSERT_TRUE(Open()) << "9 stars";
    EXPECT_EQ(ui().BackTopUI(), ui().GetUI(UI_ID::Tutorial_2));
    Seconds(0.3);  // the fade-in
    const auto chest = UiProbe::FindButton(*world, "ChestButton");
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->button->gameObject().transform().parent(),
              &ui().GetUI(UI_ID::Tutorial_2)->transform())
        << "the tutorial's own button, over the menu's";
    const Vector3 icon = menu().chestTF->position();
    EXPECT_NEAR(chest->center.x, icon.x, 2);
    EXPECT_NEAR(chest->center.y, icon.y, 2);

    ASSERT_TRUE(Tap("ChestButton"));
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::Chest));
    EXPECT_FALSE(Open());
    EXPECT_EQ(profile().star, 9);
    EXPECT_FALSE(GameManager::Instance()->IsState(GameState::GamePlay)) << "the level waits";
    EXPECT_EQ(profile().store().GetInt(UserData::Key_Tutorial_2, 0), 1);
}

TEST_F(ChestTutorialTest, TheBackKeyClosesItAndTheMenuStays) {
    ASSERT_TRUE(Open());
    Seconds(0.3);
    backend->Back();
    Frames(1);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    EXPECT_FALSE(ui().IsOpenedUI(UI_ID::Chest));
    // Taps no longer meet the layer: the menu's own chest is back (one star short, it stays
    // shut) and a tap elsewhere starts the level, once the uncovered menu takes taps.
    Seconds(UI_Canvas::kTapGuard);
    EXPECT_TRUE(CanTap("ChestButton"));
    ASSERT_TRUE(Tap("TapToStart"));
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay));
}

}  // namespace
}  // namespace eq
