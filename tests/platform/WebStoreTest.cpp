// The browser's profile store and analytics log over a storage area: keys under the prefix,
// values as decimal text committed at the frame's end as one batch (whole or not at all),
// non-numbers set aside, a read that may finish late (and holds a scene load until it does),
// a full storage that still shows the profile, another tab taking over, refused storage played
// from memory and told once, and the bounded analytics log.
#include <gtest/gtest.h>

#include "platform/World.h"
#include "platform/web/WebStore.h"
#include "support/LogCapture.h"

namespace eq {
namespace {

using Items = std::map<std::string, std::string>;

TEST(WebStoreTest, AFramesChangesAreStoredAtItsEndAndSurviveAReopen) {
    auto area = std::make_shared<MemoryStorageArea>();
    area->items["other-site"] = "keep";
    {
        WebStore store(area);
        store.SetInt("Cash", 250);
        store.SetInt("Level", -3);
        EXPECT_EQ(store.GetInt("Cash", 0), 250) << "read back at once";
        EXPECT_EQ(area->items.count("equipoise.Cash"), 0u) << "stored at the frame's end";
        store.EndFrame();
        EXPECT_EQ(area->items.at("equipoise.Cash"), "250");
        store.DeleteKey("Level");
        store.DeleteKey("Absent");
        store.EndFrame();
    }
    WebStore again(area);
    EXPECT_EQ(again.GetInt("Cash", 0), 250);
    EXPECT_FALSE(again.HasKey("Level"));
    EXPECT_EQ(again.GetInt("Level", 7), 7);
    // Erased and written again in one frame: the new value is what stays.
    again.DeleteAll();
    again.SetInt("Star", 1);
    EXPECT_FALSE(again.HasKey("Cash"));
    again.EndFrame();
    EXPECT_EQ(area->items, (Items{{"other-site", "keep"}, {"equipoise.Star", "1"}}));
    EXPECT_FALSE(again.memoryOnly());
    EXPECT_EQ(again.TakeNotice(), WebStore::Saving::Yes);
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
        again.EndFrame();
        EXPECT_EQ(area->items.count("equipoise.corrupt.Cash"), 1u);
    }
}

TEST(WebStoreTest, APurchaseThatDoesNotFitIsStoredNotAtAll) {
    // Room for the spend (the same length) and a probe, but not for the step it paid for.
    const Items before{{"equipoise.Cash", "2500"}, {"equipoise.AdsScale_3", "1"}};
    auto area = std::make_shared<MemoryStorageArea>(55);
    area->items = before;
    test::ScopedLogCapture log;
    WebStore store(area);
    ASSERT_FALSE(store.memoryOnly());
    store.SetInt("Cash", 2000);
    store.SetInt("ItemScale_3", 1);
    store.EndFrame();
    EXPECT_EQ(area->items, before) << "the spend without the step would be a torn purchase";
    EXPECT_EQ(store.saving(), WebStore::Saving::Full);
    EXPECT_EQ(store.GetInt("ItemScale_3", 0), 1) << "the game plays on from memory";
    store.SetInt("Cash", 100);
    store.EndFrame();
    EXPECT_EQ(area->items, before) << "nothing later is stored over the refused frame";
    EXPECT_EQ(store.TakeNotice(), WebStore::Saving::Full);
    EXPECT_EQ(store.TakeNotice(), WebStore::Saving::Yes) << "told once";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(WebStoreTest, AStorageThatRefusesWritesStillShowsTheProfileAndRefusedStoragePlaysFromMemory) {
    {
        // Full to the last character: the probe write fails, the read does not.
        auto area = std::make_shared<MemoryStorageArea>(38);
        area->items = {{"equipoise.MaxLevel", "12"}, {"equipoise.Cash", "3000"}};
        WebStore store(area);
        EXPECT_EQ(store.GetInt("MaxLevel", 0), 12);
        EXPECT_EQ(store.GetInt("Cash", 0), 3000);
        EXPECT_EQ(store.saving(), WebStore::Saving::Full);
        EXPECT_EQ(store.TakeNotice(), WebStore::Saving::Full);
    }
    test::ScopedLogCapture log;
    WebStore store(std::make_shared<MemoryStorageArea>(1000, /*usable=*/false));
    EXPECT_EQ(store.saving(), WebStore::Saving::Refused);
    store.SetInt("Cash", 5);
    store.EndFrame();
    EXPECT_EQ(store.GetInt("Cash", 0), 5);
    EXPECT_EQ(store.TakeNotice(), WebStore::Saving::Refused);
    EXPECT_EQ(store.TakeNotice(), WebStore::Saving::Yes);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(WebStoreTest, AReadThatFinishesLateHoldsTheSceneLoadAndYieldsToNewerWrites) {
    auto area = std::make_shared<MemoryStorageArea>();
    area->items = {{"equipoise.MaxLevel", "5"}, {"equipoise.Cash", "632"}};
    area->ready = false;
    auto owned = std::make_unique<WebStore>(area);
    WebStore& store = *owned;
    PlatformServices services;
    services.store = std::move(owned);
    World world(std::move(services));
    world.RegisterScene({0, "Loading", {}, {}});
    world.RegisterScene({1, "Game", {}, {}});
    world.LoadScene(0);
    world.Step(0.1f);
    auto op = world.LoadSceneAsync(1);
    store.SetInt("Cash", 700);  // written before the read is in
    for (int i = 0; i < 3; ++i) world.Step(0.1f);
    EXPECT_FALSE(op->isDone()) << "the game scene would start on an empty profile";
    EXPECT_EQ(world.activeScene().buildIndex, 0);
    EXPECT_EQ(area->items.at("equipoise.Cash"), "632") << "nothing written before the read";
    area->ready = true;
    world.Step(0.1f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world.activeScene().name, "Game");
    EXPECT_EQ(store.GetInt("MaxLevel", 0), 5);
    EXPECT_EQ(store.GetInt("Cash", 0), 700);
    EXPECT_EQ(area->items.at("equipoise.Cash"), "700");
}

TEST(WebStoreTest, AnotherTabTakingTheProfileOverStopsThisOneWritingAndIsToldOverAFullStorage) {
    auto area = std::make_shared<MemoryStorageArea>();
    WebStore store(area);
    store.SetInt("MaxLevel", 5);
    store.EndFrame();
    area->lateFailure = StorageArea::Failure::Full;
    store.SetInt("MaxLevel", 6);
    store.EndFrame();
    EXPECT_EQ(store.TakeNotice(), WebStore::Saving::Full);
    area->lateFailure = StorageArea::Failure::Elsewhere;
    store.EndFrame();
    EXPECT_EQ(store.TakeNotice(), WebStore::Saving::Elsewhere) << "the tab that saves now";
    area->lateFailure = StorageArea::Failure::None;
    store.SetInt("MaxLevel", 7);
    store.EndFrame();
    EXPECT_EQ(area->items, (Items{{"equipoise.MaxLevel", "5"}}));
    EXPECT_EQ(store.GetInt("MaxLevel", 0), 7);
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
