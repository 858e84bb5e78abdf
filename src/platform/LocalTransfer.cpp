#include "platform/LocalTransfer.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Log.h"

namespace eq {

namespace {

// A save code is a line; anything much larger is not one, and is not read into memory.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

}  // namespace

bool LocalTransfer::Copy(const std::string& text) {
    if (writeClipboard) return writeClipboard(text);
    clipboard_ = text;
    return true;
}

std::string LocalTransfer::Save(const std::string& text) {
    if (file_.empty()) {
        memoryFile_ = text + '\n';  // as the file on disk holds it
        return kFileName;
    }
    // Written beside the old file and moved over it, so a failed write keeps the last save.
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path part = file_;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text << '\n';
        out.flush();
        if (!out) {
            Log::Warning("save code: cannot write " + part.string());
            std::filesystem::remove(part, ec);
            return {};
        }
    }
    std::filesystem::rename(part, file_, ec);
    if (ec) {
        Log::Warning("save code: cannot write " + file_.string() + " (" + ec.message() + ")");
        std::filesystem::remove(part, ec);
        return {};
    }
    return file_.string();
}

void LocalTransfer::Request(Source source) {
    Received answer;
    answer.source = source;
    std::optional<std::string> text = source == Source::Clipboard ? clipboard() : fileText();
    answer.ok = text.has_value();
    if (text) answer.text = std::move(*text);
    answers_.push_back(std::move(answer));
}

std::optional<SaveTransfer::Received> LocalTransfer::Take() {
    if (answers_.empty()) return std::nullopt;
    Received answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

std::optional<std::string> LocalTransfer::clipboard() const {
    if (readClipboard) return readClipboard();
    return clipboard_;
}

void LocalTransfer::SetClipboard(std::string text) {
    if (writeClipboard)
        writeClipboard(text);
    else
        clipboard_ = std::move(text);
}

std::optional<std::string> LocalTransfer::fileText() const {
    if (file_.empty()) return memoryFile_;
    // Only a regular file of a sensible size: a pipe or a device would block, a huge file is no
    // save code.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file_, ec)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file_, ec);
    if (ec || size > kMaxFileBytes) return std::nullopt;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace eq
