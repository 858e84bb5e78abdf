// The OpenAL output on OpenAL Soft's null driver (it mixes in real time, to nowhere): effects
// overlap on voices, the oldest is cut when all are busy, the pause holds and resumes and drops
// what is asked for meanwhile, a clip with new samples is never served from the old buffer;
// and with no driver at all the game plays silently instead of failing, the sound libraries'
// own complaints about it hushed.
//
// NOTE: OpenAL Soft reads ALSOFT_DRIVERS once, at its first call in a process, so the
// no-device case runs in a child process of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/desktop/OpenAlOutput.h"
#include "support/LogCapture.h"

namespace eq {
namespace {

using desktop::OpenAlOutput;

// A steady tone, so a voice sounds for exactly that long.
AudioClip Tone(const std::string& name, double seconds, double hz) {
    AudioClip clip{name, 22050, {}};
    clip.samples.resize(static_cast<size_t>(seconds * clip.sampleRate));
    for (size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = static_cast<float>(0.5 * std::sin(2 * 3.14159265 * hz * i / 22050));
    return clip;
}

// Waits (real time: the device plays in real time) until done() holds; whether it did.
bool Within(double seconds, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(OpenAlNoDevice, AnUnusableDriverMeansSilenceAndOneLineNotAFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: OpenAL not yet started
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            Log::SetVerbose(true);
            test::ScopedLogCapture log;
            const std::unique_ptr<OpenAlOutput> out = OpenAlOutput::Open();
            const bool silent = !out && log.lines().size() == 1 &&
                                log.Contains("no sound device: playing silently");
            std::exit(silent ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Runs open with standard error going to a file; what was written there.
std::string StandardErrorOf(const std::function<void()>& open) {
    std::fflush(stderr);
    FILE* file = std::tmpfile();
    if (file == nullptr) return "no temporary file";
    const int saved = dup(2);
    dup2(fileno(file), 2);
    open();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

TEST(OpenAlNoDevice, TheSoundLibrariesSayNothingBeforeTheGamesOwnLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: OpenAL not yet started
    EXPECT_EXIT(
        {
            // ALSA with a configuration that has no "default" device, whatever the machine
            // has: the library reports the failure through its error handler.
            const std::string config = testing::TempDir() + "eq-no-alsa-device.conf";
            std::fclose(std::fopen(config.c_str(), "w"));
            setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
            setenv("ALSOFT_DRIVERS", "alsa", 1);
            unsetenv("ALSOFT_LOGLEVEL");
            Log::SetVerbose(true);
            test::ScopedLogCapture log;
            std::unique_ptr<OpenAlOutput> out;
            const std::string said = StandardErrorOf([&] { out = OpenAlOutput::Open(); });
            std::remove(config.c_str());
            const bool quiet = !out && said.empty() && log.lines().size() == 1 &&
                               log.Contains("no sound device: playing silently");
            if (!quiet) std::fprintf(stderr, "standard error:\n%s", said.c_str());
            std::exit(quiet ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

class OpenAlOutputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }
    void SetUp() override {
        out = OpenAlOutput::Open();
        ASSERT_NE(out, nullptr) << "OpenAL Soft's null driver should always open";
        ASSERT_GE(out->voices(), 4);
    }

    std::unique_ptr<OpenAlOutput> out;
};

TEST_F(OpenAlOutputTest, OneShotsOverlapEachOnAVoiceAndFreeItWhenDone) {
    const AudioClip a = Tone("A", 1.0, 440), b = Tone("B", 1.0, 660),
                    shortOne = Tone("S", 0.1, 880);
    out->PlayOneShot(a, 1.0f);
    out->PlayOneShot(b, 0.5f);
    out->PlayOneShot(a, 1.0f);  // the same effect twice sounds twice
    out->PlayOneShot(shortOne, 1.0f);
    EXPECT_EQ(out->playingSources(), 4);
    EXPECT_TRUE(out->playing(a) && out->playing(b) && out->playing(shortOne));
    EXPECT_EQ(out->buffers(), 3) << "one buffer a clip, however often it plays";

    ASSERT_TRUE(Within(5, [&] { return !out->playing(shortOne); }));
    EXPECT_EQ(out->playingSources(), 3);

    for (const AudioClip& nothing : {AudioClip{"empty", 22050, {}}, AudioClip{"norate", 0, {0.1f}}})
        out->PlayOneShot(nothing, 1.0f);
    EXPECT_EQ(out->playingSources(), 3) << "nothing to play takes no voice";
}

TEST_F(OpenAlOutputTest, MoreOneShotsThanVoicesCutTheOldest) {
    std::vector<AudioClip> clips;
    for (int i = 0; i <= out->voices() + 1; ++i)
        clips.push_back(Tone("T" + std::to_string(i), 2.0, 300 + 20 * i));
    for (int i = 0; i < out->voices(); ++i) out->PlayOneShot(clips[i], 1.0f);
    ASSERT_EQ(out->playingSources(), out->voices());

    out->PlayOneShot(clips[out->voices()], 1.0f);
    EXPECT_EQ(out->playingSources(), out->voices());
    EXPECT_FALSE(out->playing(clips[0])) << "the first started is the one cut";
    EXPECT_TRUE(out->playing(clips[1]));
    EXPECT_TRUE(out->playing(clips[out->voices()]));

    out->PlayOneShot(clips[out->voices() + 1], 1.0f);
    EXPECT_FALSE(out->playing(clips[1])) << "then the next oldest";
    EXPECT_TRUE(out->playing(clips[2]));
    EXPECT_TRUE(out->playing(clips[out->voices()]));
}

TEST_F(OpenAlOutputTest, ThePauseHoldsEveryVoiceAndDropsWhatIsAskedForMeanwhile) {
    const AudioClip a = Tone("A", 0.2, 440), b = Tone("B", 0.2, 550), late = Tone("L", 0.2, 660);
    out->PlayOneShot(a, 1.0f);
    out->PlayOneShot(b, 1.0f);
    out->SetPaused(true);
    EXPECT_EQ(out->playingSources(), 0);
    EXPECT_EQ(out->pausedSources(), 2);

    out->PlayOneShot(late, 1.0f);
    EXPECT_FALSE(out->playing(late)) << "not during the pause";
    EXPECT_EQ(out->playingSources(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // longer than the clips
    EXPECT_EQ(out->pausedSources(), 2) << "held, not played out";

    out->SetPaused(false);
    EXPECT_EQ(out->playingSources(), 2);
    EXPECT_FALSE(out->playing(late)) << "an effect of the paused moment does not sound later";
    EXPECT_TRUE(Within(5, [&] { return out->playingSources() == 0; })) << "they play out";

    out->SetPaused(false);  // resuming twice is harmless
    out->PlayOneShot(late, 1.0f);
    EXPECT_TRUE(out->playing(late));
}

TEST_F(OpenAlOutputTest, AClipWithNewSamplesGetsANewBufferAndTheOldOneIsFreed) {
    AudioClip clip = Tone("C", 0.15, 440);
    out->PlayOneShot(clip, 1.0f);
    // New samples in the same storage: the same address and length as the cached clip.
    const std::vector<float> higher = Tone("C", 0.15, 880).samples;
    std::copy(higher.begin(), higher.end(), clip.samples.begin());
    out->PlayOneShot(clip, 1.0f);
    EXPECT_EQ(out->buffers(), 2) << "the new sound, and the old one still playing";
    EXPECT_EQ(out->playingSources(), 2);
    EXPECT_TRUE(out->playing(clip));

    ASSERT_TRUE(Within(5, [&] { return out->playingSources() == 0; }));
    out->PlayOneShot(clip, 1.0f);
    EXPECT_EQ(out->buffers(), 1) << "the replaced buffer goes once nothing plays it";
}

}  // namespace
}  // namespace eq
