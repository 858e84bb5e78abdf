// The game's analytics log: the check runs on a worker and makes the folder, each event is one
// JSON line appended to analytics.jsonl, a later run adds to it, and a log that cannot be
// written means a failed check and no events.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/FileAnalytics.h"
#include "platform/World.h"
#include "services/AnalyticsManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace eq {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A World whose analytics go to file, with its manager checked and ready (or not).
struct LoggedRun {
    explicit LoggedRun(const std::filesystem::path& file) {
        PlatformServices s;
        auto service = std::make_unique<FileAnalytics>(file, [] { return std::string("T"); });
        analytics = service.get();
        s.analytics = std::move(service);
        world = std::make_unique<World>(std::move(s));
        manager = &world->CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
        world->Step(1 / 60.f);      // the check starts on the first frame
        analytics->WaitForCheck();  // and completes on its worker
    }
    std::unique_ptr<World> world;
    FileAnalytics* analytics = nullptr;
    AnalyticsManager* manager = nullptr;
};

TEST(FileAnalyticsTest, EventsAreJsonLinesAppendedRunAfterRun) {
    test::ScopedTempDir dir;
    const auto file = dir.path() / "not-yet" / FileAnalytics::kFileName;
    {
        LoggedRun run(file);
        ASSERT_TRUE(run.manager->initializeAnalytics) << "the check made the folder";
        run.manager->PushNewEvent("Level_Win", "Level", "1");
        run.manager->PushNewEvent("Show_Ads", "Ads_Type", "say \"hi\"\\\n");
        ASSERT_EQ(run.analytics->SentEvents().size(), 2u);
        EXPECT_EQ(run.analytics->SentEvents()[1].value, "say \"hi\"\\\n");
    }
    {
        LoggedRun again(file);
        again.manager->PushNewEvent("Level_Win", "Level", "2");
    }
    EXPECT_EQ(ReadAll(file),
              "{\"time\":\"T\",\"name\":\"Level_Win\",\"parameter\":\"Level\",\"value\":\"1\"}\n"
              "{\"time\":\"T\",\"name\":\"Show_Ads\",\"parameter\":\"Ads_Type\","
              "\"value\":\"say \\\"hi\\\"\\\\\\n\"}\n"
              "{\"time\":\"T\",\"name\":\"Level_Win\",\"parameter\":\"Level\",\"value\":\"2\"}\n");
}

TEST(FileAnalyticsTest, ALogThatCannotBeWrittenFailsTheCheckAndDropsEverything) {
    test::ScopedTempDir dir;
    const auto blocker = dir.path() / "a-file";
    std::ofstream(blocker) << "x";
    test::ScopedLogCapture log;
    LoggedRun run(blocker / FileAnalytics::kFileName);
    EXPECT_FALSE(run.manager->initializeAnalytics);
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    run.manager->PushNewEvent("Level_Win", "Level", "1");
    run.world->Step(1 / 60.f);
    EXPECT_TRUE(run.analytics->SentEvents().empty());
    EXPECT_EQ(ReadAll(blocker), "x");
}

TEST(FileAnalyticsTest, TheTimeIsUtcWithMilliseconds) {
    const std::string t = FileAnalytics::UtcNow();
    ASSERT_EQ(t.size(), 24u) << t;
    EXPECT_EQ(t[4], '-');
    EXPECT_EQ(t[10], 'T');
    EXPECT_EQ(t[19], '.');
    EXPECT_EQ(t.back(), 'Z');
}

}  // namespace
}  // namespace eq
