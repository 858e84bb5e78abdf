#include "platform/Log.h"

#include <cstdio>
#include <utility>

namespace eq {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool g_verbose = true;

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
    if (const Sink& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    if (level == LogLevel::Info && !g_verbose) return;
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

void Log::SetVerbose(bool verbose) {
    g_verbose = verbose;
}

}  // namespace eq
