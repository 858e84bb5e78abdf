// Plates and their stacks on the real balance: what a plate weighs and counts, landing and the
// glide into place, items dropping into gaps, the challenge lock, and re-aiming an item that is
// still in the air when the beam settles.
#include <cmath>

#include "support/GameFixture.h"
#include "ui/UI_Mess.h"

namespace eq {
namespace {

class PlateTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        kind = Pool::itemPools().begin()->first;
        landings = 0;
        balance().UpdateActionEvent = [this] { ++landings; };
    }

    Item* NewItem(float weight = 1) {
        Item* item = Pool::Spawn(kind, {0, 0, 0}, QuatIdentity());
        item->weight = weight;
        return item;
    }
    // An item resting in place on stack j, as after its landing and glide.
    Item* Rest(Plate& plate, size_t j, Item* item) {
        PlateStack& s = *plate.stacks.at(j);
        item->transform().SetParent(plate.tf, false);
        item->tf->SetLocalPosition(s.tf->localPosition());
        s.SetItem(item);
        return item;
    }
    Item* Rest(Plate& plate, size_t j, float weight = 1) { return Rest(plate, j, NewItem(weight)); }
    // What the controller does when a drop goes to this plate.
    PlateStack* Throw(Plate& plate, Item* item) {
        PlateStack* s = plate.GetStackEmpty();
        if (!s) return nullptr;
        item->transform().SetParent(plate.tf, true);
        s->SetCacheItem(item);
        return s;
    }
    static bool Marker(const Plate& plate, size_t j) {
        return plate.stacks.at(j)->meshRenderer->enabled();
    }
    int LockedMessages() {
        int n = 0;
        for (UI_Mess* m : world->FindObjectsOfType<UI_Mess>())
            if (m->active && m->messTxt->text == "LOCKED!!!") ++n;
        return n;
    }
    bool Gliding(const Plate& plate) {
        for (const PlateStack* s : plate.stacks)
            if (s->item && !s->item->box->enabled()) return true;
        return false;
    }

    std::string kind;
    int landings = 0;
};

TEST_F(PlateTest, APlateWeighsItsBasePlusItsLandedItems) {
    EXPECT_FLOAT_EQ(right().GetWeights(), 0.3f);
    EXPECT_EQ(right().Count(), 0);
    Rest(right(), 0, 1.0f);
    Rest(right(), 3, 2.5f);
    EXPECT_FLOAT_EQ(right().GetWeights(), 3.8f);
    EXPECT_EQ(right().Count(), 2);
    EXPECT_FLOAT_EQ(left().GetWeights(), 0.3f) << "the other plate is untouched";
}

TEST_F(PlateTest, AnItemInTheAirWeighsNothingUntilItLandsThenGlidesIntoPlace) {
    Item* item = NewItem(2);
    item->tf->SetPosition({0, 1, -1});
    PlateStack* s = Throw(right(), item);
    ASSERT_EQ(s, right().stacks[0]);
    EXPECT_EQ(right().GetStackEmpty(), right().stacks[1]) << "a reserved stack is not free";
    EXPECT_FALSE(item->box->enabled()) << "no picking in flight";

    // Every frame of the flight the plate still weighs and counts nothing.
    while (!s->item) {
        EXPECT_FLOAT_EQ(right().GetWeights(), 0.3f);
        EXPECT_EQ(right().Count(), 0);
        EXPECT_EQ(landings, 0);
        Frames(1);
        ASSERT_LT(backend->frames(), 200u) << "the item never landed";
    }
    EXPECT_EQ(s->cacheItem, nullptr);
    EXPECT_FLOAT_EQ(right().GetWeights(), 2.3f);
    EXPECT_EQ(right().Count(), 1);
    EXPECT_EQ(landings, 1) << "the landing re-weighs the balance";
    EXPECT_NE(balance().state, BalanceState::Balance_0);

    // Then it glides into its exact place; the marker appears at the end.
    ASSERT_TRUE(Until([&] { return Marker(right(), 0); }, 2));
    EXPECT_TRUE(item->box->enabled());
    const Vector3 off = item->tf->localPosition() - s->tf->localPosition();
    EXPECT_LE(glm::dot(off, off), 0.004f);
    EXPECT_EQ(item->tf->parent(), right().tf);
    for (size_t j = 1; j < right().stacks.size(); ++j) EXPECT_FALSE(Marker(right(), j)) << j;
    EXPECT_EQ(landings, 1);
}

