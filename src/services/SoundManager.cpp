#include "services/SoundManager.h"

#include "core/Cache.h"

namespace eq {

SoundManager::SoundManager() {
    SoundNames = {
        {SoundID::Balance, "SFX_Balance"},
        {SoundID::Click, "SFX_Click"},
        {SoundID::GetGold, "SFX_GetGold"},
        {SoundID::ItemMove_1, "SFX_Item_Move_1"},
        {SoundID::ItemMove_2, "SFX_Item_Move_2"},
        {SoundID::ItemMove_3, "SFX_Item_Move_3"},
        {SoundID::ItemSelect, "SFX_ItemSelect"},
        {SoundID::Win, "SFX_Win"},
        {SoundID::Star, "SFX_Ping"},
        {SoundID::Nope, "SFX_Nope"},
    };
    for (const auto& [id, name] : SoundNames) paths_[static_cast<size_t>(id)] = kFolder + name;
}

void SoundManager::Start() {
    StartCoroutine(IELoad());
}

Routine SoundManager::IELoad() {
    co_await Cache::GetWFSCache(1);
    isLoaded = true;
}

void SoundManager::PlayFx(SoundID ID) {
    if (!userData || !userData->soundIsOn || !isLoaded || !source) return;
    if (const AudioClip* clip = world().resources().LoadSound(paths_[static_cast<size_t>(ID)]))
        source->PlayOneShot(*clip);
}

void SoundManager::PlayFxMove() {
    if (!userData || !userData->soundIsOn) return;
    // The upper end is excluded, so r runs from 0 to 29 and ten of its thirty values pick
    // ItemMove_1.
    const int r = Random::Range(0, 30);
    PlayFx(r <= 9 ? SoundID::ItemMove_1 : SoundID::ItemMove_2);
}

}  // namespace eq
