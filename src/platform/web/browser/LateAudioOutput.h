// LateAudioOutput — the page's sound device (OpenAL over Web Audio), opened only once the
// loading screen has been drawn: making the audio context is among the slowest steps of a page's
// start-up (tens of milliseconds in a browser that has just started), and the loading wait
// covers it where it would otherwise hold back the first frame.
//
// Until it opens a one-shot is dropped (nothing sounds under the loading screen's first frame);
// a pause asked for meanwhile is kept and applied when it opens.
#pragma once

#include <memory>

#include "platform/AudioSource.h"

namespace eq::desktop {
class OpenAlOutput;
}

namespace eq::web {

class LateAudioOutput final : public AudioOutput {
public:
    LateAudioOutput();
    ~LateAudioOutput() override;

    // Opens the device, once; without one the game plays silently (OpenAlOutput says so).
    void Open();
    bool opened() const { return tried_; }

    void PlayOneShot(const AudioClip& clip, float volume) override;
    void SetPaused(bool paused) override;

private:
    std::unique_ptr<desktop::OpenAlOutput> out_;
    bool tried_ = false;
    bool paused_ = false;
};

}  // namespace eq::web
