// ScopedLogCapture — collects the log lines written while it lives, for assertions.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace eq::test {

// Installs a recording sink on construction and puts the displaced one back on destruction. Nested
// captures must end in reverse order, or the sink of a dead capture is installed again.
class ScopedLogCapture {
public:
    ScopedLogCapture() {
        previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            // The line arrives as a view, so its text is copied to outlast the call.
            lines_.emplace_back(level, std::string(line));
        });
    }
    ~ScopedLogCapture() { Log::SetSink(std::move(previous_)); }
    // The installed sink holds this object's address, so a copy could not take over the capture.
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<std::pair<LogLevel, std::string>>& lines() const { return lines_; }
    // Whether some line contains text.
    bool Contains(std::string_view text) const {
        for (const auto& l : lines_)
            if (l.second.find(text) != std::string::npos) return true;
        return false;
    }
    int Count(LogLevel level) const {
        int n = 0;
        // Adds 1 on an exact match of level, else 0.
        for (const auto& l : lines_) n += l.first == level;
        return n;
    }

private:
    std::vector<std::pair<LogLevel, std::string>> lines_;
    Log::Sink previous_;
};

}  // namespace eq::test
