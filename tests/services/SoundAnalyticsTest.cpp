// Sound effects (the quiet first second, the switch, the two move sounds, the name of each
// effect) and analytics events (dropped before a good check and after a failed one, the level
// number the player sees).
#include <functional>
#include <thread>

#include "services/AnalyticsManager.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace eq {
namespace {

// Works on the SoundManager of the real scene. Total() counts the plays of every clip on its
// source, while the fixture's Plays() counts one clip by name, so a test can tell silence from the
// wrong sound.
class SoundTest : public test::GameFixture {
protected:
    // Every effect gets a clip, without touching the switch or the start-up wait.
    void RegisterClips() {
        // Walks the manager's own table, so an effect added there gets a clip here without a
        // change to this test.
        for (const auto& [id, name] : SoundManager::Instance()->SoundNames)
            world->resources().RegisterSound(SoundManager::kFolder + name,
                                             AudioClip{name, 8000, std::vector<float>(80, 0.1f)});
    }
    SoundManager& sound() { return *SoundManager::Instance(); }
    int Total() { return sound().source->totalPlays(); }
};

TEST_F(SoundTest, TheFirstSecondIsSilentEvenWithTheSoundOn) {
    RegisterClips();
    // With the switch off the silence below would prove nothing about the start-up wait.
    ASSERT_TRUE(profile().soundIsOn);
    Seconds(0.5);
    sound().PlayFx(SoundID::Click);
    sound().PlayFxMove();
    EXPECT_EQ(Total(), 0);
    // Brings the total to 1.05 s, just past the one-second wait.
    Seconds(0.55);
    sound().PlayFx(SoundID::Click);
    EXPECT_EQ(Plays("SFX_Click"), 1) << "a second of game time has passed";
}

TEST_F(SoundTest, WithTheSoundOffNothingPlaysAndNoNumberIsDrawn) {
    HearSounds();
    profile().SetSound(false);
    // A copy of the generator's state, taken before any sound is asked for, to compare with
    // afterwards.
    const RandomSource before = world->random();
    for (SoundID id : {SoundID::Click, SoundID::Win, SoundID::ItemSelect}) sound().PlayFx(id);
    for (int i = 0; i < 20; ++i) sound().PlayFxMove();
    EXPECT_EQ(Total(), 0);
    // A second copy, because drawing changes the generator and the first one is const.
    RandomSource expect = before;
    // Equal numbers mean that the twenty PlayFxMove calls drew nothing: the switch is looked at
    // before the random choice is made.
    EXPECT_EQ(world->random().NextU32(), expect.NextU32()) << "the random sequence is untouched";

    profile().SetSound(true);
    sound().PlayFx(SoundID::Click);
    EXPECT_EQ(Total(), 1);
}

TEST_F(SoundTest, MoveSoundsAreOneInThreeTheFirstAndNeverTheThird) {
    HearSounds();
    // This copy runs in step with the World's generator. PlayFxMove must draw exactly one number
    // per call, or the two sequences drift apart and the clip check in the loop fails.
    RandomSource draws = world->random();
    constexpr int kDrops = 3000;
    int first = 0;
    for (int i = 0; i < kDrops; ++i) {
        // Draws of 0 to 9 choose the first sound, about a third of the range.
        const bool expectFirst = draws.Range(0, 30) <= 9;
        first += expectFirst;
        sound().PlayFxMove();
        ASSERT_EQ(sound().source->lastClip(), expectFirst ? "SFX_Item_Move_1" : "SFX_Item_Move_2")
            << "drop " << i;
    }
    EXPECT_EQ(Plays("SFX_Item_Move_1"), first);
    EXPECT_EQ(Plays("SFX_Item_Move_2"), kDrops - first);
    // HearSounds gave this effect a clip too, so a count of zero means it was never chosen, not
    // that its sound was missing.
    EXPECT_EQ(Plays("SFX_Item_Move_3"), 0);
    // The tolerance allows 90 drops either way, so between 910 and 1090 of the 3000. The fixture's
    // fixed seed makes the outcome the same on each run.
    EXPECT_NEAR(first / double(kDrops), 1 / 3.0, 0.03);
}

TEST_F(SoundTest, EachEffectPlaysItsOwnResource) {
    HearSounds();
    // Pairs written out by hand rather than read from SoundNames, so a wrong entry in that table
    // is caught. Star shows why: its clip is SFX_Ping, which cannot be derived from the id.
    struct Case {
        SoundID id;
        const char* clip;
    };
    for (const Case c :
         {Case{SoundID::Balance, "SFX_Balance"}, Case{SoundID::Click, "SFX_Click"},
          Case{SoundID::GetGold, "SFX_GetGold"}, Case{SoundID::ItemMove_1, "SFX_Item_Move_1"},
          Case{SoundID::ItemMove_2, "SFX_Item_Move_2"},
          Case{SoundID::ItemMove_3, "SFX_Item_Move_3"}, Case{SoundID::ItemSelect, "SFX_ItemSelect"},
          Case{SoundID::Win, "SFX_Win"}, Case{SoundID::Star, "SFX_Ping"}}) {
        // Read afresh for each case, so that one call must add exactly one play.
        const int total = Total();
        sound().PlayFx(c.id);
        EXPECT_EQ(Total(), total + 1) << c.clip;
        EXPECT_EQ(sound().source->lastClip(), c.clip);
    }
}

// The game registers every effect, so a missing one needs a World without the game's content.
TEST(SoundManagerAloneTest, AMissingResourcePlaysNothing) {
    World world;
    GameObject& object = world.CreateObject("SoundManager");
    SoundManager& manager = object.AddComponent<SoundManager>();
    manager.userData = &ProfileAsset(world);
    manager.source = &object.AddComponent<AudioSource>();
    // The start-up wait is declared over and the switch is turned on, which leaves the missing
    // clip as the reason for the silence.
    manager.isLoaded = true;
    manager.userData->SetSound(true);
    manager.PlayFx(SoundID::Win);  // no clip was registered
    EXPECT_EQ(manager.source->totalPlays(), 0);
}

// A service whose check completes when the test says so.
class LateAnalytics : public AnalyticsService {
public:
    // Keeps the callback instead of calling it, so a test can give the answer in a frame, and from
    // a thread, of its own choosing.
    void CheckAndFixDependenciesAsync(std::function<void(int)> done) override {
        ++checks;
        pending = std::move(done);
    }
    // Keeps name and value and leaves the parameter out, giving entries such as "Show_Ads=Reward".
    void LogEvent(std::string_view name, std::string_view, std::string_view value) override {
        sent.push_back(std::string(name) + "=" + std::string(value));
    }
    // The interface asks for this list, but the tests read sent instead, so it stays empty.
    const std::vector<AnalyticsEvent>& SentEvents() const override { return none; }
    std::vector<AnalyticsEvent> none;
    int checks = 0;
    std::function<void(int)> pending;
    std::vector<std::string> sent;
};

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformServices s;
        auto service = std::make_unique<LateAnalytics>();
        // The plain pointer is taken before the service is moved away. The World then owns the
        // service, so late and manager must not be used once world is gone.
        late = service.get();
        s.analytics = std::move(service);
        world = std::make_unique<World>(std::move(s));
        manager = &world->CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    }
    void Push(const char* value) {
        manager->PushNewEvent(AnalyticsManager::New_Show_Ads, AnalyticsManager::Type_Ads, value);
    }

    std::unique_ptr<World> world;
    LateAnalytics* late = nullptr;
    AnalyticsManager* manager = nullptr;
};

