// Color — red, green, blue and alpha as floats from 0 to 1.
#pragma once

namespace eq {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    // From 0-255 channels, the way colours are usually picked.
    static constexpr Color Bytes(int red, int green, int blue, int alpha = 255) {
        return Color(red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f);
    }
    static constexpr Color white() { return Color(1, 1, 1, 1); }
    static constexpr Color black() { return Color(0, 0, 0, 1); }
    static constexpr Color clear() { return Color(0, 0, 0, 0); }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace eq
