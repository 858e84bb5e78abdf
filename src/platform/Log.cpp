#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace eq {

namespace {
Log::Sink& CurrentSink() {
    // Built on first use, so logging works even during static initialisation.
    static Log::Sink sink;
    return sink;
}
std::atomic<bool> g_verbose{true};
// A worker thread (the analytics start-up check) may log while the main thread does.
std::mutex g_logMutex;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(g_logMutex);
    // The sink runs under the non-recursive lock and receives Info lines even when verbose is off.
    if (const Sink& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    if (level == LogLevel::Info && !g_verbose) return;
    // A string_view need not end in a null, hence the explicit length.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

void Log::Write(LogLevel level, std::initializer_list<std::string_view> parts) {
    size_t size = 0;
    for (std::string_view part : parts) size += part.size();
    // Room for any line the game writes in play; a longer one is joined on the heap.
    constexpr size_t kRoom = 512;
    if (size > kRoom) {
        std::string line;
        line.reserve(size);
        for (std::string_view part : parts) line += part;
        Write(level, line);
        return;
    }
    char line[kRoom];
    size_t at = 0;
    for (std::string_view part : parts) {
        part.copy(line + at, part.size());
        at += part.size();
    }
    Write(level, std::string_view(line, at));
}

Log::Sink Log::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

void Log::SetVerbose(bool verbose) {
    g_verbose = verbose;
}

}  // namespace eq
