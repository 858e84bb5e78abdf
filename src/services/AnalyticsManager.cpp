#include "services/AnalyticsManager.h"

#include <string>

namespace eq {

void AnalyticsManager::Start() {
    world().analytics().CheckAndFixDependenciesAsync([this](int status) {
        if (status == 0)
            initializeAnalytics.store(true);
        else
            Log::Error("analytics: dependency check failed with status " + std::to_string(status));
    });
}

void AnalyticsManager::OnDestroy() {
    // The check's completion writes into this component; it must not outlive it.
    world().analytics().WaitForCheck();
}

void AnalyticsManager::PushNewEvent(std::string_view name, std::string_view type,
                                    std::string_view value) {
    if (!initializeAnalytics.load()) return;
    world().analytics().LogEvent(name, type, value);
}

}  // namespace eq
