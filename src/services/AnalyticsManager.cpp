#include "services/AnalyticsManager.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace eq {

namespace {
// Where the check's completion leaves its status, from whatever thread it comes on.
struct CheckResult {
    std::mutex mutex;
    std::optional<int> status;
};
}  // namespace

void AnalyticsManager::Start() {
    auto result = std::make_shared<CheckResult>();
    world().analytics().CheckAndFixDependenciesAsync([result](int status) {
        std::lock_guard<std::mutex> lock(result->mutex);
        result->status = status;
    });
    // The status takes effect at the end of the next frame, however fast the check was, so the
    // same run keeps or drops the same early events every time.
    world().CompleteAtFrameEnd([self = Ref<AnalyticsManager>(this), result] {
        AnalyticsManager* manager = self.get();
        if (!manager) return true;
        manager->world().analytics().WaitForCheck();  // a check on a worker ends here
        std::optional<int> status;
        {
            std::lock_guard<std::mutex> lock(result->mutex);
            status = result->status;
        }
        if (!status) return false;  // a service that answers later: look again next frame
        if (*status == 0)
            manager->initializeAnalytics = true;
        else
            Log::Error("analytics: dependency check failed with status " +
                       std::to_string(*status));
        return true;
    });
}

void AnalyticsManager::OnDestroy() {
    // The check's completion must not outlive the service it reports on.
    world().analytics().WaitForCheck();
}

void AnalyticsManager::PushNewEvent(std::string_view name, std::string_view type,
                                    std::string_view value) {
    if (!initializeAnalytics) return;
    world().analytics().LogEvent(name, type, value);
}

}  // namespace eq
