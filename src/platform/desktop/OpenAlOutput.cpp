// OpenAlOutput — one context on the default device, kVoices sources made up front, clip
// buffers made on first play.
#include "platform/desktop/OpenAlOutput.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "platform/Log.h"

namespace eq::desktop {

namespace {

// A fingerprint of every sample: FNV-1a over the samples' bits, two samples a word, in four
// lanes so the multiplications do not wait on one another, folded together at the end. Each
// step is a bijection of the lane, so a clip that differs in any one word always differs here.
std::uint64_t Fingerprint(const std::vector<float>& samples) {
    constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::uint64_t lane[4] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull, 0x9e3779b97f4a7c15ull,
                             0xc2b2ae3d27d4eb4full};
    const std::size_t n = samples.size();
    const float* data = samples.data();
    auto word = [data](std::size_t i) {
        std::uint64_t w;
        std::memcpy(&w, data + i, sizeof w);
        return w;
    };
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 4; ++k) lane[k] = (lane[k] ^ word(i + 2 * k)) * kPrime;
    for (; i < n; ++i) {
        std::uint32_t b;
        std::memcpy(&b, data + i, sizeof b);
        lane[0] = (lane[0] ^ b) * kPrime;
    }
    std::uint64_t h = n;
    for (std::uint64_t l : lane) h = (h ^ l) * kPrime;
    return h;
}

// A float sample as 16 bits, clamped to the range.
std::int16_t ToPcm(float x) {
    const float c = std::isnan(x) ? 0.0f : std::clamp(x, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lrintf(c * 32767.0f));
}

#ifndef __EMSCRIPTEN__
// ALSA's error handler type, and a handler that drops the line.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
void DropAlsaLine(const char*, int, const char*, int, const char*, ...) {}

// The sound libraries tell standard error why each way to a device failed as OpenAL Soft probes
// them: on a machine without one, eight lines from the ALSA library and one of OpenAL Soft's own
// come before the game's line, which already says all a player needs. So, once, before the
// first device is opened, OpenAL Soft's log level goes to none and ALSA's error handler (in the
// library OpenAL Soft opens, which is loaded once a process) drops its lines. Someone who sets
// ALSOFT_LOGLEVEL to find out why there is no sound sees both again.
void HushSoundLibraries() {
    static const bool hushed = [] {
        if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) return false;
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        // Kept open for the run, so the handler stays in place for OpenAL Soft's later opens.
        if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
            using SetHandler = int (*)(AlsaErrorHandler);
            if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
                set(&DropAlsaLine);
        }
        return true;
    }();
    (void)hushed;
}
#else
// The browser's OpenAL speaks through WebAudio and writes nothing of the kind.
void HushSoundLibraries() {}
#endif

}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::Open() {
    constexpr const char* kSilent = "no sound device: playing silently";
    try {
        HushSoundLibraries();
        ALCdevice* device = alcOpenDevice(nullptr);
        if (!device) {
            Log::Info(kSilent);
            return nullptr;
        }
        ALCcontext* context = alcCreateContext(device, nullptr);
        if (!context || !alcMakeContextCurrent(context)) {
            if (context) alcDestroyContext(context);
            alcCloseDevice(device);
            Log::Info(kSilent);
            return nullptr;
        }
        std::unique_ptr<OpenAlOutput> out;
        try {
            out = std::make_unique<OpenAlOutput>(Token{}, device, context);
        } catch (...) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
            alcCloseDevice(device);
            throw;
        }
        // From here the output owns the device and context and gives them back if it fails.
        alGetError();
        for (int i = 0; i < kVoices; ++i) {
            ALuint source = 0;
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR) break;  // a device with fewer voices still plays
            // Every effect sounds in the middle, at full level whatever the listener does.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0, 0, 0);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0);
            out->voices_.push_back({source, 0, 0});
        }
        if (out->voices_.empty()) {
            Log::Info(kSilent);
            return nullptr;
        }
        const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
        Log::Info(std::string("sound: ") + (name ? name : "OpenAL") + ", " +
                  std::to_string(out->voices_.size()) + " voices");
        return out;
    } catch (const std::exception& e) {
        Log::Warning(std::string("sound device failed: ") + e.what() + "; playing silently");
    } catch (...) {
        Log::Warning("sound device failed: playing silently");
    }
    return nullptr;
}

OpenAlOutput::OpenAlOutput(Token, ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context) {
    voices_.reserve(kVoices);
    if (alcIsExtensionPresent(device_, "ALC_EXT_disconnect"))
        connected_ = alcGetEnumValue(device_, "ALC_CONNECTED");
}

OpenAlOutput::Key OpenAlOutput::KeyOf(const AudioClip& clip) {
    return {reinterpret_cast<std::uintptr_t>(clip.samples.data()), clip.samples.size(),
            clip.sampleRate};
}

