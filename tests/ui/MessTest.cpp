// The floating message: it rises and fades over its two seconds and goes back to its pool in
// the first frame its time has run out.
#include "core/SimplePool.h"
#include "support/GameFixture.h"
#include "ui/UI_Mess.h"

namespace eq {
namespace {

class MessTest : public test::GameFixture {};

TEST_F(MessTest, RisesFiveHundredAndFadesOutThenGoesBackToItsPool) {
    // Spawned away from zero, so the origin check below can't pass just because the spawn point
    // was already there.
    auto* mess =
        static_cast<UI_Mess*>(SimplePool::Spawn(level().uiMess, {40, 60, 0}, QuatIdentity()));
    mess->SetMess("LOCKED!!!");
    EXPECT_EQ(mess->messTxt->text, "LOCKED!!!");
    EXPECT_EQ(mess->transform().localPosition(), Vector3(0, 0, 0)) << "starts at the origin";
    EXPECT_FLOAT_EQ(mess->canvasGroup->alpha, 1);

    const float dt = backend->frameTime();
    // Both start out of range because the first frame still shows height 0 and alpha 1, which must
    // pass the strict comparisons.
    float lastHeight = -1, lastAlpha = 2;
    int frames = 0;
    while (frames < 200) {
        // Sampled before the frame runs: height and alpha follow the time left before that frame's
        // subtraction, so with 2 s left the height is 0.
        const float left = mess->time;
        Frames(1);
        ++frames;
        if (left <= 0) {
            EXPECT_FALSE(mess->active) << "gone in the first frame with no time left";
            EXPECT_FALSE(mess->gameObject().activeSelf());
            break;
        }
        ASSERT_TRUE(mess->active) << "frame " << frames << " with " << left << " s left";
        const float y = mess->transform().localPosition().y;
        EXPECT_NEAR(y, (UI_Mess::TIME_ALIVE - left) * UI_Mess::SPEED, 1e-3);
        EXPECT_NEAR(mess->canvasGroup->alpha, left / UI_Mess::TIME_ALIVE, 1e-5);
        EXPECT_GT(y, lastHeight);
        EXPECT_LT(mess->canvasGroup->alpha, lastAlpha);
        EXPECT_NEAR(mess->time, left - dt, 1e-5) << "counts game time";
        lastHeight = y;
        lastAlpha = mess->canvasGroup->alpha;
    }
    // The extra frame is the one that despawns it; at a 0.02 s step that makes about 101. The
    // tolerance absorbs float rounding in the countdown.
    EXPECT_NEAR(frames, 2 / dt + 1, 1.5) << "two seconds of frames";
    EXPECT_GT(lastHeight, 495);
    EXPECT_LT(lastAlpha, 0.01);
}

}  // namespace
}  // namespace eq
