// Timed routines: waits in frames and game seconds, nesting, ownership and stopping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Cache.h"
#include "platform/Engine.h"
#include "support/LogCapture.h"

namespace eq {
namespace {

// Drives routines through a component whose coroutine bodies append to a log at each stage, so a
// test can tell how far each one got. StartCoroutine runs a body up to its first wait, and world
// steps of 1/60 second then resume it. The tests compare the log with the number of steps taken,
// and runningRoutines() with what should still be alive. The log belongs to the Runner whose
// method was called, even when another component runs the routine.
class Runner : public Component {
public:
    std::vector<std::string> log;

    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("frame " + std::to_string(i));
            co_await NextFrame();
        }
        log.push_back("frames done");
    }
    Routine Seconds(float s) {
        log.push_back("wait");
        co_await WaitForSeconds(s);
        log.push_back("waited at frame " + std::to_string(Time::frameCount()));
    }
    Routine Outer() {
        log.push_back("outer start");
        co_await Inner();
        log.push_back("outer end at frame " + std::to_string(Time::frameCount()));
    }
    Routine Inner() {
        log.push_back("inner start");
        co_await NextFrame();
        // At 1/60 second per step this wait takes three frames, after the one frame spent on the
        // wait above.
        co_await Cache::GetWFSCache(0.05f);
        log.push_back("inner end");
    }
    Routine Throws() {
        co_await NextFrame();
        // Thrown after a wait, so the exception arises while the world is stepping and not inside
        // StartCoroutine.
        throw std::runtime_error("bad routine");
    }
    Routine StopsItself() {
        co_await NextFrame();
        StopAllCoroutines();
        log.push_back("after stop");  // still runs until the next wait
        co_await NextFrame();
        log.push_back("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    World world;
    GameObject& go = world.CreateObject("R");
    Runner& r = go.AddComponent<Runner>();
    void Frames(int n) {
        // Every frame count in these tests rests on this step length: half a second is 30 frames
        // and a tenth is 6.
        for (int i = 0; i < n; ++i) world.Step(1 / 60.f);
    }
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOneStepPerFrame) {
    r.StartCoroutine(r.Frames(2));
    EXPECT_EQ(r.log, (std::vector<std::string>{"frame 0"}));
    Frames(1);
    EXPECT_EQ(r.log.back(), "frame 1");
    Frames(1);
    EXPECT_EQ(r.log.back(), "frames done");
    EXPECT_EQ(r.runningRoutines(), 0);
}

TEST_F(RoutineTest, SecondsCountGameTimeAndStandStillAtScaleZero) {
    r.StartCoroutine(r.Seconds(0.5f));
    // 0.5 s is 30 steps, so after 29 only the "wait" line may be there.
    Frames(29);
    EXPECT_EQ(r.log.size(), 1u);
    Frames(1);
    EXPECT_EQ(r.log.back(), "waited at frame 30");

    r.log.clear();
    r.StartCoroutine(r.Seconds(0.1f));
    // The scale is set through a static call, not on the world, and has to return to 1 before the
    // remaining 6 frames can finish the 0.1 s wait.
    Time::SetTimeScale(0);
    Frames(100);
    EXPECT_EQ(r.log.size(), 1u) << "a frozen clock freezes the wait";
    Time::SetTimeScale(1);
    Frames(6);
    EXPECT_EQ(r.log.size(), 2u);
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    r.StartCoroutine(r.Outer());
    EXPECT_EQ(r.log, (std::vector<std::string>{"outer start", "inner start"}));
    Frames(1);
    EXPECT_EQ(r.log.size(), 2u);
    // Frame 1 ends the NextFrame wait and starts the 0.05 s one, which takes frames 2 to 4. Inner
    // and Outer then both finish in frame 4.
    Frames(3);
    ASSERT_EQ(r.log.size(), 4u);
    EXPECT_EQ(r.log[2], "inner end");
    EXPECT_EQ(r.log[3], "outer end at frame 4")
        << "the caller resumes in the frame the callee ends";
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutines) {
    r.StartCoroutine(r.Frames(10));
    r.StartCoroutine(r.Outer());
    // Outer and the Inner it awaits count as one running routine, next to Frames.
    EXPECT_EQ(r.runningRoutines(), 2);
    go.SetActive(false);
    EXPECT_EQ(r.runningRoutines(), 0);
    go.SetActive(true);
    Frames(20);
    EXPECT_EQ(r.log.back(), "inner start") << "nothing resumes after the stop";

    test::ScopedLogCapture log;
    go.SetActive(false);
    EXPECT_FALSE(r.StartCoroutine(r.Frames(1))) << "an inactive object starts nothing";
    EXPECT_TRUE(log.Contains("inactive"));
    go.SetActive(true);

    // This routine is still waiting when its object is destroyed; the next step must not resume
    // it, and the object count drops to zero.
    r.StartCoroutine(r.Frames(10));
    world.Destroy(go);
    Frames(1);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatOne) {
    Coroutine a = r.StartCoroutine(r.Frames(5));
    r.StartCoroutine(r.Seconds(1));
    r.StopCoroutine(a);
    EXPECT_EQ(r.runningRoutines(), 1);
    r.StopCoroutine(a);  // a second stop of the same handle is harmless
    EXPECT_EQ(r.runningRoutines(), 1);
    Coroutine b = r.StartCoroutine(r.Frames(1));  // may reuse a's task
    r.StopCoroutine(a);
    EXPECT_EQ(r.runningRoutines(), 2) << "a stale handle does not stop the task's next routine";
    (void)b;
}

TEST_F(RoutineTest, RoutineStartedOnAnotherComponentOutlivesItsMaker) {
    GameObject& screen = world.CreateObject("Screen");
    Runner& maker = screen.AddComponent<Runner>();
    // The routine belongs to the maker's code but runs on r.
    r.StartCoroutine(maker.Seconds(0.1f));
    // Deactivating the maker ends the routines that run on the maker. This one was started on r,
    // so it goes on and writes to the maker's log after 6 of the 7 frames.
    screen.SetActive(false);
    Frames(7);
    EXPECT_EQ(maker.log.size(), 2u);
}

TEST_F(RoutineTest, ARoutineMayStopItsOwnRoutines) {
    r.StartCoroutine(r.StopsItself());
    // Frame 1 resumes the body, which stops everything and logs once more; frames 2 and 3 show
    // that its second wait is never resumed.
    Frames(3);
    EXPECT_EQ(r.log, (std::vector<std::string>{"after stop"}));
    EXPECT_EQ(r.runningRoutines(), 0);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    test::ScopedLogCapture log;
    r.StartCoroutine(r.Throws());
    Frames(2);
    EXPECT_TRUE(log.Contains("bad routine"));
    EXPECT_EQ(r.runningRoutines(), 0);
}

TEST_F(RoutineTest, InvokeCallsTheNamedMethodAfterTheDelay) {
    struct Looper : Component {
        int loops = 0;
        Looper() {
            // Invoke looks methods up by string, so the name has to be registered before it can be
            // called.
            DefineMethod("Loop", [this] { ++loops; });
        }
    };
    Looper& l = go.AddComponent<Looper>();
    l.Invoke("Loop", 1.0f);
    EXPECT_TRUE(l.IsInvoking("Loop"));
    Frames(59);
    EXPECT_EQ(l.loops, 0);
    Frames(1);
    EXPECT_EQ(l.loops, 1);
    EXPECT_FALSE(l.IsInvoking("Loop"));

    l.Invoke("Loop", 0.5f);
    // Cancelled before any step, so 60 frames, twice the delay, leave the count at 1.
    l.CancelInvoke("Loop");
    Frames(60);
    EXPECT_EQ(l.loops, 1);

    test::ScopedLogCapture log;
    l.Invoke("Nope", 0);
    Frames(1);
    EXPECT_TRUE(log.Contains("Nope"));
}

TEST(RoutineCacheTest, OneWaitInstructionPerDuration) {
    World world;
    // The addresses are compared, not the durations: equal durations must share one object.
    const WaitForSeconds& a = Cache::GetWFSCache(0.5f);
    EXPECT_EQ(&a, &Cache::GetWFSCache(0.5f));
    EXPECT_NE(&a, &Cache::GetWFSCache(0.7f));
    EXPECT_FLOAT_EQ(Cache::GetWFSCache(0.7f).seconds(), 0.7f);
}

}  // namespace
}  // namespace eq
