// AnalyticsManager — the game's only way to the analytics service. It checks the service once at
// start-up and then forwards fire-and-forget events; events before a good check, or after a
// failed one, are dropped. The check's result takes effect at a frame boundary (the end of the
// frame after the one that asked, or the first after that on which the service has answered),
// never in the middle of a frame on a worker's timing.
#pragma once

#include <string_view>

#include "core/Singleton.h"
#include "platform/Engine.h"

namespace eq {

class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    static constexpr const char* TypeName = "AnalyticsManager";

    static constexpr std::string_view New_Level_Win = "Level_Win";
    static constexpr std::string_view New_Level_Lose = "Level_Lose";
    static constexpr std::string_view New_Show_Ads = "Show_Ads";
    static constexpr std::string_view New_Load_Ads_Fail = "Load_Ads_Fail";
    static constexpr std::string_view New_Not_Show_Ads = "Not_Show_Ads";
    static constexpr std::string_view Type_Level = "Level";
    static constexpr std::string_view Type_Ads = "Ads_Type";
    static constexpr std::string_view Value_Reward = "Reward";
    static constexpr std::string_view Value_Inter = "Inter";

    // The ready flag: set once, on the main thread, when a good check has taken effect.
    bool initializeAnalytics = false;

    void PushNewEvent(std::string_view name, std::string_view type, std::string_view value);

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace eq
