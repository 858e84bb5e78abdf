// AudioClip — a short sound: mono samples from -1 to 1 at a sample rate.
#pragma once

#include <string>
#include <vector>

namespace eq {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    float seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f;
    }
};

}  // namespace eq
