/*
 * Runs the linked GoogleTest tests with verbose logging switched off.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    eq::Log::SetVerbose(false);
    return RUN_ALL_TESTS();
}
