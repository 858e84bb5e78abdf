// Unit pools: preloading, spawning and handing back, the clamp, collecting and releasing.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/SimplePool.h"
#include "platform/Engine.h"

namespace eq {
namespace {

// Counts how often the pool switches a unit on, to tell reuse from creation.
struct Apple : GameUnit {
    // Rises by one per OnEnable. A preloaded unit already reads 1 before its first Spawn, since
    // the preload switches it on once; the first real spawn makes it 2.
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

// Builds a fresh world and two templates for each test. The pools are reached through static
// functions of SimplePool, so the fixture holds none itself, and a template has no pool until the
// test preloads it. The templates add different components: apple makes the counting unit, pear a
// plain GameUnit.
class SimplePoolTest : public ::testing::Test {
protected:
    // The map is keyed by the template's instance ID, not by a unit's. at() throws for a template
    // that was never preloaded, so a test must call Preload first.
    SimplePool::Pool& PoolOf(const Prefab& proto) {
        return *SimplePool::poolInstanceID().at(proto.GetInstanceID());
    }
    // Takes an apple from its pool with no turn, at the origin unless told otherwise. Without an
    // earlier Preload of apple this throws std::logic_error.
    GameUnit* Spawn(const Vector3& at = Vector3(0)) {
        return SimplePool::Spawn(&apple, at, QuatIdentity());
    }
    // Keeps the units in the order they were spawned, so a test can compare the vector directly
    // with the order the queue should give.
    std::vector<GameUnit*> SpawnMany(int n) {
        std::vector<GameUnit*> out;
        for (int i = 0; i < n; ++i) out.push_back(Spawn());
        return out;
    }

    World world;
    Prefab apple{"Apple", [](GameObject& root) { root.AddComponent<Apple>(); }};
    Prefab pear{"Pear", [](GameObject& root) { root.AddComponent<GameUnit>(); }};
};

// Ties the order of the queue to the order of the root's children, so the first unit made has to
// be the first one handed out.
TEST_F(SimplePoolTest, PreloadQueuesItsUnitsFirstMadeAtTheFront) {
    GameObject& root = world.CreateObject("Fruit");
    SimplePool::Preload(&apple, 3, &root.transform());
    SimplePool::Pool& pool = PoolOf(apple);
    EXPECT_EQ(pool.Count(), 3);
    // pools() has one entry per unit, not per template: three units of a single pool give three
    // entries.
    EXPECT_EQ(SimplePool::pools().size(), 3u);
    ASSERT_EQ(root.transform().childCount(), 3);

    // Made in child order, so the queue hands them out in that order.
    for (int i = 0; i < 3; ++i) {
        GameObject& queued = root.transform().GetChild(i)->gameObject();
        EXPECT_FALSE(queued.activeSelf());
        // Takes the front of the queue on each pass, so pass i must yield child i. A queue that
        // worked from the back would fail on the first pass.
        EXPECT_EQ(&Spawn()->gameObject(), &queued);
    }
    // Four objects are the root plus its three units. A fifth would mean that a spawn made a unit
    // while some were still queued.
    EXPECT_EQ(world.objectCount(), 4u) << "nothing made beyond the preload";
}

// A quantity of zero is valid and registers the pool without making a unit. A refused call must
// leave neither a pool nor an object behind, which is why both are checked after the throws.
TEST_F(SimplePoolTest, PreloadQuantities) {
    SimplePool::Preload(&apple, 0);
    EXPECT_TRUE(SimplePool::IsHasPool(apple.GetInstanceID()));
    EXPECT_EQ(PoolOf(apple).Count(), 0);
    EXPECT_EQ(world.objectCount(), 0u);

    // A refused quantity must not register the template first, or later spawns would find a pool
    // that was never properly set up.
    EXPECT_THROW(SimplePool::Preload(&pear, -1), std::invalid_argument);
    EXPECT_FALSE(SimplePool::IsHasPool(pear.GetInstanceID()));

    // The clamp counts the active list, which only a collecting pool keeps.
    EXPECT_THROW(SimplePool::Preload(&pear, 3, nullptr, false, true), std::invalid_argument);
    EXPECT_FALSE(SimplePool::IsHasPool(pear.GetInstanceID()));
    EXPECT_EQ(world.objectCount(), 0u);
}

// The root is moved and turned so that local and world coordinates differ. A unit placed by its
// local position would end up somewhere else than (1, 2, 3), and its world rotation would include
// the root's 90 degrees.
TEST_F(SimplePoolTest, SpawnPlacesThroughTheUnitsTransformAndKeepsItsParent) {
    GameObject& root = world.CreateObject("Fruit");
    root.transform().SetPosition({10, 0, 0});
    root.transform().SetRotation(AngleAxis(90, {0, 1, 0}));
    SimplePool::Preload(&apple, 1, &root.transform());

    const Quaternion turn = AngleAxis(45, {1, 0, 0});
    GameUnit* unit = SimplePool::Spawn(&apple, {1, 2, 3}, turn);
    EXPECT_EQ(unit->m_tf, &unit->transform()) << "defaults to the unit's own transform";
    EXPECT_EQ(unit->transform().parent(), &root.transform());
    EXPECT_TRUE(unit->gameObject().activeSelf());
    const Vector3 p = unit->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4f);
    EXPECT_NEAR(p.y, 2, 1e-4f);
    EXPECT_NEAR(p.z, 3, 1e-4f);
    // A quaternion and its negative describe the same rotation, so the dot product may come out
    // near 1 or near -1. Taking the absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(unit->transform().rotation(), turn)), 1, 1e-4f);

