/*
 * Saves and loads 8-bit RGBA pictures through the stb libraries, whose bodies are compiled here,
 * so no other source of the program may define the two IMPLEMENTATION macros.
 */
#include "platform/desktop/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace eq::desktop {

bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    // Sizes are widened before multiplying, since width * height * 4 could overflow an int.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    return stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

bool ReadPng(const std::filesystem::path& file, int& width, int& height,
             std::vector<std::uint8_t>& rgba) {
    int channels = 0;
    // The final 4 makes stb expand the picture to RGBA, whatever channels says the file held.
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) return false;
    rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace eq::desktop
