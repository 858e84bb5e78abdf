// The hand: which area a release chooses from the drag on the screen, what a full or locked
// plate does with a drop, when the balance is re-weighed, and when nothing can be picked.
#include <cmath>

#include "platform/OfflineAds.h"
#include "services/AdsManager.h"
#include "support/GameFixture.h"
#include "ui/UI_Game.h"
#include "ui/UI_Mess.h"

namespace eq {
namespace {

// A drag of length pixels, degrees away from straight down; sign picks the side (-1 left).
Vector2 FromDown(float length, float degrees, float side) {
    const float a = glm::radians(degrees);
    return {side * std::sin(a) * length, -std::cos(a) * length};
}

const char* Name(Area a) {
    switch (a) {
        case Area::StackRight:
            return "right plate";
        case Area::StackLeft:
            return "left plate";
        case Area::Inventory:
            return "inventory";
    }
    return "?";
}

class ControllerTest : public test::GameFixture {
protected:
    // The drag vector is measured from where the item stood when picked, not from the point
    // the finger pressed, so D lands the finger at exactly start + D.
    void DragBy(const Item& item, Vector2 d) {
        const Vector2 press = ScreenOf(item);
        const Vector2 release = ScreenOf(item.tf->position()) + d;
        backend->Press(press);
        backend->Frame();
        for (int i = 1; i <= 4; ++i) {
            backend->Move(press + (release - press) * (i / 4.0f));
            backend->Frame();
        }
        backend->Release(release);
        backend->Frame();
    }

    static bool Resting(const Item& item) { return item.box->enabled(); }

    // Waits for every flight and glide to end.
    void Settle() {
        ASSERT_TRUE(Until([&] {
            for (const Slot* s : slots().slots)
                if (s->item && !Resting(*s->item)) return false;
            for (const Plate* p : {&left(), &right()})
                if (!p->isBlock)  // the special item of a locked plate never rests
                    for (const PlateStack* s : p->stacks)
                        if (s->cacheItem || (s->item && !Resting(*s->item))) return false;
            return true;
        }));
    }

    // An item of the level put on a plate by a real drag, landed and pickable again.
    Item* OnPlate(int slot, Plate& plate) {
        Item* item = SlotItem(slot);
        DragToPlate(*item, plate);
        Settle();
        EXPECT_TRUE(Landed(plate, item));
        return item;
    }

    Slot* SlotOf(const Item* item) {
        for (Slot* s : slots().slots)
            if (s->item == item) return s;
        return nullptr;
    }

    Area Where(const Item* item) {
        if (Landed(left(), item)) return Area::StackLeft;
        if (Landed(right(), item)) return Area::StackRight;
        EXPECT_NE(SlotOf(item), nullptr) << "neither on a plate nor in a slot";
        return Area::Inventory;
    }

    int MoveSounds() { return Plays("SFX_Item_Move_1") + Plays("SFX_Item_Move_2"); }

