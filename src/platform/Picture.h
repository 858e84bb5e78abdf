// Picture — an image the game paints for itself: skin icons, backgrounds, clouds, coins, stars,
// badges and button panels. Sprites and user-interface images name one ("BG/Hills").
//
// Pixels are 8-bit RGBA with straight (not premultiplied) alpha, rows from the top down. A
// picture meant to stretch as a panel gives the widths of its fixed borders; the middle stretches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eq {

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
    // Fixed borders in pixels for sliced drawing: left, bottom, right, top (0: none).
    int border[4] = {0, 0, 0, 0};
    // Set anew, unique for the run, every time the picture is painted (a registration that
    // replaces it repaints it), so a renderer can tell when to refresh its copy.
    std::uint32_t revision = 0;

    Picture() = default;
    Picture(std::string pictureName, int w, int h)
        : name(std::move(pictureName)),
          width(w),
          height(h),
          rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* pixel(int x, int y) {
        return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
    }
    const std::uint8_t* pixel(int x, int y) const {
        return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
    }
};

}  // namespace eq
