// The synthesised effects: every one where the sound manager looks, short, audible, inside the
// sample range and fading at both ends; the three drop sounds told apart; the same samples on
// every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scenes/content/Sounds.h"
#include "support/GameFixture.h"

namespace eq {
namespace {

// Bare names without the folder; Clip puts SoundManager::kFolder in front of them.
const char* const kNames[] = {"SFX_Balance",     "SFX_Click",       "SFX_GetGold",
                              "SFX_Item_Move_1", "SFX_Item_Move_2", "SFX_Item_Move_3",
                              "SFX_ItemSelect",  "SFX_Win",         "SFX_Ping"};

// Never returns null. A missing name records a failure without stopping the test and yields one
// shared empty clip, so the caller still holds a valid reference but must check the size before
// touching samples.
const AudioClip& Clip(const Resources& resources, const std::string& name) {
    const AudioClip* clip = resources.LoadSound(SoundManager::kFolder + name);
    if (!clip) ADD_FAILURE() << name << " is not registered";
    static const AudioClip none;
    return clip ? *clip : none;
}

// Largest absolute sample in [from, to), with the end clamped to the size; an empty range gives 0.
float Peak(const std::vector<float>& s, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

// Sign changes a second: a rough measure of how high a noise sounds.
double Crossings(const AudioClip& clip) {
    // Zero counts as positive, so -0.1, 0, 0.1 is one change. Dividing by the length makes clips
    // of different lengths comparable.
    int n = 0;
    for (size_t i = 1; i < clip.samples.size(); ++i)
        n += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
    return n / clip.seconds();
}

class SoundsTest : public ::testing::Test {
protected:
    // The root folder does not exist, so the clips have to come from this registration and not
    // from disk.
    void SetUp() override { content::RegisterSounds(resources); }
    Resources resources{"/nonexistent"};
};

class GameSoundsTest : public test::GameFixture {};

TEST_F(GameSoundsTest, EveryEffectIsThereUnderTheNameItIsCountedBy) {
    // Walks the manager's own table, not kNames, so a sound added there without a clip fails here.
    for (const auto& [id, name] : SoundManager::Instance()->SoundNames) {
        const AudioClip* clip = world->resources().LoadSound(SoundManager::kFolder + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name) << "plays are counted by the clip's name";
    }
}

TEST_F(SoundsTest, EachClipIsShortAudibleInRangeAndFadesAtBothEnds) {
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        const AudioClip& clip = Clip(resources, name);
        const std::vector<float>& s = clip.samples;
        // Must stop the test on failure: front() and back() need a sample, and size() - 88 below
        // would wrap round on a shorter clip.
        ASSERT_GT(s.size(), 100u);
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_LE(clip.seconds(), std::string(name) == "SFX_Win" ? 1.6f : 1.2f);

        double energy = 0;
        for (float x : s) {
            // Checked sample by sample because Peak would pass over a NaN: std::max keeps its
            // first argument when the comparison is false.
            ASSERT_TRUE(std::isfinite(x));
            ASSERT_LE(std::abs(x), 1.0f);
            energy += double(x) * x;
        }
        const float peak = Peak(s, 0, s.size());
        EXPECT_GE(peak, 0.45f) << "as loud as the other effects";
        EXPECT_LE(peak, 0.85f) << "headroom for overlapping effects";
        EXPECT_GT(std::sqrt(energy / s.size()), 0.05) << "more than a blip of sound";

        // A jump from silence to the first sample, or from the last one back, is a click.
        EXPECT_LE(std::abs(s.front()), 0.01f);
        EXPECT_LE(std::abs(s.back()), 0.01f);
        // Samples in about one millisecond at 44100 a second, so the tail checked below is the
        // last 88.
        const size_t ms = 44;
        EXPECT_LE(Peak(s, 0, 4), 0.1f * peak) << "rises over its first samples";
        EXPECT_LE(Peak(s, s.size() - 2 * ms, s.size()), 0.1f * peak) << "fades, not cut off";
    }
}

TEST_F(SoundsTest, TheThreeDropSoundsDifferInLengthAndPitch) {
    const AudioClip* moves[] = {&Clip(resources, "SFX_Item_Move_1"),
                                &Clip(resources, "SFX_Item_Move_2"),
                                &Clip(resources, "SFX_Item_Move_3")};
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            SCOPED_TRACE(moves[a]->name + " / " + moves[b]->name);
            EXPECT_GE(std::abs(moves[a]->seconds() - moves[b]->seconds()), 0.03f);
            const double ca = Crossings(*moves[a]), cb = Crossings(*moves[b]);
            // Relative to the higher rate: 1000 against 1100 fails, as 100 is under 110, while
            // 1000 against 1120 passes, as 120 is over 112.
            EXPECT_GE(std::abs(ca - cb), 0.1 * std::max(ca, cb));
        }
}

TEST_F(SoundsTest, EveryRunSynthesisesTheSameSamples) {
    // A second, separate registration; the comparison is exact, so noise drawn from a generator
    // whose state carries over would show up.
    Resources again{"/nonexistent"};
    content::RegisterSounds(again);
    for (const char* name : kNames)
        EXPECT_EQ(Clip(resources, name).samples, Clip(again, name).samples) << name;
}

}  // namespace
}  // namespace eq