    // Plays the level at index (0-based) from a fresh board.
    void PlayLevel(int index) {
        level().OnResetEvent.Invoke();
        profile().PlayingLevel = index;
        level().LoadNewLevel();
        PlayAndSettle();
    }
};

TEST_F(ControllerTest, ShortDragsFromTheInventoryGoBackToTheirSlot) {
    PlayAndSettle();
    Item* item = SlotItem(0);
    Slot* home = slots().slots[0];
    for (float degrees : {0.f, 45.f, 90.f, 135.f, 180.f, 225.f, 270.f, 315.f}) {
        const float a = glm::radians(degrees);
        DragBy(*item, Vector2(std::sin(a), -std::cos(a)) * 80.0f);
        Settle();
        EXPECT_EQ(home->item, item) << degrees;
        EXPECT_NEAR(glm::distance(item->tf->position(), home->itemTF->position()), 0, 1e-3)
            << degrees;
        EXPECT_EQ(item->state, Area::Inventory) << degrees;
        EXPECT_EQ(left().Count() + right().Count(), 0) << degrees;
        EXPECT_EQ(balance().state, BalanceState::Balance_0) << degrees;
    }
}

TEST_F(ControllerTest, InventoryDropsFollowTheAngleFromStraightDown) {
    PlayAndSettle();
    struct Case {
        float length, degrees, side;
        Area expect;
    };
    // 75 deg from down is the border; beyond it, with the finger below both plates, the plate
    // whose direction is closer to the drag wins.
    const Case cases[] = {
        {200, 0, 1, Area::Inventory},    {200, 70, -1, Area::Inventory},
        {200, 70, 1, Area::Inventory},   {200, 80, -1, Area::StackLeft},
        {200, 80, 1, Area::StackRight},  {150, 135, 1, Area::StackRight},
        {150, 135, -1, Area::StackLeft}, {99, 120, 1, Area::Inventory},
    };
    for (const Case& c : cases) {
        Item* item = SlotItem(0);
        DragBy(*item, FromDown(c.length, c.degrees, c.side));
        Settle();
        EXPECT_EQ(Where(item), c.expect) << c.length << " px at " << c.degrees << " deg, side "
                                         << c.side << ": went to " << Name(Where(item));
        // Back to the slot row for the next case.
        if (Where(item) != Area::Inventory) {
            DragBy(*item, FromDown(150, 0, 1));
            Settle();
            ASSERT_EQ(Where(item), Area::Inventory);
        }
    }
}

TEST_F(ControllerTest, BelowBothPlatesTheDragsDirectionBeatsTheNearerPlate) {
    PlayLevel(6);  // four items in one line, the outer ones under the plates
    Item* rightmost = SlotItem(3);
    const Vector2 start = ScreenOf(rightmost->tf->position());
    const Vector2 d = FromDown(150, 135, -1);  // up and to the left
    const Vector2 m = start + d;
    const Vector2 r = ScreenOf(right().tf->position()), l = ScreenOf(left().tf->position());
    ASSERT_LT(m.y, r.y);
    ASSERT_LT(m.y, l.y);
    ASSERT_LT(glm::distance(m, r), glm::distance(m, l)) << "the right plate is the nearer";
    DragBy(*rightmost, d);
    Settle();
    EXPECT_TRUE(Landed(left(), rightmost)) << "went to " << Name(Where(rightmost));

    // Level with or above a plate, the nearer plate wins whatever the direction.
    Item* leftmost = SlotItem(0);
    const Vector2 from = ScreenOf(leftmost->tf->position());
    const Vector2 above = r + Vector2(-60, 40);  // above the right plate, heading up-right
    DragBy(*leftmost, above - from);
    Settle();
    EXPECT_TRUE(Landed(right(), leftmost)) << "went to " << Name(Where(leftmost));
}

TEST_F(ControllerTest, PlateItemsCrossToTheOtherPlateOrComeBackByAngle) {
    HearSounds();
    PlayAndSettle();
    struct Case {
        float degrees;
        Area expect;
    };
    // From the right plate toward the left: within 45 deg of down to the inventory, within
    // 60 deg of left to the left plate, otherwise back.
    for (const Case c :
         {Case{50, Area::StackLeft}, Case{40, Area::Inventory}, Case{170, Area::StackRight}}) {
        Item* item = OnPlate(0, right());
        const BalanceState tilted = balance().state;
        ASSERT_NE(tilted, BalanceState::Balance_0);
        const int sounds = MoveSounds();

        DragBy(*item, FromDown(120, c.degrees, -1));
        EXPECT_EQ(MoveSounds(), sounds + 1) << c.degrees;
        if (c.expect == Area::Inventory)
            EXPECT_EQ(balance().state, BalanceState::Balance_0)
                << "re-weighed at the release, before the item lands";
        else
            EXPECT_EQ(balance().state, tilted) << c.degrees << ": re-weighed only on landing";
        Settle();
        EXPECT_EQ(Where(item), c.expect) << c.degrees << " deg: went to " << Name(Where(item));
        if (c.expect == Area::StackLeft) {
            EXPECT_NE(balance().state, tilted) << "tilts the other way once it lands";
        }

        if (Where(item) != Area::Inventory) {
            DragBy(*item, FromDown(150, 0, 1));
            Settle();
        }
        ASSERT_EQ(SlotOf(item), slots().slots[0]) << "the only empty slot";
    }
}

TEST_F(ControllerTest, APlateItemOverTheWaterGoesToTheInventoryWhateverTheDrag) {
    PlayAndSettle();
    Item* item = OnPlate(0, left());
    // Far down-right: without the water the rules would send it to the right plate (more than
    // 45 deg from down, within 60 of right).
    const Vector2 start = ScreenOf(item->tf->position());
    const Vector2 target(680, 330);
    const Vector2 d = target - start;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera().ScreenPointToRay({target.x, target.y, 0}), hit,
                                 Physics::Infinity, controller().WATER_LAYER))
        << "the point is over the water zone";
    ASSERT_GT(glm::degrees(std::acos(glm::dot(glm::normalize(d), Vector2(0, -1)))), 45);
    ASSERT_LT(glm::degrees(std::acos(glm::dot(glm::normalize(d), Vector2(1, 0)))), 60);
    DragBy(*item, d);
    EXPECT_EQ(balance().state, BalanceState::Balance_0) << "re-weighed at once";
    Settle();
    EXPECT_EQ(Where(item), Area::Inventory);
    EXPECT_EQ(left().Count() + right().Count(), 0);
}

