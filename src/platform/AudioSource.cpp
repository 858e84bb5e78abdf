/*
 * Records each one-shot by name and then hands it to the World's audio output, if there is one, so
 * the counts are the same with or without sound. The pause flag is kept per World rather than per
 * source.
 */
#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/World.h"

namespace eq {

namespace {

struct AudioState {
    bool paused = false;
};

}  // namespace

void AudioSource::PlayOneShot(const AudioClip& clip) {
    if (recent_.size() < static_cast<size_t>(kRecentPlays))
        recent_.push_back(clip.name);
    else
        recent_[static_cast<size_t>(total_ % kRecentPlays)] = clip.name;
    // Raised only after the ring slot is chosen, so play number n sits in slot n % kRecentPlays.
    ++total_;
    last_ = clip.name;
    bool counted = false;
    for (auto& [name, count] : counts_)
        if (name == clip.name) {
            ++count;
            counted = true;
            break;
        }
    if (!counted) counts_.emplace_back(clip.name, 1);
    if (AudioOutput* out = world().audioOutput()) out->PlayOneShot(clip, volume);
}

int AudioSource::playCount(std::string_view clipName) const {
    for (const auto& [name, count] : counts_)
        if (name == clipName) return count;
    return 0;
}

std::vector<std::string> AudioSource::PlaysSince(int from) const {
    std::vector<std::string> plays;
    // With 40 plays and from = 5 the loop starts at 8, the oldest name still held; play 32 is read
    // from slot 0.
    for (int k = std::max({from, 0, total_ - kRecentPlays}); k < total_; ++k)
        plays.push_back(recent_[static_cast<size_t>(k % kRecentPlays)]);
    return plays;
}

void AudioSource::SetPause(bool paused) {
    World& w = World::Current();
    w.Statics<AudioState>().paused = paused;
    if (AudioOutput* out = w.audioOutput()) out->SetPaused(paused);
}

bool AudioSource::paused() {
    return World::Current().Statics<AudioState>().paused;
}

}  // namespace eq
