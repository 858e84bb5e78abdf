// The camera's projection (its view kept wide on a tall screen), ray casts against the three
// collider shapes, and the small effect components the puzzle scene relies on.
#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace eq {
namespace {

// Tests engine components in a bare World without any game scene. The constructor gives each test
// its own world with a 720 by 1280 screen and a tagged camera at z -10 that looks along +z; the
// tests add the objects they need. Time passes when a test calls world.Step, so every expected
// pose follows from the seconds stepped so far and the clock's time scale.
class CameraPhysicsTest : public ::testing::Test {
protected:
    CameraPhysicsTest() {
        world.device().screenWidth = 720;
        world.device().screenHeight = 1280;
        GameObject& go = world.CreateObject("Main Camera");
        go.SetTag(Camera::kMainCameraTag);
        camera = &go.AddComponent<Camera>();
        go.transform().SetPosition({0, 0, -10});
    }
    World world;
    Camera* camera = nullptr;
};

TEST_F(CameraPhysicsTest, CentreOfViewIsCentreOfScreenAndDepthIsDistance) {
    const Vector3 s = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 360, 1e-3);
    EXPECT_NEAR(s.y, 640, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4);
    // Up and right in the world are up and right on the screen (y up, x right).
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, 360);
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 0}).y, 640);
    // The top edge of a 60-degree view at distance 10 is tan(30) * 10 above the axis.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 10 * std::tan(glm::radians(30.0f)), 0}).y, 1280,
                1e-2);
}

TEST_F(CameraPhysicsTest, ScreenRayPassesThroughTheProjectedPointWhenTilted) {
    camera->transform().SetPositionAndRotation({1, 9, -13}, QuatFromEuler({18.8f, 0, 0}));
    for (const Vector3 p : {Vector3(0, 0, 0), Vector3(-3, 4, 2.5f), Vector3(2, 6, -1)}) {
        const Vector3 s = camera->WorldToScreenPoint(p);
        const Ray ray = camera->ScreenPointToRay(s);
        // Drops p onto the ray: the dot product is the distance along it to the point nearest p.
        // This holds only for a direction of unit length, so a ray that is not normalised would
        // fail here too.
        const Vector3 along = ray.origin + ray.direction * glm::dot(p - ray.origin, ray.direction);
        EXPECT_LT(glm::length(along - p), 1e-3) << p.x << "," << p.y << "," << p.z;
        // The z of s is the depth, and it is what lets a screen point be turned back into one
        // world point instead of a whole ray.
        EXPECT_LT(glm::length(camera->ScreenToWorldPoint(s) - p), 1e-3);
    }
}

