#include "platform/web/browser/LateAudioOutput.h"

#include "platform/desktop/OpenAlOutput.h"

namespace eq::web {

LateAudioOutput::LateAudioOutput() = default;
LateAudioOutput::~LateAudioOutput() = default;

void LateAudioOutput::Open() {
    if (tried_) return;
    tried_ = true;
    out_ = desktop::OpenAlOutput::Open();
    if (out_ && paused_) out_->SetPaused(true);
}

void LateAudioOutput::PlayOneShot(const AudioClip& clip, float volume) {
    if (out_) out_->PlayOneShot(clip, volume);
}

void LateAudioOutput::SetPaused(bool paused) {
    paused_ = paused;
    if (out_) out_->SetPaused(paused);
}

}  // namespace eq::web
