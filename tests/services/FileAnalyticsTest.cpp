// The game's analytics log: the check runs on a worker and makes the folder, its result lands at
// the end of the second frame, each event is one
// JSON line appended to analytics.jsonl, a later run adds to it, and a log that cannot be
// written means a failed check and no events.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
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
        world->Step(1 / 60.f);  // the check starts on the first frame, on its worker,
        world->Step(1 / 60.f);  // and takes effect at the end of the second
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

// The check runs on a worker, yet the same frames keep the same events run after run: its result
// lands at the end of the second frame, whenever the worker finished.
TEST(FileAnalyticsTest, TheSameFramesKeepTheSameEventsEveryRun) {
    test::ScopedTempDir dir;
    std::vector<std::string> first;
    for (int run = 0; run < 20; ++run) {
        PlatformServices s;
        auto service = std::make_unique<FileAnalytics>(dir.path() / FileAnalytics::kFileName,
                                                       [] { return std::string("T"); });
        FileAnalytics* analytics = service.get();
        s.analytics = std::move(service);
        World world(std::move(s));
        auto& manager = world.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
        for (int frame = 1; frame <= 5; ++frame) {
            world.Step(1 / 60.f);
            if (frame == 1)  // give a fast worker every chance to finish mid-frame
                std::this_thread::sleep_for(std::chrono::milliseconds(run % 3));
            manager.PushNewEvent("Level_Win", "Level", std::to_string(frame));
        }
        std::vector<std::string> kept;
        for (const AnalyticsEvent& e : analytics->SentEvents()) kept.push_back(e.value);
        if (run == 0) {
            first = kept;
            EXPECT_EQ(first, (std::vector<std::string>{"2", "3", "4", "5"}));
        } else {
            ASSERT_EQ(kept, first) << "run " << run;
        }
    }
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