TEST_F(CameraPhysicsTest, BelowItsMinAspectTheViewKeepsItsWidthAndGrowsInHeight) {
    camera->minAspect = 720.0f / 1280.0f;
    // The right edge of a 60-degree view of a 9:16 screen, at distance 10.
    const float edge = 10 * std::tan(glm::radians(30.0f)) * 720 / 1280;
    struct Case {
        int w, h;
        float degreesHigh;
    };
    const Case cases[] = {{720, 1280, 60}, {1440, 2560, 60},      {900, 1200, 60},
                          {1280, 720, 60}, {1080, 2340, 70.264f}, {390, 844, 70.2f}};
    for (const Case& c : cases) {
        world.device().screenWidth = c.w;
        world.device().screenHeight = c.h;
        EXPECT_NEAR(camera->verticalFieldOfView(), c.degreesHigh, 0.01f) << c.w << "x" << c.h;
        const Vector3 s = camera->WorldToScreenPoint({edge, 0, 0});
        if (c.w * 1280 <= c.h * 720) {
            EXPECT_NEAR(s.x, c.w, 1e-2) << c.w << "x" << c.h << ": the 9:16 view's edge";
        }
        // The ray back through that pixel meets the point again (at z 0).
        const Ray ray = camera->ScreenPointToRay(s);
        const float t = -ray.origin.z / ray.direction.z;
        EXPECT_NEAR(ray.origin.x + ray.direction.x * t, edge, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(camera->ScreenToWorldPoint(s).x, edge, 1e-3) << c.w << "x" << c.h;
    }
    camera->minAspect = 0;
    world.device().screenWidth = 1080;
    world.device().screenHeight = 2340;
    EXPECT_EQ(camera->verticalFieldOfView(), 60) << "without one, the height is kept";
}

TEST_F(CameraPhysicsTest, RaycastFindsTheNearestShapeOnTheMaskedLayers) {
    GameObject& box = world.CreateObject("Box");
    box.AddComponent<BoxCollider>().size = {2, 2, 2};
    box.transform().SetPosition({0, 0, 5});
    box.SetLayer(3);
    GameObject& ball = world.CreateObject("Ball");
    ball.AddComponent<SphereCollider>().radius = 1;
    ball.transform().SetPosition({0, 0, 0});
    ball.SetLayer(4);
    GameObject& floor = world.CreateObject("Floor");
    floor.AddComponent<PlaneCollider>().size = {4, 4};
    // The turn of -90 degrees about x stands the plane upright, so that it faces a ray along z.
    floor.transform().SetPositionAndRotation({0, 0, 10}, QuatFromEuler({-90, 0, 0}));
    floor.SetLayer(5);

    const Ray ray{{0, 0, -10}, {0, 0, 1}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ball");
    // The ball's front is at z -1, and the ray starts at z -10, so the distance is 9. The box
    // begins at z 4 and the floor lies at z 10, both further off.
    EXPECT_NEAR(hit.distance, 9, 1e-4);
    EXPECT_NEAR(hit.point.z, -1, 1e-4);

    // The mask has one bit for each layer, so 1 << 3 admits the box on layer 3 and the ray passes
    // through the nearer ball on layer 4.
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, 1 << 3));
    EXPECT_EQ(hit.collider->gameObject().name(), "Box");
    EXPECT_NEAR(hit.point.z, 4, 1e-4);

    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, 1 << 5));
    EXPECT_NEAR(hit.point.z, 10, 1e-4);
    // The box's front at z 4 is 14 from the ray's start, beyond the limit of 9.5.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 9.5f, 1 << 3)) << "beyond the length limit";

    // A scaled, turned box: its faces move with the transform.
    box.transform().SetLocalScale({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, 1 << 3));
    EXPECT_NEAR(hit.point.z, 2, 1e-4);

    // Switched-off colliders, inactive objects and rays from inside are never hit.
    ball.GetComponent<Collider>()->SetEnabled(false);
    box.SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
    ball.GetComponent<Collider>()->SetEnabled(true);
    // The ball is switched on again and the ray starts at its centre, so this miss is due to the
    // start inside it and not to a disabled collider.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 1, 0}}, hit, Physics::Infinity, 1 << 4));
    // A ray that passes beside the plane's rectangle misses it.
    EXPECT_FALSE(Physics::Raycast(Ray{{3, 0, -10}, {0, 0, 1}}, hit, Physics::Infinity, 1 << 5));
}

TEST_F(CameraPhysicsTest, ConfettiBurstsFallsAndEndsWithoutGrowing) {
    GameObject& go = world.CreateObject("Confetti");
    auto& fx = go.AddComponent<ParticleSystem>();
    fx.playOnAwake = false;
    fx.burstCount = 30;
    fx.Play();
    ASSERT_EQ(fx.particles().size(), 30u);
    // Kept for comparison with the second burst: the same capacity at the end means the particle
    // buffer was reused and did not grow.
    const auto capacity = fx.particles().capacity();
    const float startY = fx.particles()[0].position.y;
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    EXPECT_TRUE(fx.isPlaying());
    // Together with the first half second this makes about 3.8 s, by which time the whole burst
    // must have expired.
    for (int i = 0; i < 200; ++i) world.Step(1.0f / 60);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(fx.particles().empty());
    fx.Play();
    world.Step(0.5f);
    EXPECT_NE(fx.particles()[0].position.y, startY);
    EXPECT_EQ(fx.particles().capacity(), capacity);
}

TEST_F(CameraPhysicsTest, AnimatorCountsTriggersAndIdleMotionReturnsToRest) {
    GameObject& go = world.CreateObject("Panel");
    auto& animator = go.AddComponent<Animator>();
    animator.SetTrigger("show");
    animator.SetTrigger("hide");
    animator.SetTrigger("show");
    EXPECT_EQ(animator.currentState(), "show");
    EXPECT_EQ(animator.triggerCount("show"), 2);
    EXPECT_EQ(animator.triggerCount("open"), 0);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.25f);

    auto& idle = world.CreateObject("Model").AddComponent<Animation>();
    idle.period = 1.0f;
    world.Step(0.25f);
    // A quarter of the one-second period is the top of the swing, so the height equals the full
    // bob; the next 0.75 s completes the period and brings it back to 0.
    EXPECT_NEAR(idle.transform().localPosition().y, idle.bob.y, 1e-4);
    world.Step(0.75f);
    EXPECT_NEAR(idle.transform().localPosition().y, 0, 1e-4);
}

