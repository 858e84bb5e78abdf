// GameFixture — the real game scene on the headless backend, for tests that play the puzzle:
// a World over an in-memory profile with a fixed seed, the game scene loaded directly (no
// loading countdown), and helpers to step time, press and drag as a finger would, and reach the
// scene's managers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ProfileBuilder.h"
#include "gameplay/Backdrop.h"
#include "gameplay/Balance.h"
#include "gameplay/CameraMain.h"
#include "gameplay/Controller.h"
#include "gameplay/Item.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Plate.h"
#include "gameplay/Pool.h"
#include "gameplay/SlotManager.h"
#include "platform/Engine.h"
#include "platform/MemoryStore.h"
#include "platform/OfflineAds.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameScenes.h"
#include "scenes/ProfileAsset.h"
#include "services/AdsManager.h"
#include "services/GameManager.h"
#include "services/SoundManager.h"
#include "ui/CashFly.h"
#include "ui/UI_Game.h"
#include "ui/UI_Mess.h"
#include "ui/UI_Static.h"
#include "ui/UiProbe.h"
#include "ui/screens/UI_MainMenu.h"

namespace eq::test {

// The day every fixture test plays on, unless its Services says otherwise.
inline constexpr LocalDate kFixtureDay{2026, 12, 23};

class GameFixture : public ::testing::Test {
protected:
    // Profile keys to store before the scene loads (a returning player, say). The fixture has
    // already stored today's day, so the daily gift stays shut unless a test erases it.
    virtual void Prepare(KeyValueStore&) {}
    // A returning player: past the first tutorial and wearing the first balance and stand
    // skins (a profile past the tutorial must wear skins, or the equipment has none to show).
    // The builder it answers writes what a test's player has on top of that.
    static ProfileBuilder ReturningPlayer(KeyValueStore& store) {
        ProfileBuilder profile(store);
        profile.TutorialShown(1).Equip(ProfileBuilder::Scale, 0).Equip(ProfileBuilder::Root, 0);
        return profile;
    }
    // Services to change before the World is made (a developer's run, say).
    virtual void Services(PlatformServices&) {}

    void SetUp() override {
        PlatformServices s;
        s.seed = 11;
        s.calendar = Calendar(kFixtureDay);
        auto analytics = std::make_unique<MemoryAnalytics>();
        events = analytics.get();
        s.analytics = std::move(analytics);
        Services(s);
        world = std::make_unique<World>(std::move(s));
        ProfileBuilder(world->store()).Day(world->calendar().Today().day);
        Prepare(world->store());
        RegisterGameScenes(*world);
        world->LoadScene(kGameSceneIndex);
        backend = std::make_unique<HeadlessBackend>(*world);
        backend->RunFrames(2);
    }
    void TearDown() override {
        backend.reset();
        world.reset();
    }

    LevelManager& level() { return *LevelManager::Instance(); }
    Backdrop& backdrop() { return *Backdrop::Instance(); }
    Balance& balance() { return *level().balance; }
    Plate& left() { return *balance().plateLeft; }
    Plate& right() { return *balance().plateRight; }
    SlotManager& slots() { return *level().slots; }
    Controller& controller() { return *level().controller; }
    UI_Game& ui() { return *UI_Game::Instance(); }
    UserData& profile() { return ProfileAsset(*world); }
    Camera& camera() { return *CameraMain::Instance()->camera; }

    void Seconds(double s) { backend->RunSeconds(s); }
    void Frames(int n) { backend->RunFrames(n); }
    // Steps frames until done() holds (at most seconds); whether it did.
    bool Until(const std::function<bool()>& done, double seconds = 5) {
        for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
            if (done()) return true;
            backend->Frame();
        }
        return done();
    }

    // Starts the loaded level as the player does (from the menu when it is open, which then
    // gives way to the gameplay screen) and waits for the slot row to rise.
    void PlayAndSettle() {
        if (ui().IsOpenedUI(UI_ID::MainMenu))
            static_cast<UI_MainMenu*>(ui().GetUI(UI_ID::MainMenu))->TapToStartButton();
        else
            level().Play();
        Until([&] {
            for (const Slot* s : slots().slots)
                if (s->running()) return false;
            return true;
        });
    }

    // Taps the topmost shown button of that object name as a finger does; fails the test, and
    // answers false, when there is none or something covers it.
    bool Tap(std::string_view name) {
        std::string why;
        const bool tapped = UiProbe::Tap(*world, *backend, name, why);
        EXPECT_TRUE(tapped) << why;
        return tapped;
    }
    // Whether a button of that name is shown where a finger can tap it.
    bool CanTap(std::string_view name) {
        const auto spot = UiProbe::FindButton(*world, name);
        return spot && !spot->covered;
    }

