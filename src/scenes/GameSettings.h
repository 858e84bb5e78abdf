// GameSettings — the values a build sets rather than the code: identifiers and scene timings.
#pragma once

namespace eq {

struct GameSettings {
    // The application's package identifier; the store link is built from it.
    static constexpr const char* kPackageName = "com.equipoise.balance";
    // Seconds the loading scene shows before the game scene loads.
    static constexpr float kLoadingTime = 1.5f;
    // Resource paths of the two tables.
    static constexpr const char* kItemTable = "Data/ItemData";
    static constexpr const char* kLevelTable = "Data/LevelData";
    // The advertising service's application keys (8 hexadecimal digits) and the placements a
    // rewarded video is shown at. Only the Android key and placement are used; the iOS ones
    // are kept for that build.
    static constexpr const char* kAdsAppKeyAndroid = "5c3e9a1f";
    static constexpr const char* kAdsPlacementAndroid = "DefaultRewardedVideo";
    static constexpr const char* kAdsAppKeyIOS = "7b2d4f60";
    static constexpr const char* kAdsPlacementIOS = "DefaultRewardedVideo";
};

}  // namespace eq
