// DataDir — where the game keeps the player's files (the profile store) on this machine.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace eq {

class DataDir {
public:
    // Name of the profile store inside the data folder.
    static constexpr std::string_view kProfileFile = "profile.db";

    // $XDG_DATA_HOME/equipoise when XDG_DATA_HOME is an absolute path (relative values are to be
    // ignored, as the XDG rules say), else $HOME/.local/share/equipoise, else ./equipoise-data.
    static std::filesystem::path Default();

    // Creates dir and its parents if needed; true when dir is a folder afterwards. Never throws.
    static bool Ensure(const std::filesystem::path& dir);
    // Same, and tells why it failed.
    static bool Ensure(const std::filesystem::path& dir, std::error_code& error);
};

}  // namespace eq