OpenAlOutput::~OpenAlOutput() {
    Use();
    for (Voice& v : voices_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    for (const auto& [key, cached] : cache_)
        if (cached.buffer) alDeleteBuffers(1, &cached.buffer);
    if (!retired_.empty()) alDeleteBuffers(static_cast<ALsizei>(retired_.size()), retired_.data());
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlOutput::Use() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

ALint OpenAlOutput::State(const Voice& voice) const {
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    return state;
}

void OpenAlOutput::PlayOneShot(const AudioClip& clip, float volume) {
    if (paused_ || clip.samples.empty() || clip.sampleRate <= 0) return;
    Use();
    ALCint connected = ALC_TRUE;
    if (connected_) alcGetIntegerv(device_, connected_, 1, &connected);
    if (!connected) {
        if (!lost_) Log::Warning("the sound device went away: playing silently");
        lost_ = true;
        return;
    }
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return;
    Voice& voice = FreeOrOldestVoice();
    alSourceStop(voice.source);  // a voice that is still sounding is cut for the new effect
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice.source, AL_GAIN, volume > 0 ? std::min(volume, 1.0f) : 0.0f);
    alSourcePlay(voice.source);
    voice.buffer = buffer;
    voice.started = ++plays_;
    ReleaseRetired();
}

void OpenAlOutput::SetPaused(bool paused) {
    paused_ = paused;
    Use();
    std::vector<ALuint> sources;
    sources.reserve(voices_.size());
    const ALint from = paused ? AL_PLAYING : AL_PAUSED;
    for (const Voice& v : voices_)
        if (State(v) == from) sources.push_back(v.source);
    if (sources.empty()) return;
    // All at once, so effects that overlapped stay in step when they resume.
    if (paused)
        alSourcePausev(static_cast<ALsizei>(sources.size()), sources.data());
    else
        alSourcePlayv(static_cast<ALsizei>(sources.size()), sources.data());
}

int OpenAlOutput::playingSources() const {
    Use();
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [&](const Voice& v) { return State(v) == AL_PLAYING; }));
}

int OpenAlOutput::pausedSources() const {
    Use();
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [&](const Voice& v) { return State(v) == AL_PAUSED; }));
}

bool OpenAlOutput::playing(const AudioClip& clip) const {
    const auto it = cache_.find(KeyOf(clip));
    if (it == cache_.end() || !it->second.buffer ||
        it->second.fingerprint != Fingerprint(clip.samples))
        return false;
    Use();
    for (const Voice& v : voices_) {
        const ALint state = v.buffer == it->second.buffer ? State(v) : AL_STOPPED;
        if (state == AL_PLAYING || state == AL_PAUSED) return true;
    }
    return false;
}

int OpenAlOutput::buffers() const {
    int n = static_cast<int>(retired_.size());
    for (const auto& [key, cached] : cache_) n += cached.buffer != 0;
    return n;
}

ALuint OpenAlOutput::BufferFor(const AudioClip& clip) {
    const Key key = KeyOf(clip);
    const std::uint64_t fingerprint = Fingerprint(clip.samples);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        if (it->second.fingerprint == fingerprint) return it->second.buffer;
        // New samples where an old clip lived: its buffer goes once no voice plays it.
        if (it->second.buffer) retired_.push_back(it->second.buffer);
        cache_.erase(it);
    }
    Cached& cached = cache_[key];
    cached.fingerprint = fingerprint;
    if (clip.samples.size() > static_cast<std::size_t>(INT_MAX / 2)) {
        Log::Warning("sound " + clip.name + " is too long to play");
        return 0;
    }
    scratch_.resize(clip.samples.size());
    std::transform(clip.samples.begin(), clip.samples.end(), scratch_.begin(), ToPcm);
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() == AL_NO_ERROR) {
        alBufferData(buffer, AL_FORMAT_MONO16, scratch_.data(),
                     static_cast<ALsizei>(scratch_.size() * sizeof(std::int16_t)), clip.sampleRate);
        if (alGetError() == AL_NO_ERROR) {
            cached.buffer = buffer;
            return buffer;
        }
        alDeleteBuffers(1, &buffer);
    }
    // Kept as refused, so a clip the device cannot take is logged once, not at every play.
    Log::Warning("the sound device refused the sound " + clip.name);
    return 0;
}

OpenAlOutput::Voice& OpenAlOutput::FreeOrOldestVoice() {
    Voice* oldest = &voices_.front();
    for (Voice& v : voices_) {
        const ALint state = State(v);
        if (state != AL_PLAYING && state != AL_PAUSED) return v;
        if (v.started < oldest->started) oldest = &v;
    }
    return *oldest;
}

void OpenAlOutput::ReleaseRetired() {
    if (retired_.empty()) return;
    std::erase_if(retired_, [&](ALuint buffer) {
        for (Voice& v : voices_) {
            if (v.buffer != buffer) continue;
            const ALint state = State(v);
            if (state == AL_PLAYING || state == AL_PAUSED) return false;
            alSourcei(v.source, AL_BUFFER, 0);  // a buffer still attached cannot be deleted
            v.buffer = 0;
        }
        alDeleteBuffers(1, &buffer);
        return true;
    });
}

}  // namespace eq::desktop
