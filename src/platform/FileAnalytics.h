// FileAnalytics — the game's own analytics service: events are appended as JSON lines to a log
// in the data folder, one line per event:
//
//     {"time":"2026-12-23T18:40:02.125Z","name":"Level_Win","parameter":"Level","value":"3"}
//
// The start-up check runs on a worker thread: it makes the folder if need be and opens the log
// for appending; status 0 when that works, 1 when it does not. The completion is called on the
// worker thread. Lines are flushed as they are written, so a killed game keeps every event it
// sent; a write that fails is logged once and the game goes on.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/AnalyticsService.h"

namespace eq {

class FileAnalytics : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // The time stamp of a line: UTC, ISO 8601 with milliseconds. Tests may set their own.
    using Clock = std::function<std::string()>;

    explicit FileAnalytics(std::filesystem::path file, Clock clock = {});
    // Waits for a check still running.
    ~FileAnalytics() override;
    FileAnalytics(const FileAnalytics&) = delete;
    FileAnalytics& operator=(const FileAnalytics&) = delete;

    void CheckAndFixDependenciesAsync(std::function<void(int status)> done) override;
    void LogEvent(std::string_view name, std::string_view parameter,
                  std::string_view value) override;
    void WaitForCheck() override;
    const std::vector<AnalyticsEvent>& SentEvents() const override { return sent_; }

    const std::filesystem::path& file() const { return file_; }
    // The current UTC time as the log writes it.
    static std::string UtcNow();

private:
    std::filesystem::path file_;
    Clock clock_;
    std::thread check_;
    std::ofstream out_;  // opened by the first event after a good check
    bool failed_ = false;
    std::vector<AnalyticsEvent> sent_;
};

}  // namespace eq