TEST_F(PlateTest, TheGlideStepIsFixedFromTheFrameItStartsIn) {
    PlateStack& s = *right().stacks[0];
    Item* item = Rest(right(), 0);
    const Vector3 rest = s.tf->localPosition();
    item->tf->SetLocalPosition(rest + Vector3(1.02f, 0, 0));
    s.LocalMove();  // started now, with 1/60 s frames: 4/60 units a frame
    const float step = 4 * backend->frameTime();
    EXPECT_NEAR(item->tf->localPosition().x, rest.x + 1.02f - step, 1e-5);

    // Slower frames afterwards do not change the step.
    HeadlessBackend slow(*world, 1.0f / 20);
    slow.Frame();
    EXPECT_NEAR(item->tf->localPosition().x, rest.x + 1.02f - 2 * step, 1e-5);
    int frames = 1;
    while (!s.meshRenderer->enabled() && frames < 100) {
        slow.Frame();
        ++frames;
    }
    // 15 steps bring 1.02 units within 0.063 of the end, the next frame ends the glide.
    EXPECT_EQ(frames, 15);
    EXPECT_LE(std::abs(item->tf->localPosition().x - rest.x), 0.0633f);
    EXPECT_GT(std::abs(item->tf->localPosition().x - rest.x), 0) << "no snap to the end";
}

TEST_F(PlateTest, AGlideStartedWhileTheClockStandsStillWaitsForItAndEnds) {
    // An item that lands under an advert (game clock 0) and is sorted down a stack.
    PlateStack& s = *right().stacks[0];
    Item* item = Rest(right(), 0);
    const Vector3 rest = s.tf->localPosition();
    item->tf->SetLocalPosition(rest + Vector3(1.02f, 0, 0));
    item->Block(true);
    Time::SetTimeScale(0);
    Frames(1);  // a frame of no game time, in which the item lands
    s.LocalMove();
    Frames(30);
    EXPECT_NEAR(item->tf->localPosition().x, rest.x + 1.02f, 1e-5) << "standing still";
    Time::SetTimeScale(1);
    EXPECT_TRUE(Until([&] { return s.meshRenderer->enabled(); }, 1)) << "the glide ends";
    EXPECT_TRUE(item->box->enabled()) << "and the item can be picked again";
}

