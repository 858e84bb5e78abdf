// The log's lines joined from parts: written whole, in order, whatever their length.
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "support/LogCapture.h"

namespace eq {
namespace {

TEST(LogTest, PartsAreJoinedIntoOneWholeLine) {
    const std::string longPart(700, 'x');  // past the room a line is joined in without the heap
    struct Case {
        std::initializer_list<std::string_view> parts;
        std::string line;
    };
    const Case cases[] = {
        {{"INTER:RewardedVideoAvailabilityChangedEvent:", "True"},
         "INTER:RewardedVideoAvailabilityChangedEvent:True"},
        {{}, ""},
        {{"a", "", "b"}, "ab"},
        {{"start:", longPart, ":end"}, "start:" + longPart + ":end"},
        {{std::string_view(longPart).substr(0, 256), std::string_view(longPart).substr(0, 256)},
         longPart.substr(0, 512)},
    };
    for (const Case& c : cases) {
        test::ScopedLogCapture log;
        Log::Warning(c.parts);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].first, LogLevel::Warning);
        EXPECT_EQ(log.lines()[0].second, c.line);
    }
}

}  // namespace
}  // namespace eq
