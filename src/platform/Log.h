// Log — the engine's diagnostic log.
//
// Diagnostic lines are not an interface: they go to standard error by default, prefixed with their
// level; any thread may write (one line at a time; a sink must not log itself). Tests swap the sink
// to capture what was written (see ScopedLogCapture in tests/support).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eq {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Writes one diagnostic line.
    static void Write(LogLevel level, std::string_view line);
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

    // Replaces the sink and returns the previous one; an empty sink restores standard error.
    static Sink SetSink(Sink sink);
    // Drops Info lines when false (the executable's --quiet).
    static void SetVerbose(bool verbose);
};

}  // namespace eq
