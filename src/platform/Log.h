// Log — the engine's diagnostic log.
//
// Diagnostic lines are not an interface: they go to standard error by default, prefixed with their
// level; any thread may write (one line at a time; a sink must not log itself). Tests swap the sink
// to capture what was written (see ScopedLogCapture in tests/support).
//
// A line made of parts (Log::Info({"advert failed: ", error})) is joined in a fixed buffer, not
// in a std::string, so a frame that logs allocates nothing; a line longer than the buffer is
// still written whole (joined on the heap).
#pragma once

#include <functional>
#include <initializer_list>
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
    // Writes one line joined from its parts.
    static void Write(LogLevel level, std::initializer_list<std::string_view> parts);
    static void Info(std::initializer_list<std::string_view> parts) {
        Write(LogLevel::Info, parts);
    }
    static void Warning(std::initializer_list<std::string_view> parts) {
        Write(LogLevel::Warning, parts);
    }
    static void Error(std::initializer_list<std::string_view> parts) {
        Write(LogLevel::Error, parts);
    }

    // Replaces the sink and returns the previous one; an empty sink restores standard error.
    static Sink SetSink(Sink sink);
    // Drops Info lines when false (the executable's --quiet).
    static void SetVerbose(bool verbose);
};

}  // namespace eq
