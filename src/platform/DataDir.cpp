#include "platform/DataDir.h"

#include <cstdlib>

namespace eq {

namespace {
// An unset and an empty variable mean the same to the XDG rules.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}
}  // namespace

std::filesystem::path DataDir::Default() {
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME")) {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / "equipoise";
    }
    if (const char* home = NonEmptyEnv("HOME"))
        return std::filesystem::path(home) / ".local" / "share" / "equipoise";
    return std::filesystem::path(".") / "equipoise-data";
}

bool DataDir::Ensure(const std::filesystem::path& dir) {
    std::error_code ignored;
    return Ensure(dir, ignored);
}

bool DataDir::Ensure(const std::filesystem::path& dir, std::error_code& error) {
    error.clear();
    if (dir.empty()) {
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    std::filesystem::create_directories(dir, error);
    if (error) return false;
    // create_directories reports no error when a plain file already sits at dir.
    if (!std::filesystem::is_directory(dir, error)) {
        if (!error) error = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

}  // namespace eq