TEST_F(PlateTest, ItemsDropIntoGapsTwoPositionsAPass) {
    enum Fill { Free, Reserved, Occupied };
    struct Case {
        const char* what;
        std::vector<Fill> fill;  // stacks 0.. (the rest free)
        int picked;              // the stack the player picks from; -1: Sort alone
        std::vector<int> from;   // per stack afterwards: the stack its item came from, -1 none
    };
    const Case cases[] = {
        {"picked off 0 under 2 and 4",
         {Occupied, Free, Occupied, Free, Occupied},
         0,
         {2, -1, 4, -1, -1}},
        {"one pass moves an item two positions only",
         {Free, Free, Free, Free, Occupied},
         -1,
         {-1, -1, 4, -1, -1}},
        {"a column drops on its own side",
         {Occupied, Occupied, Occupied, Occupied, Occupied, Occupied, Occupied, Occupied},
         3,
         {0, 1, 2, 5, 4, 7, 6, -1}},
        {"a reserved stack is never filled from above",
         {Reserved, Free, Occupied},
         -1,
         {-2, -1, 2}},
        {"an item in the air is never moved down",
         {Free, Free, Reserved, Free, Occupied},
         -1,
         {-1, -1, -2, -1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Plate& plate = right();
        std::vector<Item*> placed(plate.stacks.size(), nullptr);
        for (size_t j = 0; j < c.fill.size(); ++j) {
            if (c.fill[j] == Occupied) placed[j] = Rest(plate, j);
            if (c.fill[j] == Reserved) plate.stacks[j]->cacheItem = placed[j] = NewItem();
        }
        if (c.picked >= 0)
            plate.RemoveItem(placed[static_cast<size_t>(c.picked)]);
        else
            plate.Sort();
        for (size_t j = 0; j < c.from.size(); ++j) {
            const PlateStack& s = *plate.stacks[j];
            if (c.from[j] == -2) {
                EXPECT_EQ(s.cacheItem, placed[j]) << "stack " << j << " stays reserved";
                EXPECT_EQ(s.item, nullptr) << j;
            } else {
                EXPECT_EQ(s.item, c.from[j] < 0 ? nullptr : placed[static_cast<size_t>(c.from[j])])
                    << "stack " << j;
                EXPECT_EQ(s.cacheItem, nullptr) << j;
            }
        }
        if (c.picked >= 0) {
            Item* picked = placed[static_cast<size_t>(c.picked)];
            EXPECT_EQ(picked->tf->parent(), nullptr) << "the picked item leaves the plate";
        }
        EXPECT_EQ(landings, 0) << "dropping down does not change the weight";

        // The moved items glide down unpickable; at the end they can be picked again and the
        // markers show where items rest.
        ASSERT_TRUE(Until([&] { return !Gliding(plate); }, 3));
        for (size_t j = 0; j < c.from.size(); ++j) {
            const PlateStack& s = *plate.stacks[j];
            if (!s.item) continue;
            const Vector3 off = s.item->tf->localPosition() - s.tf->localPosition();
            EXPECT_LE(glm::dot(off, off), 0.004f) << "stack " << j;
            if (c.from[j] != static_cast<int>(j)) {
                EXPECT_TRUE(Marker(plate, j)) << j;
            }
        }
        for (size_t j = 0; j < c.from.size(); ++j) {
            if (c.from[j] == -1) {
                EXPECT_FALSE(Marker(plate, j)) << "emptied stack " << j;
            }
        }

        plate.OnReset();
        Pool::CollectAll();
    }
}

TEST_F(PlateTest, RetrySendsLandedItemsBackAndLeavesItemsInTheAir) {
    Item* first = SlotItem(0);
    slots().RemoveItem(first);
    first->SetState(Area::StackRight);
    Rest(right(), 0, first);
    Item* flying = NewItem();
    right().stacks[1]->cacheItem = flying;

    right().RetryItem(controller());
    EXPECT_EQ(right().stacks[0]->item, nullptr);
    EXPECT_EQ(right().stacks[1]->cacheItem, flying) << "a reserved stack is left alone";
    EXPECT_EQ(first->tf->parent(), nullptr);
    EXPECT_EQ(slots().slots[0]->item, first) << "back to the free slot";
    EXPECT_EQ(first->state, Area::Inventory);
    EXPECT_EQ(right().Count(), 0);
}

TEST_F(PlateTest, ALockedPlateKeepsItsSpecialItemAndRefusesNewOnes) {
    Plate& plate = left();
    plate.NewItemForMode(kind);
    plate.SetBlock(true);
    Item* special = plate.stacks[0]->item;
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->gameObject().name(), kind);
    EXPECT_EQ(special->tf->parent(), plate.tf);
    EXPECT_FALSE(special->box->enabled()) << "the special item cannot be picked";
    EXPECT_EQ(landings, 1) << "the set-up re-weighs the balance";
    EXPECT_EQ(plate.Count(), 0) << "a locked plate counts nothing";
    EXPECT_FLOAT_EQ(plate.GetWeights(), 0.3f + special->weight) << "but its item weighs";
    for (size_t j = 0; j < plate.stacks.size(); ++j) {
        EXPECT_TRUE(Marker(plate, j)) << j;
        EXPECT_EQ(plate.stacks[j]->meshRenderer->material, plate.stacks[j]->block_Mat) << j;
    }

    const Vector3 at = special->tf->localPosition();
    plate.RetryItem(controller());
    plate.JumpItem();
    Frames(60);  // the beam tilts toward the heavier plate meanwhile
    EXPECT_EQ(plate.stacks[0]->item, special);
    EXPECT_EQ(special->tf->parent(), plate.tf);
    EXPECT_EQ(special->tf->localPosition(), at);

    EXPECT_EQ(LockedMessages(), 0);
    EXPECT_EQ(plate.GetStackEmpty(), nullptr);
    EXPECT_EQ(LockedMessages(), 1) << "the refusal says LOCKED!!!";
    EXPECT_NE(right().GetStackEmpty(), nullptr) << "the other plate is open";
    EXPECT_EQ(LockedMessages(), 1);
}

TEST_F(PlateTest, BlockChangesTheMarkersOnlyWhenTheLockChanges) {
    Plate& plate = right();
    PlateStack& s = *plate.stacks[2];
    plate.SetBlock(false);  // already open: nothing shown
    for (size_t j = 0; j < plate.stacks.size(); ++j) EXPECT_FALSE(Marker(plate, j)) << j;

    plate.SetBlock(true);
    EXPECT_TRUE(Marker(plate, 2));
    s.UnPacked();
    s.meshRenderer->material = s.free_Mat;
    plate.SetBlock(true);  // the same again
    EXPECT_FALSE(s.meshRenderer->enabled());
    EXPECT_EQ(s.meshRenderer->material, s.free_Mat);

    // The reset opens the plate and leaves free, hidden markers.
    plate.OnReset();
    EXPECT_FALSE(plate.isBlock);
    for (size_t j = 0; j < plate.stacks.size(); ++j) {
        EXPECT_FALSE(Marker(plate, j)) << j;
        EXPECT_EQ(plate.stacks[j]->meshRenderer->material, plate.stacks[j]->free_Mat) << j;
    }
}

TEST_F(PlateTest, AnItemStillFlyingWhenTheBeamSettlesIsReAimedAndLandsOnce) {
    balance().bankState = BankState::Idle;
    Item* item = NewItem();
    item->tf->SetPosition({0, 1, -2});
    PlateStack* s = Throw(right(), item);
    ASSERT_NE(s, nullptr);
    const Vector3 firstAim = s->tf->position();
    // Frames the first flight would take: its steps, then one frame at the finish.
    const Item::FlightPlan plan =
        Item::PlanFlight(glm::length(firstAim - Vector3(0, 1, -2)), GameManager::dt());
    const int firstFlight = static_cast<int>(std::ceil(plan.duration / GameManager::dt())) + 1;

    Frames(10);
    balance().tf->SetLocalRotation(AngleAxis(-20, {0, 0, 1}));  // the beam now lower on the right
    Frames(1);                                                  // the plate hangs at the new end
    const Vector3 newAim = s->tf->position();
    ASSERT_GT(glm::length(newAim - firstAim), 0.5f);
    right().JumpItem();

    Frames(firstFlight - 11);  // the frame the first flight would have landed in
    EXPECT_EQ(s->item, nullptr) << "the first flight's landing never runs";
    EXPECT_EQ(landings, 0);
    ASSERT_TRUE(Until([&] { return s->item != nullptr; }, 3));
    EXPECT_EQ(landings, 1);
    EXPECT_LT(glm::length(item->tf->position() - newAim), 1e-4f) << "it lands where the stack is";
    Frames(60);
    EXPECT_EQ(landings, 1) << "the landing runs once";
    EXPECT_EQ(right().Count(), 1);
}

}  // namespace
}  // namespace eq
