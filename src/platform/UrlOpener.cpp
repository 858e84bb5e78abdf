#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/Log.h"

extern char** environ;

namespace eq {

bool UrlOpener::IsAcceptable(std::string_view url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    for (std::string_view scheme : {"https://", "http://", "market://"})
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
    return false;
}

bool SystemUrlOpener::Open(std::string_view url) {
    if (!IsAcceptable(url)) {
        Log::Warning("refused to open an address that is not http, https or market");
        return false;
    }
#if defined(__EMSCRIPTEN__)
    // A page starts no programs; the browser build opens addresses with its own opener.
    Log::Warning("no program can open an address here");
    return false;
#else
    std::string address(url);
    std::vector<char*> argv{program_.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Warning(std::string("could not start ") + program_ + ": " + std::strerror(rc));
        return false;
    }
    // The handler detaches by itself; reap it so no zombie stays behind.
    int status = 0;
    waitpid(pid, &status, 0);
    return true;
#endif
}

bool RecordingUrlOpener::Open(std::string_view url) {
    if (!IsAcceptable(url)) return false;
    opened_.emplace_back(url);
    return true;
}

}  // namespace eq
