// PngFile — writes and reads PNG pictures (screenshots, and the checks made on them).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace eq::desktop {

// Writes RGBA pixels (rows from the top); false when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba);
// Reads a PNG as RGBA; false when it is missing or not a picture.
bool ReadPng(const std::filesystem::path& file, int& width, int& height,
             std::vector<std::uint8_t>& rgba);

}  // namespace eq::desktop
