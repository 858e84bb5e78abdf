// Haptics — the device's vibration motor: a pattern of pulses the phone plays under the finger.
//
// A pattern is milliseconds, alternately on and off: {15} is one short pulse, {40, 60, 40} two
// pulses with a pause between. The backend that has a motor says so (supported); where there is
// none (the desktop window, headless runs, a browser without navigator.vibrate) the game asks
// for nothing.
//
// RecordingHaptics is the World's when a backend gives none: it keeps every pattern asked for,
// so a test can play a phone that vibrates (supported true) and check what it felt.
#pragma once

#include <span>
#include <vector>

namespace eq {

class Haptics {
public:
    virtual ~Haptics() = default;
    // Whether the device can vibrate at all.
    virtual bool supported() const = 0;
    // Plays the pattern (milliseconds on, off, on ...), cutting short one still playing.
    virtual void Vibrate(std::span<const int> pattern) = 0;
};

// Keeps the patterns instead of playing them (headless runs, the desktop window, tests).
class RecordingHaptics final : public Haptics {
public:
    explicit RecordingHaptics(bool supported = false) : supported_(supported) {}
    bool supported() const override { return supported_; }
    void Vibrate(std::span<const int> pattern) override {
        played_.emplace_back(pattern.begin(), pattern.end());
    }
    const std::vector<std::vector<int>>& played() const { return played_; }

private:
    bool supported_;
    std::vector<std::vector<int>> played_;
};

}  // namespace eq
