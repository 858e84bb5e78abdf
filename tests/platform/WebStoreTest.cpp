// The browser's profile store and analytics log over a storage area: keys under the prefix,
// values as decimal text written before SetInt returns, non-numbers set aside, a full or refused
// storage played from memory and told once, and the bounded analytics log.
#include <gtest/gtest.h>

#include "platform/web/WebStore.h"
#include "support/LogCapture.h"

namespace eq {
namespace {

TEST(WebStoreTest, ValuesLiveUnderThePrefixAndSurviveAReopen) {
    auto area = std::make_shared<MemoryStorageArea>();
    area->items["other-site"] = "keep";
    {
        WebStore store(area);
        store.SetInt("Cash", 250);
        store.SetInt("Level", -3);
        EXPECT_EQ(area->items.at("equipoise.Cash"), "250") << "stored before SetInt returned";
        store.DeleteKey("Level");
        store.DeleteKey("Absent");
    }
    WebStore again(area);
    EXPECT_EQ(again.GetInt("Cash", 0), 250);
    EXPECT_FALSE(again.HasKey("Level"));
    EXPECT_EQ(again.GetInt("Level", 7), 7);
    again.DeleteAll();
    EXPECT_FALSE(again.HasKey("Cash"));
    EXPECT_EQ(area->items, (std::map<std::string, std::string>{{"other-site", "keep"}}));
    EXPECT_FALSE(again.memoryOnly());
    EXPECT_FALSE(again.TakeNotice());
}

TEST(WebStoreTest, AValueThatIsNotANumberIsSetAsideAndTheDefaultUsed) {
    auto area = std::make_shared<MemoryStorageArea>();
    for (const char* bad : {"12abc", "", " 5", "1.5", "99999999999"}) {
        SCOPED_TRACE(bad);
        area->items = {{"equipoise.Cash", bad}, {"equipoise.Star", "4"}};
        test::ScopedLogCapture log;
        WebStore store(area);
        EXPECT_EQ(store.GetInt("Cash", 100), 100);
        EXPECT_FALSE(store.HasKey("Cash"));
        EXPECT_EQ(store.GetInt("Star", 0), 4);
        EXPECT_EQ(area->items.count("equipoise.Cash"), 0u);
        EXPECT_EQ(area->items.at("equipoise.corrupt.Cash"), bad);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        // What was set aside is not read back as the profile, nor wiped by a reset.
        WebStore again(area);
        EXPECT_FALSE(again.HasKey("corrupt.Cash"));
        again.DeleteAll();
        EXPECT_EQ(area->items.count("equipoise.corrupt.Cash"), 1u);
    }
}

TEST(WebStoreTest, RefusedOrFullStoragePlaysFromMemoryAndSaysSoOnce) {
    {
        test::ScopedLogCapture log;
        WebStore store(std::make_shared<MemoryStorageArea>(1000, /*usable=*/false));
        EXPECT_TRUE(store.memoryOnly());
        store.SetInt("Cash", 5);
        EXPECT_EQ(store.GetInt("Cash", 0), 5);
        EXPECT_TRUE(store.TakeNotice());
        EXPECT_FALSE(store.TakeNotice()) << "told once";
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    // Room for two items: the third write fails, and from then on the game keeps playing from
    // memory; what was stored stays whole.
    auto area = std::make_shared<MemoryStorageArea>(40);
    test::ScopedLogCapture log;
    WebStore store(area);
    store.SetInt("Cash", 100);
    store.SetInt("Star", 2);
    EXPECT_FALSE(store.memoryOnly());
    EXPECT_FALSE(store.TakeNotice());
    store.SetInt("PlayingLevel", 12345678);
    EXPECT_TRUE(store.memoryOnly());
    store.SetInt("Cash", 150);
    EXPECT_EQ(store.GetInt("Cash", 0), 150);
    EXPECT_EQ(store.GetInt("PlayingLevel", 0), 12345678);
    EXPECT_EQ(area->items, (std::map<std::string, std::string>{{"equipoise.Cash", "100"},
                                                                {"equipoise.Star", "2"}}));
    EXPECT_TRUE(store.TakeNotice());
    EXPECT_FALSE(store.TakeNotice());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(WebAnalyticsTest, TheLogIsBoundedKeptAcrossRunsAndNeverLostSilently) {
    auto area = std::make_shared<MemoryStorageArea>();
    {
        WebAnalytics analytics(area, [] { return std::string("T"); });
        int status = -1;
        analytics.CheckAndFixDependenciesAsync([&](int s) { status = s; });
        EXPECT_EQ(status, 0) << "completes at once";
        analytics.LogEvent("Level_Win", "Level", "1");
        EXPECT_EQ(area->items.at(WebAnalytics::kKey),
                  "{\"time\":\"T\",\"name\":\"Level_Win\",\"parameter\":\"Level\",\"value\":\"1\"}\n");
    }
    {
        WebAnalytics analytics(area, [] { return std::string("T"); });
        for (std::size_t i = 2; i <= WebAnalytics::kMaxLines + 10; ++i)
            analytics.LogEvent("Level_Win", "Level", std::to_string(i));
        ASSERT_EQ(analytics.lines().size(), WebAnalytics::kMaxLines);
        EXPECT_NE(analytics.lines().front().find("\"value\":\"11\""), std::string::npos);
        EXPECT_EQ(analytics.SentEvents().size(), WebAnalytics::kMaxLines + 9) << "this run's";
    }
    WebAnalytics reread(area, {});
    EXPECT_EQ(reread.lines().size(), WebAnalytics::kMaxLines);
    // A full storage keeps the events in memory and says so.
    auto tiny = std::make_shared<MemoryStorageArea>(60);
    test::ScopedLogCapture log;
    WebAnalytics full(tiny, [] { return std::string("T"); });
    full.LogEvent("Show_Ads", "Ads_Type", "Reward");
    full.LogEvent("Show_Ads", "Ads_Type", "Inter");
    EXPECT_EQ(full.lines().size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace eq
