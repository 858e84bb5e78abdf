// Singletons found or made on first use, and the lookups Cache keeps.
#include <gtest/gtest.h>

#include "core/Cache.h"
#include "core/Singleton.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"

namespace eq {
namespace {

// Passes itself to the base as the template argument, so Instance() can return a Manager. The
// object made on demand is expected to be called TypeName followed by " (Singleton)".
class Manager : public Singleton<Manager> {
public:
    static constexpr const char* TypeName = "Manager";
};

struct Item : Component {};

// The second call has to return the first result; searching and making again would raise the
// object count to 2.
TEST(SingletonTest, MadeOnceWhenTheSceneHasNone) {
    World world;
    Manager* a = Manager::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().name(), "Manager (Singleton)");
    EXPECT_EQ(Manager::Instance(), a);
    EXPECT_EQ(world.objectCount(), 1u);
}

// Covers the life of the remembered instance. Destroy takes effect when the frame ends, so the
// first manager is still returned before the step, and the lookup is repeated afterwards.
TEST(SingletonTest, FoundInTheSceneAndSearchedAgainWhenDestroyed) {
    World world;
    Manager& first = world.CreateObject("M1").AddComponent<Manager>();
    Manager& second = world.CreateObject("M2").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);
    world.Destroy(first.gameObject());
    EXPECT_EQ(Manager::Instance(), &first) << "still alive until the frame ends";
    world.Step(0.1f);
    EXPECT_EQ(Manager::Instance(), &second);
    // M2 alone is left. A new manager made without searching the scene again would bring the count
    // to 2.
    EXPECT_EQ(world.objectCount(), 1u) << "nothing new was made";
}

// Compares names because the inactive manager still exists: a result called anything but "M" shows
// that another one was made.
TEST(SingletonTest, InactiveInstancesAreNotFound) {
    World world;
    GameObject& go = world.CreateObject("M");
    go.AddComponent<Manager>();
    go.SetActive(false);
    EXPECT_NE(Manager::Instance()->gameObject().name(), "M");
}

// CachedCount tells a stored result from a fresh lookup, as the returned pointer would be the same
// in both cases. A hit raises it once, however often the collider is asked for.
TEST(CacheTest, ComponentBehindAColliderIsLookedUpOnce) {
    World world;
    GameObject& apple = world.CreateObject("Apple");
    Collider& withItem = apple.AddComponent<BoxCollider>();
    Item& item = apple.AddComponent<Item>();
    Collider& bare = world.CreateObject("Wall").AddComponent<BoxCollider>();

    EXPECT_EQ(Cache::GetItem<Item>(&bare), nullptr);
    EXPECT_EQ(Cache::GetItem<Item>(&bare), nullptr);
    EXPECT_EQ(Cache::CachedCount<Item>(), 0u) << "a miss stores nothing";
    EXPECT_EQ(Cache::GetItem<Item>(&withItem), &item);
    EXPECT_EQ(Cache::CachedCount<Item>(), 1u);
    EXPECT_EQ(Cache::GetItem<Item>(&withItem), &item);
    EXPECT_EQ(Cache::CachedCount<Item>(), 1u);
    EXPECT_EQ(Cache::GetItem<Item>(nullptr), nullptr);

    // A component added later is found, because misses were not stored.
    Item& late = bare.gameObject().AddComponent<Item>();
    EXPECT_EQ(Cache::GetItem<Item>(&bare), &late);
}

// Neither an earlier null nor a destroyed camera may stick: the first lookup finds none, yet Cam1
// is found once it exists, and Cam2 after Cam1 is gone.
TEST(CacheTest, MainCameraIsFetchedAgainWhenGone) {
    World world;
    EXPECT_EQ(Cache::CameraMain(), nullptr);
    GameObject& c1 = world.CreateObject("Cam1");
    c1.SetTag(Camera::kMainCameraTag);
    Camera& cam1 = c1.AddComponent<Camera>();
    world.CreateObject("Other").AddComponent<Camera>();  // untagged: not the main camera
    EXPECT_EQ(Cache::CameraMain(), &cam1);
    world.DestroyImmediate(c1);
    GameObject& c2 = world.CreateObject("Cam2");
    c2.SetTag(Camera::kMainCameraTag);
    Camera& cam2 = c2.AddComponent<Camera>();
    EXPECT_EQ(Cache::CameraMain(), &cam2);
}

}  // namespace
}  // namespace eq
