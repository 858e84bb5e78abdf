/*
 * Keeps each event in memory and appends it to the log as one line, flushed at once. The start-up
 * check probes the same path on a worker thread, sharing no members with the event path; starting
 * another check or destroying the object first joins that thread.
 */
#include "platform/FileAnalytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/JsonText.h"
#include "platform/Log.h"

namespace eq {

FileAnalytics::FileAnalytics(std::filesystem::path file, Clock clock)
    : file_(std::move(file)), clock_(clock ? std::move(clock) : Clock(&FileAnalytics::UtcNow)) {}

FileAnalytics::~FileAnalytics() {
    WaitForCheck();
}

void FileAnalytics::WaitForCheck() {
    if (check_.joinable()) check_.join();
}

void FileAnalytics::CheckAndFixDependenciesAsync(std::function<void(int status)> done) {
    // Assigning to a std::thread that is still joinable ends the program, so an earlier check is
    // joined first. For the same reason done must not call WaitForCheck: it runs on the worker,
    // which cannot join itself.
    WaitForCheck();
    // The worker touches only the file system and its own copy of the path.
    check_ = std::thread([path = file_, done = std::move(done)] {
        std::error_code ec;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        // Append mode creates a missing file and leaves existing lines alone.
        std::ofstream probe(path, std::ios::app);
        const int status = probe.good() ? 0 : 1;
        if (done) done(status);
    });
}

void FileAnalytics::LogEvent(std::string_view name, std::string_view parameter,
                             std::string_view value) {
    sent_.push_back({std::string(name), std::string(parameter), std::string(value)});
    // After one failed write the file is not tried again, but sent_ goes on growing.
    if (failed_) return;
    if (!out_.is_open()) out_.open(file_, std::ios::app);
    out_ << AnalyticsEventLine(clock_(), name, parameter, value) << '\n';
    out_.flush();
    if (!out_) {
        failed_ = true;
        Log::Warning("analytics: could not write " + file_.string() + "; events are not kept");
    }
}

std::string FileAnalytics::UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The remainder keeps the part below a second: 5125 ms since the epoch gives 125.
    const int millis =
        static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buf[80];  // room for any int the fields could hold
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 print as 2026-12.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return buf;
}

}  // namespace eq
