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
};

}  // namespace eq
