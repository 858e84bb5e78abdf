// Particle rings: made stopped at preload, played in turn, released whole.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/ParticlePool.h"
#include "platform/Engine.h"

namespace eq {
namespace {

// Checks how a particle template's ring of copies is made, used in turn and let go, by calling the
// static ParticlePool against a small World. Preload creates the copies, Play steps to the next
// one and restarts it at the given place, and Release destroys them; a template without a ring
// cannot be played. Rings are filed under the template's instance id in one shared map, so each
// test relies on a new World beginning with none.
class ParticlePoolTest : public ::testing::Test {
protected:
    // The ring's instances in creation order: the children of root.
    std::vector<ParticleSystem*> Ring() const {
        std::vector<ParticleSystem*> out;
        for (Transform* c : root.transform().children())
            out.push_back(c->gameObject().GetComponent<ParticleSystem>());
        return out;
    }

    World world;
    // The object belongs to world, so world must stay declared first.
    GameObject& root = world.CreateObject("Effects");
    Prefab sparkle{"Sparkle", [](GameObject& r) { r.AddComponent<ParticleSystem>(); }};
};

TEST_F(ParticlePoolTest, PreloadMakesStoppedInstancesUnderTheParent) {
    ParticlePool::Preload(&sparkle, 3, &root.transform());
    ASSERT_EQ(ParticlePool::pools().at(sparkle.GetInstanceID()).Count(), 3);
    const std::vector<ParticleSystem*> ring = Ring();
    ASSERT_EQ(ring.size(), 3u);
    for (ParticleSystem* p : ring) EXPECT_FALSE(p->isPlaying()) << "it plays on awake otherwise";
    world.Step(1 / 60.f);
    for (ParticleSystem* p : ring) EXPECT_FALSE(p->isPlaying());

    // Asking for five after three leaves three copies, neither five nor eight.
    ParticlePool::Preload(&sparkle, 5, &root.transform());  // the first set-up wins
    EXPECT_EQ(Ring().size(), 3u);

    // Preloaded while a scene is being built, the copies are awoken only when the scene is.
    Prefab puff{"Puff", [](GameObject& r) { r.AddComponent<ParticleSystem>(); }};
    GameObject* puffs;
    {
        // Waking is held back until this scope closes, so the check stands after the block. Inside
        // it, a copy not yet awoken would look stopped anyway.
        World::BuildScope scene(world);
        puffs = &world.CreateObject("Puffs");
        ParticlePool::Preload(&puff, 2, &puffs->transform());
    }
    for (Transform* c : puffs->transform().children())
        EXPECT_FALSE(c->gameObject().GetComponent<ParticleSystem>()->isPlaying());
}

TEST_F(ParticlePoolTest, PlaysTakeTheRingInTurnStartingAfterTheFirst) {
    ParticlePool::Preload(&sparkle, 3, &root.transform());
    const std::vector<ParticleSystem*> ring = Ring();
    std::vector<ParticleSystem*> played;
    // Play steps on before it takes a copy, so four plays on a ring of three use indices 1, 2, 0
    // and 1.
    for (int i = 0; i < 4; ++i)
        played.push_back(ParticlePool::Play(&sparkle, {float(i), 0, 0}, QuatIdentity()));
    EXPECT_EQ(played, (std::vector<ParticleSystem*>{ring[1], ring[2], ring[0], ring[1]}));
    // ring[1] was played twice and ring[0] once. Comparing the difference cancels whatever
    // preloading may have added to both counts.
    EXPECT_EQ(ring[1]->playCount() - ring[0]->playCount(), 1);
    EXPECT_TRUE(ring[1]->isPlaying());
    EXPECT_EQ(ring[1]->time(), 0.0f) << "played again from the start";
    // The fourth play, with i = 3, takes ring[1] again and moves it from x = 0 to x = 3.
    EXPECT_EQ(ring[1]->transform().position(), Vector3(3, 0, 0));

    Prefab puff{"Puff", [](GameObject& r) { r.AddComponent<ParticleSystem>(); }};
    // The default count gives a ring of one, where stepping on comes back to the same copy.
    ParticlePool::Preload(&puff);
    ParticleSystem* only = ParticlePool::Play(&puff, Vector3(0), QuatIdentity());
    EXPECT_EQ(ParticlePool::Play(&puff, Vector3(0), QuatIdentity()), only);
}

TEST_F(ParticlePoolTest, BadSetUpsAndUnknownTemplates) {
    EXPECT_THROW(ParticlePool::Preload(&sparkle, 0), std::invalid_argument);
    // The refused preload must leave no ring behind, so playing still fails.
    EXPECT_THROW(ParticlePool::Play(&sparkle, Vector3(0), QuatIdentity()), std::logic_error);
    // A null template is passed over at preload, yet playing it is an error.
    ParticlePool::Preload(nullptr, 2);
    EXPECT_THROW(ParticlePool::Play(nullptr, Vector3(0), QuatIdentity()), std::logic_error);

    Prefab bare{"Smoke", nullptr};
    // This template has no builder, so its copies lack a ParticleSystem. The refusal must leave
    // neither a ring nor a stray object, which the next two checks confirm.
    EXPECT_THROW(ParticlePool::Preload(&bare, 2), std::invalid_argument);
    EXPECT_TRUE(ParticlePool::pools().empty());
    EXPECT_EQ(world.objectCount(), 1u) << "only the parent";
}

TEST_F(ParticlePoolTest, ReleaseDestroysTheRingAndForgetsIt) {
    ParticlePool::Preload(&sparkle, 2, &root.transform());
    // A Ref can be asked whether its object still lives, which a plain pointer cannot once the
    // object is destroyed, so these are taken before Release.
    std::vector<Ref<ParticleSystem>> ring;
    for (ParticleSystem* p : Ring()) ring.emplace_back(p);
    ParticlePool::Release(&sparkle);
    for (const auto& p : ring) EXPECT_FALSE(p.alive()) << "destroyed at once";
    EXPECT_TRUE(ParticlePool::pools().empty());
    EXPECT_THROW(ParticlePool::Play(&sparkle, Vector3(0), QuatIdentity()), std::logic_error);
    ParticlePool::Release(&sparkle);  // nothing left to release

    // Releasing does not spoil the template: a new ring can be set up and played.
    ParticlePool::Preload(&sparkle, 1, &root.transform());
    EXPECT_NE(ParticlePool::Play(&sparkle, Vector3(0), QuatIdentity()), nullptr);
}

TEST(ParticlePoolWorldTest, ANewWorldStartsWithNoRings) {
    Prefab sparkle{"Sparkle", [](GameObject& r) { r.AddComponent<ParticleSystem>(); }};
    {
        World world;
        // The ring is left unreleased on purpose. If it outlived this world, the shared map would
        // still hold it when the next world begins.
        ParticlePool::Preload(&sparkle, 2);
    }
    World world;
    EXPECT_TRUE(ParticlePool::pools().empty());
}

}  // namespace
}  // namespace eq