TEST_F(AnalyticsTest, EventsBeforeTheCheckCompletesAreLostNotDelayed) {
    EXPECT_EQ(late->checks, 0) << "asked on the first frame, not before";
    world->Step(1 / 60.f);
    ASSERT_EQ(late->checks, 1);
    Push("early");
    // The check completes on a worker thread; it takes effect only at a frame's end.
    std::thread worker([&] { late->pending(0); });
    // After the join the answer has certainly arrived, so losing the next event shows that arrival
    // alone does not open the way; a frame must end first.
    worker.join();
    Push("still early");
    world->Step(1 / 60.f);
    Push("Reward");
    // One more frame gives events that had been held back a chance to appear, and a second check a
    // chance to start.
    world->Step(1 / 60.f);
    EXPECT_EQ(late->sent, std::vector<std::string>{"Show_Ads=Reward"});
    EXPECT_EQ(late->checks, 1) << "checked once";
}

TEST_F(AnalyticsTest, ALateAnswerTakesEffectAtTheEndOfTheFrameItCameIn) {
    for (int i = 0; i < 4; ++i) world->Step(1 / 60.f);  // asked on the first, no answer yet
    Push("unanswered");
    // Given between two steps, so it takes effect when the next Step ends; the event pushed in
    // between is still dropped.
    late->pending(0);
    Push("answered, mid-frame");
    world->Step(1 / 60.f);
    Push("Reward");
    EXPECT_EQ(late->sent, std::vector<std::string>{"Show_Ads=Reward"});
}

TEST_F(AnalyticsTest, AfterAFailedCheckNothingIsEverSentAndTheLogSaysWhy) {
    test::ScopedLogCapture log;
    world->Step(1 / 60.f);
    // A result other than 0 means the check failed; the other tests answer 0 for success.
    late->pending(7);
    // Pushing over several frames shows that the failure lasts and that events are not saved up
    // for later.
    for (int i = 0; i < 5; ++i) {
        Push("Reward");
        world->Step(1 / 60.f);
    }
    EXPECT_TRUE(log.Contains("7"));
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(late->sent.empty());
}

class LevelEventTest : public test::GameFixture {};

TEST_F(LevelEventTest, LevelEventsCarryTheLevelNumberThePlayerSees) {
    struct Case {
        int playing;
        GameResult result;
        const char* name;
        const char* value;
    };
    for (const Case c :
         {Case{0, GameResult::Win, "Level_Win", "1"}, Case{0, GameResult::Lose, "Level_Lose", "1"},
          Case{9, GameResult::Win, "Level_Win", "10"},
          Case{41, GameResult::Lose, "Level_Lose", "42"}}) {
        // PlayingLevel counts from 0 and the event carries one more: 0 is sent as "1", 9 as "10"
        // and 41 as "42".
        profile().PlayingLevel = c.playing;
        // Finishing a level leaves the GamePlay state, so it is set again before each case.
        GameManager::Instance()->ChangeState(GameState::GamePlay);
        // Checking the growth by exactly one catches a finish that sends its event twice as well
        // as one that sends none.
        const size_t before = events->events.size();
        level().FinishLevel(c.result);
        ASSERT_EQ(events->events.size(), before + 1) << c.name << " " << c.value;
        EXPECT_EQ(events->events.back().name, c.name);
        EXPECT_EQ(events->events.back().parameter, "Level");
        EXPECT_EQ(events->events.back().value, c.value);
        level().StopAllCoroutines();  // not the result screens, only the event
    }
}

}  // namespace
}  // namespace eq
