// UrlOpener — opens an address (the store page) with the system's handler.
//
// NOTE: the address is handed over as one argument of a program started without a shell, so no
// character in it can start another command. Only http, https and market addresses are opened.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eq {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens url; false (and a log line) when it is refused or the handler cannot be started.
    virtual bool Open(std::string_view url) = 0;
    // Whether url has a scheme we open and no control characters.
    static bool IsAcceptable(std::string_view url);
};

// Starts xdg-open (or the program given) with the address as its only argument.
class SystemUrlOpener final : public UrlOpener {
public:
    explicit SystemUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool Open(std::string_view url) override;

private:
    std::string program_;
};

// Keeps the addresses instead of opening them (headless runs, tests).
class RecordingUrlOpener final : public UrlOpener {
public:
    bool Open(std::string_view url) override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace eq
