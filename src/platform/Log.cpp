/*
 * Sends every log line through Write, which holds one mutex while it hands the line to the
 * installed sink or, without one, prints it to stderr.
 */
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

Log::Sink Log::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

void Log::SetVerbose(bool verbose) {
    g_verbose = verbose;
}

}  // namespace eq
