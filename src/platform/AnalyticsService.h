// AnalyticsService — the analytics facility: a start-up check that its dependencies are present
// (completing with a status, 0 meaning usable; the completion may come on another thread) and
// logging a named event with one named string parameter. Every service also remembers the
// events it has sent this run, which the automation prints.
//
// MemoryAnalytics keeps the events in memory only: the service of tests and of runs that send
// nothing anywhere. Its check completes at once with the status it is given. FileAnalytics
// (FileAnalytics.h) is the game's own service.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eq {

struct AnalyticsEvent {
    std::string name, parameter, value;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(int status)> done) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameter,
                          std::string_view value) = 0;
    // Blocks until a check still running has completed (its completion included); the caller of
    // the check calls it before it goes away.
    virtual void WaitForCheck() {}
    // The events sent this run, oldest first (main thread only).
    virtual const std::vector<AnalyticsEvent>& SentEvents() const = 0;
};

class MemoryAnalytics : public AnalyticsService {
public:
    using Event = AnalyticsEvent;

    explicit MemoryAnalytics(int checkStatus = 0) : checkStatus_(checkStatus) {}

    void CheckAndFixDependenciesAsync(std::function<void(int status)> done) override {
        done(checkStatus_);
    }
    void LogEvent(std::string_view name, std::string_view parameter,
                  std::string_view value) override {
        events.push_back({std::string(name), std::string(parameter), std::string(value)});
    }
    const std::vector<AnalyticsEvent>& SentEvents() const override { return events; }

    std::vector<Event> events;

private:
    int checkStatus_;
};

}  // namespace eq
