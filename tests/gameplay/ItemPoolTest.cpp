// Items, their pools and the weight labels: the flight counted in fixed steps, abandoning a
// flight, where an item is and what its idle motion does, recycling, the pools' start-up and
// their content errors, and the magnifier following its item.
#include <cmath>
#include <functional>

#include "core/SimplePool.h"
#include "gameplay/Magnifier.h"
#include "platform/ContentError.h"
#include "support/GameFixture.h"

namespace eq {
namespace {

// Runs items inside the full game, with one shared counter for flight callbacks. Items and labels
// from the loaded level are present too, so tests that count them clear the pools first.
class ItemTest : public test::GameFixture {
protected:
    Item* Spawn(const std::string& kind, const Vector3& at = {0, 1, 0}) {
        return Pool::Spawn(kind, at, QuatIdentity());
    }
    // The first kind whose template matches what (spawned once to look, then taken back).
    std::string KindWhere(const std::function<bool(const Item&)>& what) {
        // Collect takes back all active items of each kind visited, not just the one spawned to
        // look at. Call this before spawning the items a test wants to keep. An empty result means
        // no kind matched, and callers assert against it.
        std::string found;
        for (auto& [name, pool] : Pool::itemPools()) {
            const Item* item = pool.Spawn({0, 0, 0}, QuatIdentity());
            const bool match = what(*item);
            pool.Collect();
            if (match) {
                found = name;
                break;
            }
        }
        return found;
    }
    std::vector<Magnifier*> Labels() { return world->FindObjectsOfType<Magnifier>(); }