    Vector2 ScreenOf(const Vector3& world) const {
        const Vector3 s = CameraMain::Instance()->camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Where a finger presses an item: the middle of its collider.
    Vector2 ScreenOf(const Item& item) const {
        const auto* box = dynamic_cast<const BoxCollider*>(item.box);
        return ScreenOf(box ? item.tf->TransformPoint(box->center) : item.tf->position());
    }

    // Presses on the item, moves by delta pixels in a few steps, releases.
    void Drag(const Item& item, Vector2 delta) {
        const Vector2 from = ScreenOf(item);
        backend->Press(from);
        backend->Frame();
        for (int i = 1; i <= 4; ++i) {
            backend->Move(from + delta * (i / 4.0f));
            backend->Frame();
        }
        backend->Release(from + delta);
        backend->Frame();
    }
    // Drags the item to a plate's screen position (a drop the rules send to that plate).
    void DragToPlate(const Item& item, const Plate& plate) {
        Drag(item, ScreenOf(plate.tf->position()) - ScreenOf(item));
    }
    // The item standing on slot i.
    Item* SlotItem(int i) { return slots().slots.at(static_cast<size_t>(i))->item; }

    static bool Landed(const Plate& plate, const Item* item) { return plate.StackOf(item); }

    // ---- Payouts: coins and stars flying to the HUD ----
    // Flyers in the air now showing that picture ("UI/Coin", "UI/Star").
    int Flying(const std::string& picture) {
        int n = 0;
        for (const CashFly* f : world->FindObjectsOfType<CashFly>())
            if (const Image* image = f->GetComponent<Image>();
                image && image->sprite == picture && f->gameObject().activeInHierarchy())
                ++n;
        return n;
    }
    // Everything in the air, coins and stars.
    int CoinsFlying() {
        int n = 0;
        for (const CashFly* f : world->FindObjectsOfType<CashFly>())
            n += f->gameObject().activeInHierarchy() ? 1 : 0;
        return n;
    }
    // The cash the HUD's counter shows: a payout is in the profile at once, and the counter
    // rises as its coins land.
    int ShownCash() { return UI_Static::Instance()->ShownCash(); }
    // Steps frames for a while, noting by how much the shown cash rose at each change.
    std::vector<int> CashRises(double seconds) {
        std::vector<int> rises;
        int last = ShownCash();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            backend->Frame();
            if (ShownCash() != last) rises.push_back(ShownCash() - last);
            last = ShownCash();
        }
        return rises;
    }
    // Each rise of the cash is a whole number of coins of that size; the rises sum to total.
    static void ExpectCoins(const std::vector<int>& rises, int perCoin, int total) {
        int sum = 0;
        for (int r : rises) {
            EXPECT_EQ(r % perCoin, 0) << "a rise of " << r;
            sum += r;
        }
        EXPECT_EQ(sum, total);
    }
    // Steps until the counter shows cash (at most seconds), noting every amount it passes.
    std::vector<int> CashSteps(int cash, double seconds = 6) {
        std::vector<int> seen{ShownCash()};
        Until(
            [&] {
                if (ShownCash() != seen.back()) seen.push_back(ShownCash());
                return ShownCash() == cash;
            },
            seconds);
        return seen;
    }
    // Whether cash rose from steps[0] in whole coins of perCoin (coins landing in one frame
    // make one step) up to total, over more than one landing.
    static bool PaidInCoins(const std::vector<int>& steps, int perCoin, int total) {
        for (size_t i = 1; i < steps.size(); ++i)
            if ((steps[i] - steps[i - 1]) % perCoin != 0) return false;
        return steps.back() == total && steps.size() > 2;
    }

    // ---- Adverts: the game's own offline service ----
    OfflineAds& ads() { return static_cast<OfflineAds&>(world->ads()); }
    // The longest a rewarded video takes to be ready: the advert manager first asks for one
    // kLoadDelay seconds of game time after the scene starts (and again as the last one closes),
    // and the service loads it rewardedLoadSeconds later; a second more for the frames a test
    // steps before it asks.
    double VideoWait() { return AdsManager::kLoadDelay + ads().rewardedLoadSeconds + 1.0; }
    // Waits for a rewarded video to be ready to show.
    void VideoReady() {
        ASSERT_TRUE(
            Until([] { return AdsManager::Instance()->IsRewardVideoAvailable(); }, VideoWait()))
            << "no rewarded video after " << VideoWait() << " s";
    }
    // The advert the last tap asked for is on screen now: it is watched to the end of its
    // countdown and closed with its own close control.
    void WatchAdvert(AdUnit unit = AdUnit::RewardedVideo) {
        ASSERT_EQ(ads().report().showing, unit) << "the advert asked for is on screen";
        ads().FinishAdvert();
        Frames(1);
        ASSERT_TRUE(Tap("Close"));
    }
    // The longest an interstitial takes to be ready, as a video (VideoWait) but with the
    // service's interstitial load.
    double InterstitialWait() {
        return AdsManager::kLoadDelay + ads().interstitialLoadSeconds + 1.0;
    }
    // Some later interstitial, shown once one is ready, starts the continuation a video closed
    // before it paid left pending; it is watched out and closed.
    void InterstitialRunsThePending() {
        ASSERT_TRUE(
            Until([] { return AdsManager::Instance()->IsInterAvailable(); }, InterstitialWait()))
            << "no interstitial after " << InterstitialWait() << " s";
        AdsManager::Instance()->ShowInterAd();
        ASSERT_TRUE(Until([] { return !AdsManager::Instance()->endVideoAction.valid(); }, 2))
            << "the interstitial's opening starts the pending continuation";
        WatchAdvert(AdUnit::Interstitial);
    }

    // The floating messages on screen now, in creation order.
    std::vector<std::string> ShownMessages() {
        std::vector<std::string> shown;
        for (const UI_Mess* m : world->FindObjectsOfType<UI_Mess>())
            if (m->active && m->gameObject().activeInHierarchy()) shown.push_back(m->messTxt->text);
        return shown;
    }

    // Gives every effect a short sound so plays are counted, with the switch on and the
    // start-up second over.
    void HearSounds() {
        for (const auto& [id, name] : SoundManager::Instance()->SoundNames)
            world->resources().RegisterSound(SoundManager::kFolder + name,
                                             AudioClip{name, 8000, std::vector<float>(80, 0.1f)});
        profile().SetSound(true);
        SoundManager::Instance()->isLoaded = true;
    }
    int Plays(const std::string& clip) { return SoundManager::Instance()->source->playCount(clip); }

    std::unique_ptr<World> world;
    std::unique_ptr<HeadlessBackend> backend;
    MemoryAnalytics* events = nullptr;
};

}  // namespace eq::test
