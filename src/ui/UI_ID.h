// UI_ID — the identifiers of every screen, with the name of each screen's template ("UI/" + name).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eq {

enum class UI_ID : std::int32_t {
    GamePlay = 0,
    BlockRaycast = 1,
    MainMenu = 2,
    Shop = 3,
    Challenge = 4,
    Setting = 5,
    Event = 6,
    Victory = 7,
    ChallengeGame = 8,
    CashAds = 9,
    Reward = 10,
    GetMoves = 11,
    Fail = 12,
    Chest = 13,
    Tutorial_1 = 14,
    OnlyChance = 15,
    DailyGift = 16,
    RateUs = 17,
    Tutorial_2 = 18,
    SaveCode = 19,  // the save code pop-up, opened from the settings over the menu
};

constexpr std::size_t kScreenCount = 20;

// The identifier's own name ("MainMenu"), as the automation reports screens.
constexpr std::string_view ScreenIdName(UI_ID id) {
    constexpr std::array<std::string_view, kScreenCount> names{
        "GamePlay",   "BlockRaycast",  "MainMenu",  "Shop",   "Challenge",  "Setting", "Event",
        "Victory",    "ChallengeGame", "CashAds",   "Reward", "GetMoves",   "Fail",    "Chest",
        "Tutorial_1", "OnlyChance",    "DailyGift", "RateUs", "Tutorial_2", "SaveCode"};
    const auto i = static_cast<std::size_t>(id);
    return i < names.size() ? names[i] : "?";
}

}  // namespace eq
