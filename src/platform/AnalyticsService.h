// AnalyticsService — the analytics facility: a start-up check that its dependencies are present
// (completing with a status, 0 meaning usable; the completion may come on another thread) and
// logging a named event with one named string parameter.
//
// MemoryAnalytics keeps the events in memory: the service of tests and of runs that send
// nothing anywhere. Its check completes at once with the status it is given.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eq {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(int status)> done) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameter,
                          std::string_view value) = 0;
};

class MemoryAnalytics : public AnalyticsService {
public:
    struct Event {
        std::string name, parameter, value;
    };

    explicit MemoryAnalytics(int checkStatus = 0) : checkStatus_(checkStatus) {}

    void CheckAndFixDependenciesAsync(std::function<void(int status)> done) override {
        done(checkStatus_);
    }
    void LogEvent(std::string_view name, std::string_view parameter,
                  std::string_view value) override {
        events.push_back({std::string(name), std::string(parameter), std::string(value)});
    }

    std::vector<Event> events;

private:
    int checkStatus_;
};

}  // namespace eq
