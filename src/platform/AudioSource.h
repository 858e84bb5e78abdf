// AudioSource — the one player all effects go through: one-shots overlap, and a global pause
// holds every sound. A backend with a sound device plays what it is handed; every play is also
// counted by clip name, so headless runs and tests can tell which effect sounded.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace eq {

// Where a backend receives one-shots (set on the World by a backend with sound).
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
};

class AudioSource : public Component {
public:
    // Room for the ring of recent plays and for the counts of as many clips as a game has (the
    // game's effects number about twenty), so that a play allocates nothing; clip names as short
    // as the game's stay inside their strings.
    static constexpr int kCountedClips = 48;
    AudioSource() {
        recent_.reserve(kRecentPlays);
        counts_.reserve(kCountedClips);
    }

    float volume = 1.0f;

    // Plays clip once, over whatever is playing.
    void PlayOneShot(const AudioClip& clip);
    // How many times a clip of that name has been played through this source.
    int playCount(std::string_view clipName) const;
    int totalPlays() const { return total_; }
    const std::string& lastClip() const { return last_; }
    // The clip names of the plays numbered from `from` on (a count of totalPlays() taken
    // earlier), oldest first; only the last kRecentPlays plays are kept.
    static constexpr int kRecentPlays = 32;
    std::vector<std::string> PlaysSince(int from) const;

    // The global pause of all audio (adverts hold the sound).
    static void SetPause(bool paused);
    static bool paused();

private:
    std::vector<std::pair<std::string, int>> counts_;
    std::string last_;
    int total_ = 0;
    std::vector<std::string> recent_;  // ring of the last kRecentPlays names, by play number
};

}  // namespace eq
