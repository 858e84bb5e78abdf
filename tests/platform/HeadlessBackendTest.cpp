// The headless backend: fixed frames, and scripted pointer and back-key events seen by the
// frame that follows them, for that frame only.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/headless/HeadlessBackend.h"

namespace eq {
namespace {

// One frame's reading of Input, copied by value so that the checks can run after later frames have
// changed the input state.
struct Seen {
    bool down, held, up, back;
    Vector3 position;
};

// Records what the pointer looked like to the game in each frame.
class PointerProbe : public Component {
public:
    std::vector<Seen> frames;
    void Update() override {
        frames.push_back({Input::GetMouseButtonDown(), Input::GetMouseButton(),
                          Input::GetMouseButtonUp(), Input::GetBackKeyDown(),
                          Input::mousePosition()});
    }
};

TEST(HeadlessBackendTest, EventsReachTheNextFrameOnly) {
    World world;
    PointerProbe& probe = world.CreateObject("Probe").AddComponent<PointerProbe>();
    HeadlessBackend backend(world);
    backend.Frame();  // Start
    // The first frame is dropped so that index 0 in the recording is the frame right after Press.
    probe.frames.clear();

    backend.Press({100, 200});
    backend.Frame();
    backend.Move({150, 260});
    backend.Frame();
    backend.Frame();
    backend.Release({160, 270});
    backend.Back();
    backend.Frame();
    backend.Frame();

    // One Update for each Frame call since the clear: 0 is the press, 1 the move, 2 an idle frame,
    // 3 the release with the back key, 4 idle again. The idle frames show that held lasts while
    // down, up and back do not.
    ASSERT_EQ(probe.frames.size(), 5u);
    const Seen& pressed = probe.frames[0];
    EXPECT_TRUE(pressed.down && pressed.held && !pressed.up);
    EXPECT_EQ(pressed.position, Vector3(100, 200, 0));
    EXPECT_FALSE(probe.frames[1].down) << "down holds for one frame";
    EXPECT_TRUE(probe.frames[1].held);
    EXPECT_EQ(probe.frames[1].position, Vector3(150, 260, 0));
    EXPECT_TRUE(probe.frames[2].held);
    const Seen& released = probe.frames[3];
    EXPECT_TRUE(released.up && !released.held && released.back);
    EXPECT_EQ(released.position, Vector3(160, 270, 0));
    EXPECT_FALSE(probe.frames[4].up || probe.frames[4].back);
}

TEST(HeadlessBackendTest, FramesHaveAFixedRealDuration) {
    World world;
    HeadlessBackend backend(world, 0.02f);
    // 1.0 s in frames of 0.02 s makes 50 frames. The clock is compared with a tolerance because
    // 0.02f is not exactly 0.02.
    backend.RunSeconds(1.0);
    EXPECT_EQ(backend.frames(), 50u);
    EXPECT_NEAR(world.clock().unscaledTime, 1.0, 1e-5);
    EXPECT_FLOAT_EQ(world.clock().unscaledDeltaTime, 0.02f);
    // A frame time of zero would never advance the clock, so the backend takes 1/60 s instead.
    HeadlessBackend fallback(world, 0);
    EXPECT_FLOAT_EQ(fallback.frameTime(), 1.0f / 60.0f);
}

}  // namespace
}  // namespace eq
