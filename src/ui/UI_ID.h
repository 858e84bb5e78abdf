// UI_ID — the identifiers of every screen, with the name of each screen's template ("UI/" + name).
#pragma once

#include <cstdint>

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
};

}  // namespace eq