    // A unit made on demand also goes under the pool's parent; one reused stays where it is.
    GameUnit* extra = Spawn();
    EXPECT_EQ(extra->transform().parent(), &root.transform());
    GameObject& elsewhere = world.CreateObject("Basket");
    // Moves the unit under another parent behind the pool's back. Handing it back and spawning it
    // again must leave it there and change just its pose.
    unit->transform().SetParent(&elsewhere.transform());
    SimplePool::Despawn(unit);
    // The queue holds nothing but this unit: the preloaded one was spawned first, and extra was
    // made because the queue had run empty.
    EXPECT_EQ(Spawn({5, 5, 5}), unit);
    EXPECT_EQ(unit->transform().parent(), &elsewhere.transform());
    EXPECT_NEAR(unit->transform().position().x, 5, 1e-4f);
}

// The pool outlives the root it was given. The next spawn has to pass over the queued unit that
// died with the root and must not attach the new one to a destroyed transform.
TEST_F(SimplePoolTest, UnitsMadeAfterTheirRootIsGoneGoToTheTopLevel) {
    GameObject& root = world.CreateObject("Fruit");
    SimplePool::Preload(&apple, 1, &root.transform());
    world.DestroyImmediate(root);  // its unit goes with it
    world.Step(0.1f);
    GameUnit* unit = Spawn();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->transform().parent(), nullptr);
}

// Queuing a unit twice would later hand the same object to two callers, so the second Despawn must
// change nothing.
TEST_F(SimplePoolTest, AUnitDespawnedTwiceIsQueuedOnce) {
    SimplePool::Preload(&apple, 2);
    GameUnit* a = Spawn();
    SimplePool::Despawn(a);
    SimplePool::Despawn(a);
    // Trace with units a and b: the preload queues a b, the spawn leaves b, and the first Despawn
    // gives b a. A repeated entry would make the count 3.
    EXPECT_EQ(PoolOf(apple).Count(), 2);
    // The cast holds because the apple template puts an Apple on each root it builds.
    EXPECT_EQ(static_cast<Apple*>(a)->enables, 2) << "switched on by the preload and once here";

    GameUnit* b = Spawn();
    GameUnit* c = Spawn();
    // The queue is b a at this point, so b comes out first and a second. The next spawn then finds
    // the queue empty.
    EXPECT_NE(b, a);
    EXPECT_EQ(c, a);
    EXPECT_NE(Spawn(), a) << "the third spawn makes a new unit instead of handing out a again";
}

// Covers both sides of outside destruction: a unit that dies while it waits in the queue, and one
// that dies while it is out and is handed back afterwards.
TEST_F(SimplePoolTest, QueuedUnitsDestroyedFromOutsideAreSkipped) {
    SimplePool::Preload(&apple, 2);
    std::vector<GameUnit*> queued = SpawnMany(2);
    for (GameUnit* u : queued) SimplePool::Despawn(u);

    world.DestroyImmediate(queued[0]->gameObject());
    // The queue still names both units, with the destroyed one in front. Spawn has to pass over it
    // and return the second.
    EXPECT_EQ(Spawn(), queued[1]);

    world.DestroyImmediate(queued[1]->gameObject());
    SimplePool::Despawn(queued[1]);  // a destroyed unit is not queued again
    world.Step(1 / 60.f);
    // Nothing waits any more: the first unit was skipped, and the second was refused when it was
    // handed back dead.
    EXPECT_EQ(PoolOf(apple).Count(), 0);
    GameUnit* made = Spawn();
    EXPECT_TRUE(made->alive());
    // Both preloaded units are gone after the step, so the single object is the one just made.
    EXPECT_EQ(world.objectCount(), 1u);
    // A unit made on demand needs its own entry too, as Despawn would otherwise treat it as a
    // stranger and destroy it.
    EXPECT_EQ(SimplePool::pools().count(made->GetInstanceID()), 1u);
}

// Exercises the ring with its front away from the first slot, once while reading past the end and
// once while growing. Growth that copied the slots in storage order instead of queue order would
// mix up the units.
TEST_F(SimplePoolTest, TheQueueStaysInOrderWhenItWrapsAndGrows) {
    SimplePool::Preload(&apple, 3);
    std::vector<GameUnit*> u = SpawnMany(3);
    for (GameUnit* x : u) SimplePool::Despawn(x);
    // Move the front of the ring off its first slot: the queue is now u1 u2 u0.
    SimplePool::Despawn(Spawn());

    std::vector<GameUnit*> out = SpawnMany(4);  // u1 u2 u0 and a new one
    // The fourth unit is new and cannot be known beforehand, so out[3] is compared with itself.
    // The first three entries and the length carry the check.
    EXPECT_EQ(out, (std::vector<GameUnit*>{u[1], u[2], u[0], out[3]}));
    // This order differs from the order of creation, so the final comparison passes only if units
    // come out exactly as they were handed back.
    const std::vector<GameUnit*> back{out[3], u[2], u[0], u[1]};
    for (GameUnit* x : back) SimplePool::Despawn(x);  // the fourth outgrows the ring
    EXPECT_EQ(SpawnMany(4), back);
}

// With three units and the clamp on, the pool keeps one in reserve: as the third goes out, the
// queue is empty and the oldest active unit is sent back. The active list then reads u1 u2 and the
// queue u0.
TEST_F(SimplePoolTest, AClampedPoolSendsItsOldestUnitBack) {
    SimplePool::Preload(&apple, 3, nullptr, true, true);
    std::vector<GameUnit*> u = SpawnMany(3);
    EXPECT_FALSE(u[0]->gameObject().activeSelf());
    EXPECT_TRUE(u[1]->gameObject().activeSelf());
    EXPECT_TRUE(u[2]->gameObject().activeSelf());
    EXPECT_EQ(PoolOf(apple).Count(), 1);
    // The queue held u0 alone, so it goes out again. The active list becomes u1 u2 u0, the queue
    // is empty once more, and u1 returns to it.
    EXPECT_EQ(Spawn(), u[0]);
    EXPECT_FALSE(u[1]->gameObject().activeSelf()) << "u1 is now the oldest and goes back";
    EXPECT_EQ(world.objectCount(), 3u);

    // A clamped pool whose oldest unit was destroyed from outside just forgets it.
    world.DestroyImmediate(u[2]->gameObject());
    EXPECT_EQ(Spawn(), u[1]);
    EXPECT_TRUE(u[0]->gameObject().activeSelf());
}

// A second Preload of the same template raises the number of queued units but keeps the parent and
// flags from the first. The second call passes a different root and no collecting, so either one
// taking effect would show.
TEST_F(SimplePoolTest, TheFirstSetUpOfATemplateWins) {
    GameObject& first = world.CreateObject("First");
    GameObject& second = world.CreateObject("Second");
    SimplePool::Preload(&apple, 2, &first.transform(), true);
    std::vector<GameUnit*> queued = SpawnMany(2);
    for (GameUnit* u : queued) SimplePool::Despawn(u);

    SimplePool::Preload(&apple, 5, &second.transform(), false, false);
    SimplePool::Pool& pool = PoolOf(apple);
    EXPECT_EQ(SimplePool::poolInstanceID().size(), 1u);
    EXPECT_TRUE(pool.isCollect());
    // Two units were waiting and five were asked for. The quantity is therefore a total to reach,
    // not a number to add, which would have given seven.
    EXPECT_EQ(pool.Count(), 5);
    EXPECT_EQ(first.transform().childCount(), 5) << "the two queued reused, three more made";
    EXPECT_EQ(second.transform().childCount(), 0);

    std::vector<GameUnit*> all = SpawnMany(5);
    EXPECT_EQ(all[0], queued[0]);
    EXPECT_EQ(all[1], queued[1]);
    // All five units are out, so a count of five afterwards requires Collect to bring back each of
    // them.
    SimplePool::Collect(&apple);  // still collects: the flags are the first call's
    EXPECT_EQ(pool.Count(), 5);
}

// Sets up a collecting pool beside one that does not collect, so a single CollectAll shows both
// behaviours. The order in which units return also decides the order in which they are spawned
// next.
TEST_F(SimplePoolTest, CollectAllHandsBackActiveUnitsInSpawnOrder) {
    SimplePool::Preload(&apple, 4, nullptr, true);
    SimplePool::Preload(&pear, 2);
    std::vector<GameUnit*> apples = SpawnMany(4);
    GameUnit* loosePear = SimplePool::Spawn(&pear, Vector3(0), QuatIdentity());
    // Handing one back and taking it again moves it to the end of the spawn order.
    SimplePool::Despawn(apples[1]);
    // The queue held just this unit, so it comes straight back. The active list is now 0 2 3 1.
    EXPECT_EQ(Spawn(), apples[1]);
    // An empty queue beforehand means that the order seen after CollectAll comes from the active
    // list alone.
    ASSERT_EQ(PoolOf(apple).Count(), 0);

    SimplePool::CollectAll();
    EXPECT_EQ(PoolOf(apple).Count(), 4);
    for (GameUnit* u : apples) EXPECT_FALSE(u->gameObject().activeSelf());
    EXPECT_TRUE(loosePear->gameObject().activeSelf()) << "a pool that does not collect is left";
    // Two pears were preloaded and one is out, so one is still waiting. A count of 2 would mean
    // that the loose pear had been taken back.
    EXPECT_EQ(PoolOf(pear).Count(), 1);
    EXPECT_EQ(SpawnMany(4), (std::vector<GameUnit*>{apples[0], apples[2], apples[3], apples[1]}));

    SimplePool::Collect(&pear);  // nothing to collect
    EXPECT_TRUE(loosePear->gameObject().activeSelf());
    // Collecting a template that has no pool must do nothing. In particular the lookup must not
    // register an empty pool under its ID.
    Prefab unknown{"Plum", nullptr};
    SimplePool::Collect(&unknown);
    EXPECT_FALSE(SimplePool::IsHasPool(unknown.GetInstanceID()));
}

// Clamp trims from the front of the queue, where the unit that has waited longest sits, and treats
// its argument as an upper limit.
TEST_F(SimplePoolTest, ClampDestroysTheOldestQueuedUnits) {
    SimplePool::Preload(&apple, 4);
    // Holds references instead of raw pointers, because the test asks about units after they have
    // been destroyed.
    std::vector<Ref<GameUnit>> u;
    for (GameUnit* x : SpawnMany(4)) u.emplace_back(x);
    for (auto& x : u) SimplePool::Despawn(x.get());

    // The queue is u0 u1 u2 u3. Trimming to one removes the first three and leaves u3.
    PoolOf(apple).Clamp(1);
    EXPECT_EQ(PoolOf(apple).Count(), 1);
    EXPECT_FALSE(u[0].alive());
    EXPECT_FALSE(u[2].alive());
    EXPECT_TRUE(u[3].alive());
    // A limit above the current count changes nothing: no unit is destroyed, and none is made to
    // fill the gap.
    PoolOf(apple).Clamp(5);
    EXPECT_EQ(PoolOf(apple).Count(), 1);
}

// Release takes a unit and works on the whole pool it belongs to. The pool stays registered and
// usable, while the waiting units are destroyed and the unit itself loses its entry.
TEST_F(SimplePoolTest, ReleaseDestroysTheQueueAndForgetsTheUnit) {
    SimplePool::Preload(&apple, 3);
    Ref<GameUnit> out = Spawn();
    Ref<GameUnit> queued = Spawn();
    SimplePool::Despawn(queued.get());
    Ref<GameUnit> other = Spawn();  // the third, out too
    SimplePool::Despawn(other.get());

    SimplePool::Release(out.get());
    // No frame has been stepped since the call, so the queued units must already be dead when
    // Release returns.
    EXPECT_FALSE(queued.alive());
    EXPECT_FALSE(other.alive());
    EXPECT_TRUE(out.alive()) << "active units are not touched";
    EXPECT_EQ(PoolOf(apple).Count(), 0);
    EXPECT_TRUE(SimplePool::IsHasPool(apple.GetInstanceID()));
    // The entry has to go even though the unit lives on, as it is what links the unit to its pool
    // when it is handed back.
    EXPECT_EQ(SimplePool::pools().count(out->GetInstanceID()), 0u);

    // Forgotten by its pool, the unit is now destroyed like any stranger when handed back.
    SimplePool::Despawn(out.get());
    world.Step(1 / 60.f);
    EXPECT_FALSE(out.alive());
    EXPECT_TRUE(Spawn()->alive()) << "the pool makes new units again";

    GameUnit& stranger = world.CreateObject("Stranger").AddComponent<GameUnit>();
    Ref<GameUnit> strangerRef = &stranger;
    // For a unit that no pool made, Release destroys at once, whereas Despawn waits for the end of
    // the frame. No step is therefore needed before the check.
    SimplePool::Release(&stranger);
    EXPECT_FALSE(strangerRef.alive()) << "destroyed at once";
}

// Despawn accepts units from outside the pools. Until the step the reference must stay alive, so
// other code may still use the object during the current frame.
TEST_F(SimplePoolTest, DespawnOfAnObjectNoPoolMadeDestroysItAtTheEndOfTheFrame) {
    GameUnit& stranger = world.CreateObject("Stranger").AddComponent<GameUnit>();
    Ref<GameUnit> ref = &stranger;
    SimplePool::Despawn(&stranger);
    EXPECT_TRUE(ref.alive());
    world.Step(1 / 60.f);
    EXPECT_FALSE(ref.alive());
}

// Spawning never sets up a pool by itself; Preload has to come first. The error names the template
// so that the missing call can be traced, and neither maps nor world may change.
TEST_F(SimplePoolTest, SpawningWithoutAPoolThrowsAndMakesNothing) {
    try {
        SimplePool::Spawn(&apple, Vector3(0), QuatIdentity());
        FAIL() << "expected a logic_error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Apple"), std::string::npos) << e.what();
    }
    // std::invalid_argument derives from std::logic_error, so these two checks would accept either
    // type.
    EXPECT_THROW(SimplePool::Spawn(nullptr, Vector3(0), QuatIdentity()), std::logic_error);
    EXPECT_THROW(SimplePool::Preload(nullptr, 1), std::logic_error);
    EXPECT_TRUE(SimplePool::poolInstanceID().empty());
    EXPECT_EQ(world.objectCount(), 0u);

    Prefab bare{"Stone", nullptr};
    // The template builds an object without a GameUnit. After the refusal no such object may be
    // left in the world.
    EXPECT_THROW(SimplePool::Preload(&bare, 1), std::invalid_argument) << "carries no GameUnit";
    EXPECT_EQ(world.objectCount(), 0u);
}