TEST_F(ControllerTest, AFullPlateTurnsAPlateItemBackToItsOwnPlate) {
    HearSounds();
    PlayAndSettle();
    Item* item = OnPlate(0, left());
    // Fill every stack of the right plate.
    const std::string kind = Pool::itemPools().begin()->first;
    for (PlateStack* s : right().stacks) {
        Item* filler = Pool::Spawn(kind, s->tf->position(), QuatIdentity());
        filler->transform().SetParent(right().tf, true);
        s->SetItem(filler);
    }
    const int sounds = MoveSounds();
    DragToPlate(*item, right());
    EXPECT_EQ(MoveSounds(), sounds + 2) << "one move sound per pass";
    Settle();
    EXPECT_TRUE(Landed(left(), item));
    EXPECT_EQ(item->state, Area::StackLeft);
    EXPECT_EQ(item->transform().parent(), left().tf);
    EXPECT_EQ(right().Count(), static_cast<int>(right().stacks.size()));
}

class ChallengeControllerTest : public ControllerTest {
protected:
    void Prepare(KeyValueStore& store) override { ProfileBuilder(store).Level(9); }
};

TEST_F(ChallengeControllerTest, TheLockedPlateSaysSoAndSendsTheItemToTheSlotNearestItsStart) {
    ASSERT_EQ(level().GetGameMode(), GameMode::Challenge);
    ui().GetUI(UI_ID::Event)->Close();  // the challenge's notice gives way to the menu
    PlayAndSettle();
    ASSERT_TRUE(left().isBlock);
    const BalanceState before = balance().state;
    Item* item = SlotItem(1);
    const Vector3 start = item->tf->position();
    DragToPlate(*item, left());

    int locked = 0;
    for (UI_Mess* m : world->FindObjectsOfType<UI_Mess>())
        if (m->active && m->messTxt && m->messTxt->text == "LOCKED!!!") ++locked;
    EXPECT_EQ(locked, 1);
    Settle();
    EXPECT_EQ(SlotOf(item), slots().slots[1]);
    EXPECT_NEAR(glm::distance(item->tf->position(), start), 0, 1e-3) << "flew to its start";
    EXPECT_EQ(item->state, Area::Inventory);
    EXPECT_EQ(right().Count(), 0);
    EXPECT_EQ(balance().state, before);
    EXPECT_TRUE(GameManager::Instance()->IsState(GameState::GamePlay));
}

