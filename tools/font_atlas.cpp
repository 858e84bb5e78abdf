// font_atlas — bakes the user-interface font's start-up glyphs (printable ASCII, the
// missing-glyph box, U+FFFD) as distance fields once, at build time, into the atlas file the
// game loads instead of baking them at every start (see FontAtlas.h). Both the window's build
// and the browser's run it on the font they ship.
//
//     font_atlas FONT.ttf OUT.sdf            bakes and writes the atlas
//     font_atlas --check FONT.ttf ATLAS.sdf  loads the font both ways, baking and from the
//                                            file, and exits 1 unless the two give the same
//                                            atlas bytes and the same text
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/FontAtlas.h"

namespace {

using eq::desktop::FontAtlas;
using eq::desktop::GlyphQuad;

int Usage() {
    std::fprintf(stderr,
                 "usage: font_atlas FONT.ttf OUT.sdf\n"
                 "       font_atlas --check FONT.ttf ATLAS.sdf\n");
    return 2;
}

bool SameAtlas(const FontAtlas& a, const FontAtlas& b, const char* when) {
    const auto x = a.atlas(), y = b.atlas();
    if (x.width != y.width || x.height != y.height) {
        std::fprintf(stderr, "font_atlas: %s, the atlases are %d x %d and %d x %d\n", when,
                     x.width, x.height, y.width, y.height);
        return false;
    }
    const std::size_t n = static_cast<std::size_t>(x.width) * x.height;
    for (std::size_t i = 0; i < n; ++i)
        if (x.pixels[i] != y.pixels[i]) {
            std::fprintf(stderr, "font_atlas: %s, pixel (%zu, %zu) is %d baked and %d prebuilt\n",
                         when, i % x.width, i / x.width, x.pixels[i], y.pixels[i]);
            return false;
        }
    return true;
}

bool SameQuads(const std::vector<GlyphQuad>& a, const std::vector<GlyphQuad>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const GlyphQuad &p = a[i], &q = b[i];
        if (p.x0 != q.x0 || p.y0 != q.y0 || p.x1 != q.x1 || p.y1 != q.y1 || p.u0 != q.u0 ||
            p.v0 != q.v0 || p.u1 != q.u1 || p.v1 != q.v1)
            return false;
    }
    return true;
}

int Check(const char* ttf, const char* file) {
    std::string error;
    const auto baked = FontAtlas::Load(ttf, &error);
    if (!baked) {
        std::fprintf(stderr, "font_atlas: %s\n", error.c_str());
        return 1;
    }
    const auto prebuilt = FontAtlas::Load(ttf, &error, file);
    if (!prebuilt || !prebuilt->fromPrebuilt()) {
        std::fprintf(stderr, "font_atlas: %s was not taken (see the warning above)\n", file);
        return 1;
    }
    if (!SameAtlas(*baked, *prebuilt, "at load")) return 1;
    // Every start-up glyph, then letters neither has yet: the free space came back too, so
    // the next glyphs land where baking would have put them.
    std::string text;
    for (char c = 0x20; c < 0x7F; ++c) text += c;
    text += "\n\xC3\x9F\xE2\x82\xAC\xD0\x96\xE2\x80\xA6\xEF\xBF\xBD";  // ß € Ж … U+FFFD
    std::vector<GlyphQuad> a, b;
    for (float size : {18.0f, 48.0f, 130.0f}) {
        baked->Layout(text, size, FontAtlas::Align::Center, 0, a);
        prebuilt->Layout(text, size, FontAtlas::Align::Center, 0, b);
        if (!SameQuads(a, b)) {
            std::fprintf(stderr, "font_atlas: the text at %g px is laid out differently\n", size);
            return 1;
        }
    }
    if (!SameAtlas(*baked, *prebuilt, "after more letters")) return 1;
    std::printf("font_atlas: %s gives the same atlas and text as baking %s\n", file, ttf);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--check") return Check(argv[2], argv[3]);
    if (argc != 3 || argv[1][0] == '-') return Usage();
    std::string error;
    const auto font = FontAtlas::Load(argv[1], &error);
    if (!font || !font->Save(argv[2], &error)) {
        std::fprintf(stderr, "font_atlas: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
