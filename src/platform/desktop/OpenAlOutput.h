// OpenAlOutput — the sound device: plays the game's one-shots through OpenAL on a small pool of
// voices, so effects overlap, and holds them all while the game's sound is paused.
//
// NOTES:
//   - Each clip is converted once to a 16-bit buffer and kept. The cache is keyed by where the
//     clip's samples live and how many there are, and checked against a fingerprint of the
//     samples at every play: a clip registered again (new samples, perhaps at a freed address
//     with the same length) gets a new buffer, never the old sound. The fingerprint reads every
//     sample: tens of microseconds for the longest effect, a few times a second.
//   - When every voice is busy the one that started longest ago is cut for the new effect.
//   - A one-shot asked for while paused is dropped: an effect belongs to the moment it was
//     asked for, not to the moment the pause ends.
// WARNING: main thread only, like the rest of the engine. The output makes its context current
// when it is used, so two outputs may live at once (tests), though a game has one.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/AudioSource.h"

namespace eq::desktop {

class OpenAlOutput : public AudioOutput {
    struct Token {
        explicit Token() = default;
    };

public:
    static constexpr int kVoices = 16;  // effects that can sound at once

    // The default sound device; nullptr, with one info line, when there is no device or it
    // gives no context. Never throws. The sound libraries' own lines about the ways they tried
    // are hushed, unless ALSOFT_LOGLEVEL is set.
    static std::unique_ptr<OpenAlOutput> Open();

    OpenAlOutput(Token, ALCdevice* device, ALCcontext* context);
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    // Plays clip once at volume (0 to 1) over what is sounding; dropped while paused or when
    // the clip is empty.
    void PlayOneShot(const AudioClip& clip, float volume) override;
    // Pauses every sounding voice, or resumes the ones it paused.
    void SetPaused(bool paused) override;
    bool paused() const { return paused_; }

    // ---- What is sounding (for tests and diagnostics) ----
    int voices() const { return static_cast<int>(voices_.size()); }
    int playingSources() const;  // voices sounding now
    int pausedSources() const;   // voices held by the pause
    // Whether a voice is sounding or held with the clip's current samples.
    bool playing(const AudioClip& clip) const;
    // Clip buffers held: the cached ones and replaced ones still sounding.
    int buffers() const;

private:
    struct Voice {
        ALuint source = 0;
        ALuint buffer = 0;          // the last buffer played, 0 once released
        std::uint64_t started = 0;  // when it was last started, in plays
    };
    using Key = std::tuple<std::uintptr_t, std::size_t, int>;  // samples' address, count, rate
    struct Cached {
        std::uint64_t fingerprint = 0;
        ALuint buffer = 0;  // 0: the device refused this clip (logged once)
    };

    static Key KeyOf(const AudioClip& clip);
    void Use() const;
    ALint State(const Voice& voice) const;
    ALuint BufferFor(const AudioClip& clip);
    Voice& FreeOrOldestVoice();
    void ReleaseRetired();

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    ALCenum connected_ = 0;  // ALC_CONNECTED where the device can tell that it went away
    std::vector<Voice> voices_;
    std::map<Key, Cached> cache_;
    std::vector<ALuint> retired_;  // buffers replaced while a voice may still be playing them
    std::vector<std::int16_t> scratch_;
    std::uint64_t plays_ = 0;
    bool paused_ = false;
    bool lost_ = false;  // the device went away (unplugged); logged once
};

}  // namespace eq::desktop
