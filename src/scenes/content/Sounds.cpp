// Sounds — the nine effects, built from sines, struck partials and filtered noise.
//
// NOTES:
//   - Struck tones (the coin, the ping, the jingle, the chime) are sums of partials that each
//     die away at their own rate; the higher ones die first, which is what makes a bell sound
//     like metal rather than an organ. Partials ring on rotating phasors: a few multiplications
//     a sample and no sin(), so all nine clips together take a few milliseconds at start-up.
//   - A whoosh is noise through a band-pass whose centre swells up and back with the loudness,
//     as air rushes past a thrown thing; the three variants differ in length and pitch so a run
//     of drops does not sound like one sample played again.
//   - Every clip ends in Finish(): a raised-cosine fade at both ends (the first and last
//     samples are exactly zero) and a scale to the clip's chosen peak.
#include "scenes/content/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "services/SoundManager.h"

namespace eq::content {

namespace {

//------------------------------------------------------------------------------------------------
// Defines and types
//------------------------------------------------------------------------------------------------

constexpr double kRate = kSoundRate;
constexpr double kPi = 3.14159265358979323846;

// A sine that dies away: a phasor turned by the note's angle and shrunk by its decay each
// sample, so a ringing partial costs four multiplications a sample.
class Ring {
public:
    // Starts at level, falling to level/e in tau seconds.
    Ring(double hz, double level, double tau)
        : cos_(level),
          stepCos_(std::exp(-1.0 / (tau * kRate)) * std::cos(2 * kPi * hz / kRate)),
          stepSin_(std::exp(-1.0 / (tau * kRate)) * std::sin(2 * kPi * hz / kRate)) {}
    // The current value, then one sample on.
    double Next() {
        const double out = sin_;
        const double c = cos_ * stepCos_ - sin_ * stepSin_;
        sin_ = sin_ * stepCos_ + cos_ * stepSin_;
        cos_ = c;
        return out;
    }

private:
    double cos_, sin_ = 0;
    double stepCos_, stepSin_;
};

// White noise from a fixed seed (xorshift32), so every run synthesises the same samples.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    // A value in [-1, 1).
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ * (2.0 / 4294967296.0) - 1.0;
    }

private:
    uint32_t state_;
};

// One partial of a struck tone: its frequency as a multiple of the note, its loudness and the
// time it takes to fall to 1/e.
struct Partial {
    double ratio, gain, tau;
};

// The partials of each instrument. Bell ratios are inharmonic on purpose (2.76, 5.40, 8.93 are
// close to a small bell's modes).
constexpr Partial kCoin[] = {{1, 1, 0.16}, {2, 0.32, 0.08}, {3, 0.14, 0.05}, {4.1, 0.06, 0.03}};
constexpr Partial kBell[] = {
    {1, 1, 0.30}, {2, 0.22, 0.20}, {2.76, 0.38, 0.15}, {5.40, 0.18, 0.07}, {8.93, 0.08, 0.035}};
constexpr Partial kMallet[] = {{1, 1, 0.28}, {2, 0.30, 0.14}, {3, 0.12, 0.08}, {4, 0.05, 0.05}};
constexpr Partial kSparkle[] = {{1, 1, 0.30}, {2.76, 0.38, 0.15}};
constexpr Partial kSoftBell[] = {
    {1, 1, 0.42}, {2, 0.18, 0.24}, {3.01, 0.07, 0.14}, {4.16, 0.035, 0.08}};

// Note frequencies (equal temperament, A4 = 440 Hz).
constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, B5 = 987.77, C6 = 1046.50, E6 = 1318.51,
                 G6 = 1567.98;

//------------------------------------------------------------------------------------------------
// Helpers
//------------------------------------------------------------------------------------------------

// A silent buffer of that length.
std::vector<float> Silence(double seconds) {
    return std::vector<float>(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f);
}

// 0 at x = 0 rising smoothly to 1 at x = 1 (no corner at either end, so no click).
double Rise(double x) {
    return 0.5 - 0.5 * std::cos(kPi * std::clamp(x, 0.0, 1.0));
}

