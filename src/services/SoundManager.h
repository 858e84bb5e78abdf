// SoundManager — plays the game's short effects, one-shot and overlapping, through one audio
// source. Silent while the profile's sound switch is off and for the first second after the
// game scene starts.
#pragma once

#include <array>
#include <map>
#include <string>

#include "core/Enums.h"
#include "core/Singleton.h"
#include "data/UserData.h"
#include "platform/Engine.h"

namespace eq {

class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr const char* TypeName = "SoundManager";
    static constexpr const char* kFolder = "Sound/";

    SoundManager();

    // ---- Set up with the scene ----
    UserData* userData = nullptr;
    AudioSource* source = nullptr;

    std::map<SoundID, std::string> SoundNames;  // effect -> resource name
    bool isLoaded = false;

    // Plays the effect once (sound on, and a second after start-up); a missing resource plays
    // nothing.
    void PlayFx(SoundID ID);
    // One of the two move sounds, the first a third of the time.
    void PlayFxMove();

protected:
    void Start() override;

private:
    Routine IELoad();
    std::array<std::string, 10> paths_;  // "Sound/" + name, built once
};

}  // namespace eq