TEST_F(ControllerTest, BlockedMovesStopPicksButNotADropInProgress) {
    PlayAndSettle();
    Item* item = SlotItem(0);
    controller().isBlockMove = true;
    backend->Press(ScreenOf(*item));
    backend->Frame();
    EXPECT_EQ(controller().heldItem(), nullptr);
    backend->Release(ScreenOf(*item));
    backend->Frame();

    controller().isBlockMove = false;
    const Vector2 from = ScreenOf(*item);
    const Vector2 to = ScreenOf(right().tf->position());
    backend->Press(from);
    backend->Frame();
    ASSERT_EQ(controller().heldItem(), item);
    controller().isBlockMove = true;
    backend->Move(to);
    backend->Frame();
    backend->Release(to);
    backend->Frame();
    EXPECT_EQ(controller().heldItem(), nullptr);
    Settle();
    EXPECT_TRUE(Landed(right(), item));
}

TEST_F(ControllerTest, APressOnTheUserInterfaceOverAnItemLeavesTheItemAlone) {
    PlayAndSettle();
    Item* item = SlotItem(0);
    const Vector2 at = ScreenOf(*item);
    // A touch-blocking screen and a full-screen advert both take the press.
    auto pressOnce = [&] {
        backend->Press(at);
        backend->Frame();
        Item* held = controller().heldItem();
        backend->Release(at);
        backend->Frame();
        return held;
    };
    UI_Canvas* blocker = UI_Game::Instance()->OpenUI(UI_ID::BlockRaycast);
    EXPECT_EQ(pressOnce(), nullptr) << "under the touch-blocking screen";
    blocker->Close();

    auto& ads = dynamic_cast<OfflineAds&>(world->ads());
    VideoReady();
    AdsManager::Instance()->ShowVideoAds();
    Frames(2);
    ASSERT_TRUE(ads.report().showing);
    EXPECT_EQ(pressOnce(), nullptr) << "under the advert";
    ads.CloseAdvert();
    Frames(2);

    EXPECT_EQ(pressOnce(), item) << "nothing over it any more";
}

TEST_F(ControllerTest, AHeldItemWithNoGroundUnderTheFingerStandsAtTheOrigin) {
    PlayAndSettle();
    Item* item = SlotItem(0);
    const Vector2 from = ScreenOf(*item);
    backend->Press(from);
    backend->Frame();
    ASSERT_EQ(controller().heldItem(), item);
    const Vector2 nowhere(360, -20000);
    RaycastHit hit;
    ASSERT_FALSE(Physics::Raycast(camera().ScreenPointToRay({nowhere.x, nowhere.y, 0}), hit,
                                  Physics::Infinity, controller().GROUND_LAYER));
    backend->Move(nowhere);
    backend->Frame();
    EXPECT_EQ(item->tf->position(), Vector3(0, 0, 0));
    backend->Move(from + Vector2(0, 30));
    backend->Frame();
    EXPECT_NE(item->tf->position(), Vector3(0, 0, 0)) << "follows the finger again";
    backend->Release(from + Vector2(0, 30));
    backend->Frame();
    Settle();
    EXPECT_EQ(SlotOf(item), slots().slots[0]);
}

