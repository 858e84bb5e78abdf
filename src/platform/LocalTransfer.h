// LocalTransfer — the SaveTransfer of the native game: the file is one text file (in the data
// folder, or a path given on the command line), the clipboard the window's, or one held in
// memory when there is no window (headless runs, tests, scripts).
//
// Every request is answered at once, so the answer is there to take in the same frame.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/SaveTransfer.h"

namespace eq {

class LocalTransfer final : public SaveTransfer {
public:
    static constexpr const char* kFileName = "equipoise-save.txt";

    // file: where Save writes and a file request reads; empty keeps the file in memory too.
    explicit LocalTransfer(std::filesystem::path file = {}) : file_(std::move(file)) {}

    bool Copy(const std::string& text) override;
    std::string Save(const std::string& text) override;
    void Request(Source source) override;
    std::optional<Received> Take() override;

    // The window's clipboard (the desktop backend sets both); unset, the clipboard is memory.
    std::function<bool(const std::string&)> writeClipboard;
    std::function<std::optional<std::string>()> readClipboard;

    // What the clipboard and the file hold (the automation shows and sets them).
    std::optional<std::string> clipboard() const;
    void SetClipboard(std::string text);
    std::optional<std::string> fileText() const;
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::optional<std::string> clipboard_;
    std::optional<std::string> memoryFile_;
    std::deque<Received> answers_;
};

}  // namespace eq