TEST_F(CameraPhysicsTest, AnimatorClipsSlideFadeAndPulseFromTheRestPoseOnGameTime) {
    GameObject& go = world.CreateObject("Popup");
    go.transform().SetLocalPosition({10, 20, 0});
    auto& group = go.AddComponent<CanvasGroup>();
    auto& anim = go.AddComponent<Animator>();
    anim.AddClip(Animator::Clip::SlideIn("show", {0, -300}, 0.3f));
    // The clip is found by its name, so the spelling here must match the one passed to SetTrigger
    // below.
    anim.AddClip(Animator::Clip::Pulse("hightlight", 1.1f, 0.8f));

    anim.SetTrigger("show");  // applied at once: no frame shows the rest pose first
    // The rest height of 20 plus the clip's offset of -300 gives -280.
    EXPECT_NEAR(go.transform().localPosition().y, -280, 1e-3);
    EXPECT_NEAR(group.alpha, 0, 1e-6);
    EXPECT_FALSE(anim.finished());
    world.Step(0.15f);
    const float half = go.transform().localPosition().y;
    // Even motion would be at -130 after half of the 0.3 s; the easing has to be past that but
    // still short of the rest height.
    EXPECT_GT(half, -280 + 150) << "eased: more than half the way at half the time";
    EXPECT_LT(half, 20);
    world.Step(0.2f);
    EXPECT_TRUE(anim.finished());
    EXPECT_NEAR(go.transform().localPosition().y, 20, 1e-3);
    EXPECT_NEAR(go.transform().localPosition().x, 10, 1e-3);
    EXPECT_NEAR(group.alpha, 1, 1e-6);

    // A pulse swells and comes back to the rest scale each period, and never finishes.
    anim.SetTrigger("hightlight");
    // Half of the 0.8 s period, where the pulse is at its largest scale of 1.1.
    world.Step(0.4f);
    EXPECT_NEAR(go.transform().localScale().x, 1.1f, 1e-3);
    world.Step(0.4f);
    EXPECT_NEAR(go.transform().localScale().x, 1.0f, 1e-3);
    EXPECT_FALSE(anim.finished());

    // A frozen game clock holds the motion; a state without a clip leaves the pose alone.
    anim.SetTrigger("show");
    world.clock().timeScale = 0;
    // With a time scale of 0 this step adds no game time, so the panel stays at the clip's first
    // pose, -280.
    world.Step(0.5f);
    EXPECT_NEAR(go.transform().localPosition().y, -280, 1e-3);
    world.clock().timeScale = 1;
    world.Step(0.5f);
    anim.SetTrigger("active");
    world.Step(0.5f);
    EXPECT_NEAR(go.transform().localPosition().y, 20, 1e-3);
    EXPECT_TRUE(anim.finished());
}

TEST_F(CameraPhysicsTest, AnimatorEntryStatePlaysOnEveryActivation) {
    GameObject& go = world.CreateObject("Screen");
    auto& group = go.AddComponent<CanvasGroup>();
    auto& anim = go.AddComponent<Animator>();
    anim.entryState = "show";
    anim.AddClip(Animator::Clip::FadeIn("show", 0.2f));
    anim.AddClip(Animator::Clip::FadeOut("hide", 0.2f));
    go.SetActive(false);
    // Switching the object off and on is what plays the entry state; no trigger is set by hand.
    go.SetActive(true);
    EXPECT_EQ(anim.currentState(), "show");
    world.Step(0.3f);
    anim.SetTrigger("hide");
    world.Step(0.3f);
    EXPECT_NEAR(group.alpha, 0, 1e-6);
    // Hidden, closed and opened again: the entrance brings it back.
    go.SetActive(false);
    go.SetActive(true);
    // One for each of the two activations since the entry state was set; the hide in between is
    // counted under its own name.
    EXPECT_EQ(anim.triggerCount("show"), 2);
    world.Step(0.3f);
    EXPECT_NEAR(group.alpha, 1, 1e-6);
}

}  // namespace
}  // namespace eq