TEST_F(ControllerTest, PicksSoundAndHappenOnlyInPlayOnARestingItem) {
    HearSounds();
    // Before the level starts (the main menu) nothing is picked, and nothing sounds.
    level().slots->ShowAll();
    ASSERT_TRUE(Until([&] { return !slots().slots[0]->running(); }));
    Item* item = SlotItem(0);
    backend->Press(ScreenOf(*item));
    backend->Frame();
    EXPECT_EQ(controller().heldItem(), nullptr);
    EXPECT_EQ(Plays("SFX_ItemSelect"), 0);
    backend->Release(ScreenOf(*item));
    backend->Frame();

    PlayAndSettle();
    backend->Press(ScreenOf(*item));
    backend->Frame();
    EXPECT_EQ(controller().heldItem(), item);
    EXPECT_EQ(Plays("SFX_ItemSelect"), 1);
    const Vector2 to = ScreenOf(right().tf->position());
    backend->Move(to);
    backend->Frame();
    backend->Release(to);
    backend->Frame();

    // In flight: its collider is off, so a press where it is picks nothing.
    ASSERT_FALSE(Resting(*item));
    Frames(5);
    backend->Press(ScreenOf(*item));
    backend->Frame();
    EXPECT_EQ(controller().heldItem(), nullptr);
    EXPECT_EQ(Plays("SFX_ItemSelect"), 1);
}

// The screen rectangle around an item's collider box, as the finger's reach measures it.
Rect Outline(const Camera& camera, const Item& item) {
    const auto& box = dynamic_cast<const BoxCollider&>(*item.box);
    Vector2 low(1e9f), high(-1e9f);
    for (int c = 0; c < 8; ++c) {
        const Vector3 corner =
            box.center + box.size * 0.5f * Vector3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
        const Vector3 p = camera.WorldToScreenPoint(box.transform().TransformPoint(corner));
        low = glm::min(low, Vector2(p.x, p.y));
        high = glm::max(high, Vector2(p.x, p.y));
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

TEST_F(ControllerTest, APressBesideARowItemPicksTheNearestWithinAFingersReach) {
    PlayLevel(1);
    ASSERT_GE(slots().Count(), 3);
    Item* first = SlotItem(0);
    const Rect outline = Outline(camera(), *first);
    auto pressAt = [&](Vector2 at) {
        RaycastHit hit;
        EXPECT_FALSE(Physics::Raycast(camera().ScreenPointToRay({at.x, at.y, 0}), hit,
                                      Physics::Infinity, controller().ITEM_LAYER))
            << "the press is meant to miss every collider";
        backend->Press(at);
        backend->Frame();
        Item* held = controller().heldItem();
        backend->Release(at);
        backend->Frame();
        Settle();
        return held;
    };

    // Under the item, on its stand: within reach (40 px at 720 wide) picks it, beyond does not.
    const float middle = outline.center().x;
    EXPECT_EQ(pressAt({middle, outline.y - 30}), first);
    EXPECT_EQ(pressAt({middle, outline.y - 45}), nullptr);
    EXPECT_EQ(pressAt({outline.x - 20, outline.center().y}), first) << "beside it, to the left";

    // Between two items of the row, the nearer outline wins.
    Item* second = SlotItem(1);
    const Rect next = Outline(camera(), *second);
    ASSERT_GT(next.x, outline.x + outline.width) << "the second stands right of the first";
    const float gap = next.x - (outline.x + outline.width);
    if (gap > 12) {
        const float y = outline.center().y;
        EXPECT_EQ(pressAt({outline.x + outline.width + gap * 0.3f, y}), first);
        EXPECT_EQ(pressAt({next.x - gap * 0.3f, y}), second);
    }

    // Every drop rule holds for an item picked this way: the drag counts from the item.
    const Vector2 beside(middle, outline.y - 25);
    const Vector2 plate = ScreenOf(left().tf->position());
    backend->Press(beside);
    backend->Frame();
    ASSERT_EQ(controller().heldItem(), first);
    for (int i = 1; i <= 4; ++i) {
        backend->Move(beside + (plate - beside) * (i / 4.0f));
        backend->Frame();
    }
    backend->Release(plate);
    backend->Frame();
    Settle();
    EXPECT_TRUE(Landed(left(), first));

    // An item on a plate is not part of the row: a press beside it picks nothing.
    const Rect onPlate = Outline(camera(), *first);
    EXPECT_EQ(pressAt({onPlate.x + onPlate.width + 15, onPlate.center().y}), nullptr);
}

}  // namespace
}  // namespace eq
