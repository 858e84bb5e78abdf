// Contracts: a broken one stops the program with its message and place in every build (these
// suites run in the release build too, where assert is gone), and a kept one does nothing.
#include <gtest/gtest.h>

#include "platform/Contract.h"
#include "platform/Engine.h"
#include "support/LogCapture.h"

namespace eq {
namespace {

class ContractDeathTest : public ::testing::Test {
protected:
    // A World may run a worker thread; re-running the test binary keeps the death safe.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ContractDeathTest, ABrokenContractStopsWithItsMessageAndPlaceEvenWhileTheLogIsCaptured) {
    int evaluated = 0;
    EQ_EXPECT(++evaluated == 1, "a kept contract goes on");
    EXPECT_EQ(evaluated, 1) << "the condition runs once";

    EXPECT_DEATH_IF_SUPPORTED(EQ_EXPECT(evaluated == 2, "the sum adds up"),
                              "broken contract: the sum adds up \\(.*ContractTest\\.cpp:[0-9]+\\)");
    // The explorer keeps error lines to itself; the last line must still reach the terminal.
    test::ScopedLogCapture capture;
    EXPECT_DEATH_IF_SUPPORTED(EQ_EXPECT(false, "seen past the capture"), "seen past the capture");
}

TEST_F(ContractDeathTest, AHandleToADestroyedObjectStopsTheProgramWhenUsed) {
    World world;
    GameObject& go = world.CreateObject("Gone");
    Ref<GameObject> ref(go);
    EXPECT_EQ(ref->name(), "Gone");
    world.Destroy(go);
    world.Step(0.1f);
    EXPECT_DEATH_IF_SUPPORTED(static_cast<void>(ref->name()),
                              "Ref used after its object was destroyed");
    Ref<GameObject> empty;
    EXPECT_DEATH_IF_SUPPORTED(static_cast<void>(empty->name()), "Ref used after");
}

TEST_F(ContractDeathTest, NoWorldRunningIsABrokenContract) {
    ASSERT_EQ(World::CurrentOrNull(), nullptr);
    EXPECT_DEATH_IF_SUPPORTED(World::Current(), "no World is running");
}

}  // namespace
}  // namespace eq