    int calls = 0;
    // The callback holds a pointer to the fixture, so it must not be run after the test has ended.
    std::function<void()> Count() {
        return [this] { ++calls; };
    }
};

TEST_F(ItemTest, AFlightOfFourUnitsTakesFortyFourFixedStepsThenOneFrameAtTheFinish) {
    // The frame numbers below all follow from this step, so a changed step should fail here first.
    ASSERT_FLOAT_EQ(GameManager::dt(), 0.017f);
    Item* item = Spawn("Apple");
    const Vector3 start{0, 1, 0}, finish{0, 1, 4};
    // Slow real frames: the flight still advances one fixed step a frame.
    HeadlessBackend slow(*world, 1.0f / 30);
    item->MoveJump(finish, Count());
    EXPECT_FALSE(item->box->enabled()) << "no picking in flight";
    // 0.744 / 0.017 is about 43.8, so the flight needs 44 steps.
    EXPECT_NEAR(Item::PlanFlight(4, 0.017f).duration, 0.744f, 0.001f);

    float highest = 0;
    Vector3 upAtQuarter{0};
    int frames = 0;
    while (calls == 0 && frames < 200) {
        slow.Frame();
        ++frames;
        highest = std::max(highest, item->tf->position().y - start.y);
        // A quarter of the way through 44 steps a full turn has gone about 90 degrees, so the
        // item's up direction points along z, the direction of flight.
        if (frames == 11) upAtQuarter = item->tf->up();
        // Together with the check at frame 44 this pins the arrival to a single frame.
        if (frames == 43) {
            EXPECT_GT(glm::length(item->tf->position() - finish), 1e-3f);
        }
        // Arrival and callback are separate frames. The collider stays off in between, so the item
        // cannot be picked before the callback has run.
        if (frames == 44) {
            EXPECT_EQ(item->tf->position(), finish) << "at the finish, one frame early";
            EXPECT_EQ(calls, 0);
            EXPECT_FALSE(item->box->enabled());
        }
    }
    // The steps ran at MoveJump and in frames 1 to 43, the finish in 44, the callback in 45.
    EXPECT_EQ(frames, 45);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(item->box->enabled());
    // The fixed steps overshoot the smooth arc's 0.433 d a little.
    EXPECT_NEAR(highest, 0.433f * 4, 0.1f) << "the arc peaks about 0.433 d above the line";
    EXPECT_GT(upAtQuarter.z, 0.8f) << "a forward somersault: the top turns toward the finish";
    EXPECT_GT(item->tf->up().y, 0.95f) << "about one full turn over the flight";
    // Well past the landing, to show the callback runs once and is not repeated.
    slow.RunFrames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(ItemTest, AFlightOfLengthZeroEndsAtOnceAndCallsBackNextFrame) {
    Item* item = Spawn("Apple", {1, 2, 3});
    // A rotation is set first so that clearing it can be seen.
    item->tf->SetRotation(AngleAxis(40, {0, 1, 0}));
    item->MoveJump({1, 2, 3}, Count());
    // Checked before any frame runs: the place and the rotation are settled inside MoveJump, and
    // only the callback and the collider wait for the next frame.
    EXPECT_EQ(item->tf->position(), Vector3(1, 2, 3));
    EXPECT_EQ(item->tf->rotation(), QuatIdentity()) << "a flight clears the rotation";
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(item->box->enabled());
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(item->box->enabled());
    item->MoveJump({1, 2, 3}, {});  // no callback at all is fine
    Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(ItemTest, ANewJumpAbandonsTheFlightInProgress) {
    Item* item = Spawn("Apple", {0, 1, 0});
    int first = 0;
    // The first flight has its own counter, so a late call from it cannot be mistaken for the
    // second one's.
    item->MoveJump({0, 1, 4}, [&] { ++first; });
    Frames(10);
    const Vector3 midway = item->tf->position();
    item->MoveJump({3, 1, 0}, Count());
    EXPECT_EQ(item->tf->position(), midway) << "the new flight starts where the item is";
    // Long enough for either flight to have ended, since one of four units calls back in frame 45.
    // A first flight still running would show in its counter or in the final place.
    Frames(120);
    EXPECT_EQ(first, 0) << "the abandoned flight never calls back";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(item->tf->position(), Vector3(3, 1, 0));
}

TEST_F(ItemTest, WeightLabelsAddUpAndFollowTheirItems) {
    Pool::CollectAll();
    SimplePool::CollectAll();
    Frames(1);
    ASSERT_TRUE(Labels().empty());
    Item* items[] = {Spawn("Apple", {-2, 1, 0}), Spawn("Apple", {0, 1, 0}),
                     Spawn("Milk", {2, 1, 0})};
    Pool::ShowWeight();
    Pool::ShowWeight();
    Frames(1);
    const auto labels = Labels();
    ASSERT_EQ(labels.size(), 6u) << "every call adds one label an item";
    for (const Item* item : items) {
        int following = 0;
        for (const Magnifier* m : labels)
            if (m->target == item->tf) ++following;
        EXPECT_EQ(following, 2);
    }

    // Each label sits centred 55 units (pixels here) above its item's screen position, at its
    // depth.
    items[2]->tf->SetPosition({1.5f, 2, 1});
    Frames(1);
    for (const Magnifier* m : labels) {
        const Vector3 screen = camera().WorldToScreenPoint(m->target->position());
        const Vector3 at = m->transform().position();
        EXPECT_NEAR(at.x, screen.x, 1e-3f);
        EXPECT_NEAR(at.y, screen.y + 55, 1e-3f);
        EXPECT_NEAR(at.z, screen.z, 1e-3f);
        EXPECT_EQ(m->weightTxt->text, m->target == items[2]->tf ? "1.04" : "0.21");
    }
}

TEST_F(ItemTest, TheLabelWritesTheWeightInGeneralFormat) {
    Item* item = Spawn("Apple");
    struct Case {
        float weight;
        const char* text;
    };
    // No padding zeros: 2.0 reads 2 and 0.25 stays 0.25, where a fixed six-decimal format would
    // give 2.000000 and 0.250000.
    for (const Case c : {Case{0.25f, "0.25"}, Case{2.0f, "2"}, Case{1.2f, "1.2"}, Case{0.1f, "0.1"},
                         Case{12.345f, "12.345"}, Case{0.05f, "0.05"}}) {
        // Each round adds another label to the same item and the earlier ones remain, so the
        // search below needs both the target and the text.
        item->weight = c.weight;
        item->ShowWeight();
        Magnifier* label = nullptr;
        for (Magnifier* m : Labels())
            if (m->target == item->tf && m->weightTxt->text == c.text) label = m;
        EXPECT_NE(label, nullptr) << c.weight << " should read " << c.text;
    }
}

TEST_F(ItemTest, LeavingTheInventoryStopsTheIdleMotion) {
    // The three kinds of idle motion are found by their fields, not by name: none, one that stops
    // where it is, and one with fixAnim set that returns to rest.
    const std::string still = KindWhere([](const Item& i) { return !i.anim; });
    const std::string swaying = KindWhere([](const Item& i) { return i.anim && !i.fixAnim; });
    const std::string bobbing = KindWhere([](const Item& i) { return i.anim && i.fixAnim; });
    ASSERT_FALSE(still.empty());
    ASSERT_FALSE(swaying.empty());
    ASSERT_FALSE(bobbing.empty());

    {  // Without an idle motion only the place changes.
        Item* item = Spawn(still, {1, 2, 3});
        item->tf->SetRotation(AngleAxis(30, {0, 1, 0}));
        const Quaternion turn = item->tf->rotation();
        item->SetState(Area::StackLeft);
        EXPECT_EQ(item->state, Area::StackLeft);
        EXPECT_TRUE(item->box->enabled());
        EXPECT_EQ(item->tf->position(), Vector3(1, 2, 3));
        EXPECT_EQ(item->tf->rotation(), turn);
    }
    for (const std::string& kind : {swaying, bobbing}) {
        SCOPED_TRACE(kind);
        Item* item = Spawn(kind);
        // Without these frames the part could still be at rest, and the snap back would prove
        // nothing.
        Frames(20);  // let it move away from rest
        Transform& part = item->anim->transform();
        const Vector3 moved = part.localPosition();
        item->SetState(Area::StackRight);
        EXPECT_EQ(item->state, Area::StackRight);
        EXPECT_FALSE(item->anim->enabled());
        if (item->fixAnim) {
            ASSERT_GT(glm::length(moved), 0) << "a bobbing part leaves its rest position";
            EXPECT_EQ(part.localPosition(), Vector3(0)) << "snapped back to rest";
        } else {
            // Without fixAnim the part keeps the offset it had when the motion stopped.
            EXPECT_EQ(part.localPosition(), moved);
        }
        // A motion that was only repositioned and not switched off would move the part again here.
        Frames(5);
        EXPECT_EQ(part.localPosition(), item->fixAnim ? Vector3(0) : moved) << "and stays";
        item->SetState(Area::Inventory);
        EXPECT_TRUE(item->anim->enabled());
    }
}

TEST_F(ItemTest, AnItemHandedOutAgainStartsFreshInTheInventory) {
    Pool::CollectAll();
    // A kind with an idle motion is needed, because the item must come back with that motion
    // running again.
    const std::string kind = KindWhere([](const Item& i) { return i.anim != nullptr; });
    ItemPool& pool = Pool::itemPools().at(kind);
    Item* first = pool.Spawn({0, 1, 0}, QuatIdentity());
    Item* second = pool.Spawn({0, 1, 0}, QuatIdentity());
    ASSERT_NE(first, second) << "an empty queue makes a new copy";
    EXPECT_FLOAT_EQ(second->weight, pool.weight);

    // The first one ends on a plate: parented, unpickable, motion off.
    first->transform().SetParent(left().tf, true);
    // The item is left changed in place, parent, area, picking and motion, so each has to be put
    // right on the way back or on the next hand-out.
    first->tf->SetPosition({-3, 4, 3});
    first->SetState(Area::StackLeft);
    first->Block(true);
    pool.Collect();
    EXPECT_TRUE(pool.items_Active.empty());
    EXPECT_FALSE(first->gameObject().activeSelf());
    // Detached when taken back, or a later move of the plate would carry the pooled item along.
    EXPECT_EQ(first->tf->parent(), nullptr);
    EXPECT_EQ(first->tf->position(), Vector3(-3, 4, 3)) << "it keeps its place";

    // Counted while both copies are inactive, so a new object made by the next Spawn would raise
    // it.
    const size_t objects = world->objectCount();
    const Quaternion turn = AngleAxis(90, {0, 1, 0});
    Item* again = pool.Spawn({2, 0, -1}, turn);
    EXPECT_EQ(again, first) << "the first taken back is the first handed out";
    EXPECT_EQ(world->objectCount(), objects) << "nothing new made";
    EXPECT_TRUE(again->gameObject().activeSelf());
    EXPECT_EQ(again->state, Area::Inventory);
    EXPECT_TRUE(again->box->enabled());
    EXPECT_TRUE(again->anim->enabled());
    EXPECT_FLOAT_EQ(again->weight, pool.weight);
    EXPECT_EQ(again->tf->position(), Vector3(2, 0, -1));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and
    // only its size is compared.
    EXPECT_LT(std::abs(std::abs(glm::dot(again->tf->rotation(), turn)) - 1), 1e-6f);
    EXPECT_EQ(pool.items_Active, std::vector<Item*>{again});
}

// ---- The pools' start-up, on a bare world ----

class PoolTest : public ::testing::Test {
protected:
    // The least an item needs to be pooled: a transform, a collider and the Item wired to both.
    // There is no idle motion and no model.
    static Prefab Kind(const std::string& name) {
        return Prefab(name, [](GameObject& root) {
            auto& box = root.AddComponent<BoxCollider>();
            auto& item = root.AddComponent<Item>();
            item.tf = &root.transform();
            item.box = &box;
        });
    }
    World world;
    Prefab apple = Kind("Apple"), pear = Kind("Pear"), apple2 = Kind("Apple");
};

TEST_F(PoolTest, InitPoolTakesTheTemplatedNamesOutOfTheWeightTable) {
    std::unordered_map<std::string, float> weights{{"Apple", 0.21f}, {"Pear", 0.3f}, {"Key", 1}};
    // The table is changed in place: a name with a template is taken out, and Key, which has none,
    // stays behind for the caller.
    Pool::InitPool({&apple, &pear}, weights);
    EXPECT_EQ(Pool::Count(), 2);
    EXPECT_EQ(weights, (std::unordered_map<std::string, float>{{"Key", 1}}));
    EXPECT_FLOAT_EQ(Pool::itemPools().at("Pear").weight, 0.3f);

    Item* item = Pool::Spawn("Pear", {1, 0, 0}, QuatIdentity());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->gameObject().name(), "Pear");
    EXPECT_FLOAT_EQ(item->weight, 0.3f);
    EXPECT_EQ(item->tf->parent(), nullptr);
    EXPECT_EQ(item->state, Area::Inventory);
}

TEST_F(PoolTest, ContentErrors) {
    {
        std::unordered_map<std::string, float> weights{{"Apple", 0.21f}};
        // Pear has a template but no weight.
        EXPECT_THROW(Pool::InitPool({&apple, &pear}, weights), ContentError)
            << "a template without a weight";
    }
    // The failed call may have left pools behind. Clearing them makes sure the next error comes
    // from its own input.
    Pool::itemPools().clear();
    {
        std::unordered_map<std::string, float> weights{{"Apple", 0.21f}, {"Pear", 0.3f}};
        // Both names have a weight here, so the repeated name Apple is the only thing wrong.
        EXPECT_THROW(Pool::InitPool({&apple, &pear, &apple2}, weights), ContentError)
            << "two templates of one name";
    }
    // Taken after the failed start-ups, whatever they left, so only the effect of the unknown name
    // is measured.
    const int pools = Pool::Count();
    const size_t objects = world.objectCount();
    EXPECT_THROW(Pool::Spawn("Plum", {0, 0, 0}, QuatIdentity()), ContentError);
    EXPECT_EQ(world.objectCount(), objects) << "nothing spawned";
    // A lookup that inserts missing keys would leave an empty pool for Plum and raise this count.
    EXPECT_EQ(Pool::Count(), pools) << "no pool made for the unknown name";
}

}  // namespace
}  // namespace eq