// A unit comes out as its own class; a template whose unit is of another class stops the game
// at the spawn instead of handing out a unit cast into the wrong type.
TEST_F(SimplePoolTest, SpawnAsHandsOutTheUnitsOwnClassAndStopsOnAnother) {
    SimplePool::Preload(&apple, 1);
    SimplePool::Preload(&pear, 1);
    Apple* fruit = SimplePool::SpawnAs<Apple>(&apple, Vector3(1, 0, 0), QuatIdentity());
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(fruit->enables, 2) << "the preloaded apple, switched on again";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH_IF_SUPPORTED(SimplePool::SpawnAs<Apple>(&pear, Vector3(0), QuatIdentity()),
                              "a pooled template's unit is of the class it is spawned as");
}

// The maps are reached through static functions, so entries from an earlier world could leak into
// the next. The template is declared outside both worlds and keeps its instance ID, which means a
// leftover pool would be found under it.
TEST(SimplePoolWorldTest, ANewWorldStartsWithEmptyMaps) {
    Prefab apple{"Apple", [](GameObject& root) { root.AddComponent<GameUnit>(); }};
    {
        // The inner scope ends the first world before the second one is constructed.
        World world;
        SimplePool::Preload(&apple, 2);
        ASSERT_TRUE(SimplePool::IsHasPool(apple.GetInstanceID()));
    }
    World world;
    EXPECT_TRUE(SimplePool::pools().empty());
    EXPECT_TRUE(SimplePool::poolInstanceID().empty());
    EXPECT_THROW(SimplePool::Spawn(&apple, Vector3(0), QuatIdentity()), std::logic_error);
}

}  // namespace
}  // namespace eq
