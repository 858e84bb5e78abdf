// The scene's pool set-up: particle rings first, then unit pools, all before any Start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ParticlePool.h"
#include "core/PoolControler.h"
#include "core/SimplePool.h"
#include "platform/Engine.h"
#include "support/LogCapture.h"

namespace eq {
namespace {

// Uses both kinds of pool on its first frame, as the game's managers do.
struct Spawner : Component {
    TemplateRef<GameUnit> unit;
    TemplateRef<ParticleSystem> effect;
    // Both results stay null until Start has run, so the test can tell whether it got this far.
    GameUnit* spawned = nullptr;
    ParticleSystem* played = nullptr;

protected:
    // Neither call sets up a pool itself: Play throws when its template has no ring, so the
    // controller must have finished before this runs.
    void Start() override {
        spawned = SimplePool::Spawn(unit, Vector3(0), QuatIdentity());
        played = ParticlePool::Play(effect, Vector3(0), QuatIdentity());
    }
};

// The templates write to made whenever a copy is built, so a test can read from it both the order
// of preloading and the number of copies.
class PoolControlerTest : public ::testing::Test {
protected:
    // A template that notes its name each time a copy is made.
    template <class T>
    Prefab Logged(const std::string& name) {
        // name is captured by value because the builder runs after Logged has returned. It reaches
        // made through this, so a template must not outlive the fixture.
        return Prefab(name, [this, name](GameObject& root) {
            made.push_back(name);
            root.AddComponent<T>();
        });
    }

    World world;
    std::vector<std::string> made;
    Prefab apple = Logged<GameUnit>("apple");
    Prefab pear = Logged<GameUnit>("pear");
    Prefab sparkle = Logged<ParticleSystem>("sparkle");
    Prefab puff = Logged<ParticleSystem>("puff");
};

TEST_F(PoolControlerTest, PreloadsParticlesThenUnitsRowByRow) {
    GameObject& fruit = world.CreateObject("Fruit");
    {
        // The rows are filled in after the component is added, so its waking has to wait for the
        // end of this scope, when the lists are complete.
        World::BuildScope scene(world);
        PoolControler& pc = world.CreateObject("Pools").AddComponent<PoolControler>();
        // A unit row gives parent, template, amount, collect and clamp, in that order; a particle
        // row starts with its template.
        pc.Pool = {{&fruit.transform(), &apple, 2, true, false}, {nullptr, &pear, 1, false, false}};
        pc.Particle = {{&sparkle, 1, nullptr}, {&puff, 2, nullptr}};
    }
    // Particles come first although Pool was assigned first: one sparkle and two puffs, then two
    // apples and one pear, each list in row order.
    EXPECT_EQ(made,
              (std::vector<std::string>{"sparkle", "puff", "puff", "apple", "apple", "pear"}));
    // Only the apple row names this parent, so the pear's copy is not counted.
    EXPECT_EQ(fruit.transform().childCount(), 2);
    EXPECT_TRUE(SimplePool::poolInstanceID().at(apple.GetInstanceID())->isCollect());
    EXPECT_EQ(SimplePool::poolInstanceID().at(pear.GetInstanceID())->Count(), 1);
    EXPECT_EQ(ParticlePool::pools().at(puff.GetInstanceID()).Count(), 2);
}

TEST_F(PoolControlerTest, PoolsAreReadyBeforeAnyStart) {
    // Capturing starts before the scene is built, so errors logged while it wakes are counted too.
    test::ScopedLogCapture log;
    Spawner* spawner = nullptr;
    PoolControler* pc = nullptr;
    {
        World::BuildScope scene(world);
        // Made before the controller, so only the order of the steps can make this work.
        spawner = &world.CreateObject("Spawner").AddComponent<Spawner>();
        spawner->unit = &apple;
        spawner->effect = &sparkle;
        pc = &world.CreateObject("Pools").AddComponent<PoolControler>();
        pc->Pool = {{nullptr, &apple, 1, false, false}};
        pc->Particle = {{&sparkle, 1, nullptr}};
    }
    // The pools are set up as the scope closes, whereas Start waits for this first step.
    world.Step(1 / 60.f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines()[0].second);
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_NE(spawner->played, nullptr);
    // One apple and one sparkle were preloaded. A third entry would mean that Spawn or Play had
    // built a new copy.
    EXPECT_EQ(made.size(), 2u) << "the spawn reused the preloaded unit";
    EXPECT_EQ(PoolControler::Instance(), pc);
}

TEST_F(PoolControlerTest, ABrokenRowStopsStartUp) {
    // The scope opens and closes inside the lambda, so the whole set-up falls within the call that
    // EXPECT_THROW watches.
    auto build = [&](PoolAmount row) {
        World::BuildScope scene(world);
        world.CreateObject("Pools").AddComponent<PoolControler>().Pool = {row};
    };
    const PoolAmount broken[] = {
        {nullptr, &apple, 3, false, true},  // clamped without collecting
        {nullptr, &pear, -1, false, false},
        {nullptr, nullptr, 1, false, false},  // no template
    };
    for (const PoolAmount& row : broken) {
        // The amounts 3, -1 and 1 differ, so the trace tells which row failed.
        SCOPED_TRACE(row.amount);
        EXPECT_THROW(build(row), ContentError);
    }
    // Checked after all three rows: a refused one may not leave a unit pool behind.
    EXPECT_TRUE(SimplePool::poolInstanceID().empty());
}

}  // namespace
}  // namespace eq