// Adds a struck note at `at` seconds: each partial rises over `attack` and then dies away;
// `sustain` stretches every partial's time (a note that is meant to ring on).
void Strike(std::vector<float>& out, double at, double hz, std::span<const Partial> partials,
            double gain, double attack, double sustain = 1.0) {
    // Partials ring four at a time, side by side: each lane is a phasor (see Ring) and the
    // lanes are independent, so the processor overlaps them instead of waiting on each
    // multiplication in turn. Unused lanes stay at zero.
    constexpr size_t kLanes = 4;
    constexpr double kQuiet = 1e-5;  // well under the last bit of a 16-bit sample
    if (partials.size() > kLanes)
        Strike(out, at, hz, partials.subspan(kLanes), gain, attack, sustain);
    alignas(16) float re[kLanes] = {}, im[kLanes] = {}, stepRe[kLanes] = {}, stepIm[kLanes] = {};
    double longest = 0;  // samples until the longest-ringing partial is quiet
    for (size_t k = 0; k < std::min(kLanes, partials.size()); ++k) {
        const Partial& p = partials[k];
        // A partial above what the sample rate can carry would fold back as a wrong note.
        if (hz * p.ratio >= 0.45 * kRate) continue;
        const double level = gain * p.gain, tau = p.tau * sustain;
        const double fall = std::exp(-1.0 / (tau * kRate)), turn = 2 * kPi * hz * p.ratio / kRate;
        re[k] = static_cast<float>(level);
        stepRe[k] = static_cast<float>(fall * std::cos(turn));
        stepIm[k] = static_cast<float>(fall * std::sin(turn));
        if (level > kQuiet) longest = std::max(longest, std::log(level / kQuiet) * tau * kRate);
    }
    const size_t first = static_cast<size_t>(std::lround(at * kRate));
    const size_t end = std::min(out.size(), first + static_cast<size_t>(longest) + 1);
    const size_t attack0 = std::max<size_t>(1, static_cast<size_t>(attack * kRate));
    for (size_t i = first; i < end; ++i) {
        const float sum = (im[0] + im[1]) + (im[2] + im[3]);
#pragma GCC unroll 4  // fully unrolled, the lanes stay in registers from sample to sample
        for (size_t k = 0; k < kLanes; ++k) {
            const float r = re[k] * stepRe[k] - im[k] * stepIm[k];
            im[k] = im[k] * stepRe[k] + re[k] * stepIm[k];
            re[k] = r;
        }
        const size_t since = i - first;
        out[i] += since < attack0 ? sum * static_cast<float>(Rise(double(since) / attack0)) : sum;
    }
}

// Fades both ends (fadeIn and fadeOut in seconds; the end samples become exactly 0), scales the
// loudest sample to peak and names the clip.
AudioClip Finish(const char* name, std::vector<float> samples, float peak, double fadeIn,
                 double fadeOut) {
    const size_t n = samples.size();
    const size_t in = std::min(n, static_cast<size_t>(fadeIn * kRate) + 1);
    const size_t out = std::min(n, static_cast<size_t>(fadeOut * kRate) + 1);
    for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(Rise(double(i) / in));
    for (size_t i = 0; i < out; ++i)
        samples[n - 1 - i] *= static_cast<float>(Rise(double(i) / out));
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0)
        for (float& s : samples) s *= peak / loudest;
    return AudioClip{name, kSoundRate, std::move(samples)};
}

//------------------------------------------------------------------------------------------------
// The effects
//------------------------------------------------------------------------------------------------

// A soft tick for buttons: a short high tone over a low knock and a breath of bright noise.
AudioClip Click() {
    std::vector<float> s = Silence(0.05);
    Ring tick(1150, 0.7, 0.006), knock(360, 0.5, 0.011);
    Noise noise(0xC11Cu);
    double hissLevel = 0.22, previous = 0;
    const double hissFall = std::exp(-1.0 / (0.0015 * kRate));
    for (float& x : s) {
        const double n = noise.Next();
        const double bright = n - previous;  // the first difference tilts the noise upward
        previous = n;
        x = static_cast<float>(tick.Next() + knock.Next() + bright * hissLevel);
        hissLevel *= hissFall;
    }
    return Finish("SFX_Click", std::move(s), 0.5f, 0.0008, 0.015);
}

// The coin reaching the counter: a quick B then a ringing E above it.
AudioClip GetGold() {
    std::vector<float> s = Silence(0.6);
    Strike(s, 0.0, B5, kCoin, 0.75, 0.002, 0.5);
    Strike(s, 0.075, E6, kCoin, 1.0, 0.002, 1.2);
    return Finish("SFX_GetGold", std::move(s), 0.6f, 0.002, 0.08);
}

// An item landing after a throw: noise whose band swells from low to high and back.
AudioClip Whoosh(const char* name, double seconds, double lowHz, double highHz, uint32_t seed) {
    std::vector<float> s = Silence(seconds);
    Noise noise(seed);
    constexpr double kDamping = 0.8;  // 1/Q of the band-pass: wide enough to sound like air
    constexpr size_t kStep = 32;      // the swell is worked out every 32 samples, then interpolated
    double low = 0, band = 0, soft = 0;
    const double last = static_cast<double>(s.size() - 1);
    // The swell peaks a little before the middle, where the thrown thing passes closest; the
    // band's centre and the loudness follow it.
    auto swellAt = [&](size_t i) {
        const double t = std::min(1.0, i / last);
        const double swell = std::pow(std::sin(kPi * std::pow(t, 0.75)), 2.0);
        const double hz = lowHz * std::pow(highHz / lowHz, swell);
        return std::pair{swell, 2 * std::sin(kPi * hz / kRate)};
    };
    auto [swell, f] = swellAt(0);
    for (size_t start = 0; start < s.size(); start += kStep) {
        const auto [nextSwell, nextF] = swellAt(start + kStep);
        const double dSwell = (nextSwell - swell) / kStep, dF = (nextF - f) / kStep;
        for (size_t i = start; i < std::min(s.size(), start + kStep); ++i) {
            // A state-variable filter (stable while the centre stays well below a sixth of the
            // sample rate).
            low += f * band;
            const double high = noise.Next() - low - kDamping * band;
            band += f * high;
            soft += 0.45 * (band - soft);  // takes the hiss off the top
            s[i] = static_cast<float>(soft * swell);
            swell += dSwell;
            f += dF;
        }
        swell = nextSwell;
        f = nextF;
    }
    return Finish(name, std::move(s), 0.5f, 0.01, 0.04);
}

// An item picked up: a blip gliding an octave up, then letting go.
AudioClip ItemSelect() {
    std::vector<float> s = Silence(0.16);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        const double hz = 520 * std::exp2(std::min(t / 0.09, 1.0));
        phase += 2 * kPi * hz / kRate;
        const double level = t < 0.07 ? 1.0 : std::exp(-(t - 0.07) / 0.03);
        s[i] = static_cast<float>((std::sin(phase) + 0.18 * std::sin(2 * phase)) * level);
    }
    return Finish("SFX_ItemSelect", std::move(s), 0.55f, 0.004, 0.03);
}

// A star arriving: one small bell, high and clear.
AudioClip Ping() {
    std::vector<float> s = Silence(0.9);
    Strike(s, 0.0, E6, kBell, 1.0, 0.0015);
    return Finish("SFX_Ping", std::move(s), 0.6f, 0.0015, 0.12);
}

// The victory screen: C E G C climbing on a mallet, the top note ringing with a high G over it.
AudioClip Win() {
    std::vector<float> s = Silence(1.5);
    Strike(s, 0.00, C5, kMallet, 0.8, 0.004);
    Strike(s, 0.11, E5, kMallet, 0.8, 0.004);
    Strike(s, 0.22, G5, kMallet, 0.85, 0.004);
    Strike(s, 0.33, C6, kMallet, 1.0, 0.004, 2.0);
    Strike(s, 0.33, G6, kSparkle, 0.18, 0.004, 1.2);
    return Finish("SFX_Win", std::move(s), 0.7f, 0.004, 0.15);
}

// A level balanced: two soft bells a fourth apart, the second answering the first.
AudioClip Balance() {
    std::vector<float> s = Silence(1.1);
    Strike(s, 0.0, G5, kSoftBell, 0.85, 0.006);
    Strike(s, 0.18, C6, kSoftBell, 1.0, 0.006, 1.1);
    return Finish("SFX_Balance", std::move(s), 0.6f, 0.006, 0.15);
}

// A tap that does nothing: two soft, low mallet notes falling a third, "uh-uh".
AudioClip Nope() {
    std::vector<float> s = Silence(0.45);
    Strike(s, 0.00, E5 / 2, kMallet, 0.8, 0.004, 0.5);
    Strike(s, 0.12, C5 / 2, kMallet, 0.9, 0.004, 0.6);
    return Finish("SFX_Nope", std::move(s), 0.5f, 0.004, 0.06);
}

}  // namespace

void RegisterSounds(Resources& resources) {
    AudioClip clips[] = {
        Balance(),
        Click(),
        GetGold(),
        Whoosh("SFX_Item_Move_1", 0.34, 450, 1700, 0x5EED0001u),
        Whoosh("SFX_Item_Move_2", 0.26, 700, 2600, 0x5EED0002u),
        Whoosh("SFX_Item_Move_3", 0.44, 300, 1100, 0x5EED0003u),
        ItemSelect(),
        Win(),
        Ping(),
        Nope(),
    };
    for (AudioClip& clip : clips) {
        std::string path = SoundManager::kFolder + clip.name;  // before the clip is moved from
        resources.RegisterSound(std::move(path), std::move(clip));
    }
}

}  // namespace eq::content
