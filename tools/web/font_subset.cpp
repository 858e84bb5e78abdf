// font_subset — a copy of a TrueType font with only the glyphs the game draws, for the browser
// build's download:
//
//     font_subset IN.ttf OUT.ttf SOURCE...
//
// The glyphs kept are printable ASCII and every other character that appears in the SOURCE files
// (the game's code and content, read as UTF-8), with the glyphs they are built from. Every glyph
// keeps its number, so the character map, the advances and the kerning stay as they are; the
// outlines of the others are emptied. Tables the game's text drawing (stb_truetype) does not read
// — hinting, substitutions, names, glyph names — are left out. The copy is opened again and
// checked: each kept character must still have its outline.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t U32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
           std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}
std::uint16_t U16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}
void Put32(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}

bool Read(const char* path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// The code points of a UTF-8 text (malformed bytes are skipped).
void CodePoints(const Bytes& text, std::set<int>& out) {
    for (std::size_t i = 0; i < text.size();) {
        const std::uint8_t c = text[i];
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n < 0 || i + n >= text.size() + (n == 0 ? 1 : 0)) {
            ++i;
            continue;
        }
        int cp = n == 0 ? c : c & (0x3F >> n);
        bool ok = true;
        for (int k = 1; k <= n; ++k) {
            if ((text[i + k] & 0xC0) != 0x80) ok = false;
            cp = cp << 6 | (text[i + k] & 0x3F);
        }
        if (ok && cp >= 0x80) out.insert(cp);
        i += ok ? n + 1 : 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: font_subset IN.ttf OUT.ttf SOURCE...\n");
        return 2;
    }
    Bytes font;
    if (!Read(argv[1], font) || font.size() < 12) {
        std::fprintf(stderr, "font_subset: cannot read %s\n", argv[1]);
        return 1;
    }
    std::set<int> wanted;
    for (int c = 0x20; c < 0x7F; ++c) wanted.insert(c);
    for (int i = 3; i < argc; ++i) {
        Bytes text;
        if (Read(argv[i], text)) CodePoints(text, wanted);
    }

    std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> tables;  // offset, length
    const int count = U16(font, 4);
    for (int i = 0; i < count; ++i) {
        const std::size_t r = 12 + 16 * static_cast<std::size_t>(i);
        tables[std::string(font.begin() + r, font.begin() + r + 4)] = {U32(font, r + 8),
                                                                       U32(font, r + 12)};
    }
    for (const char* t : {"head", "maxp", "loca", "glyf", "cmap", "hhea", "hmtx"})
        if (!tables.count(t)) {
            std::fprintf(stderr, "font_subset: %s has no %s table\n", argv[1], t);
            return 1;
        }
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, font.data(), 0)) return 1;
    const int glyphs = U16(font, tables["maxp"].first + 4);
    const bool longLoca = static_cast<std::int16_t>(U16(font, tables["head"].first + 50)) != 0;
    const std::uint32_t loca = tables["loca"].first, glyf = tables["glyf"].first;
    auto glyphSpan = [&](int g) {
        const std::uint32_t a = longLoca ? U32(font, loca + 4 * g) : 2u * U16(font, loca + 2 * g);
        const std::uint32_t b =
            longLoca ? U32(font, loca + 4 * (g + 1)) : 2u * U16(font, loca + 2 * (g + 1));
        return std::pair<std::uint32_t, std::uint32_t>(glyf + a, b - a);
    };

    // The glyphs of the wanted characters, and the parts of composite ones.
    std::set<int> keep{0};
    std::vector<int> todo;
    for (int cp : wanted)
        if (const int g = stbtt_FindGlyphIndex(&info, cp)) todo.push_back(g);
    while (!todo.empty()) {
        const int g = todo.back();
        todo.pop_back();
        if (g < 0 || g >= glyphs || !keep.insert(g).second) continue;
        const auto [at, len] = glyphSpan(g);
        if (len < 10 || static_cast<std::int16_t>(U16(font, at)) >= 0) continue;
        for (std::size_t p = at + 10;;) {  // a composite: its components
            const std::uint16_t flags = U16(font, p);
            todo.push_back(U16(font, p + 2));
            p += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008) p += 2;
            else if (flags & 0x0040) p += 4;
            else if (flags & 0x0080) p += 8;
            if (!(flags & 0x0020)) break;
        }
    }

    Bytes newGlyf, newLoca;
    for (int g = 0; g < glyphs; ++g) {
        if (longLoca) Put32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));
        else Put16(newLoca, static_cast<std::uint16_t>(newGlyf.size() / 2));
        if (!keep.count(g)) continue;
        const auto [at, len] = glyphSpan(g);
        newGlyf.insert(newGlyf.end(), font.begin() + at, font.begin() + at + len);
        while (newGlyf.size() % 4) newGlyf.push_back(0);
    }
    if (longLoca) Put32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));
    else Put16(newLoca, static_cast<std::uint16_t>(newGlyf.size() / 2));

    std::map<std::string, Bytes> out;
    for (const char* t : {"OS/2", "cmap", "head", "hhea", "hmtx", "maxp", "kern", "GPOS", "GDEF"})
        if (tables.count(t)) {
            const auto [at, len] = tables[t];
            out[t] = Bytes(font.begin() + at, font.begin() + at + len);
        }
    out["glyf"] = newGlyf;
    out["loca"] = newLoca;
    if (tables.count("post")) {  // glyph names left out: version 3
        const auto [at, len] = tables["post"];
        Bytes post(font.begin() + at, font.begin() + at + std::min<std::uint32_t>(len, 32));
        post.resize(32, 0);
        post[0] = 0, post[1] = 3, post[2] = 0, post[3] = 0;
        out["post"] = post;
    }
    for (int k = 8; k < 12; ++k) out["head"][k] = 0;  // the whole-font checksum is not kept

    Bytes file;
    Put32(file, U32(font, 0));
    const auto n = static_cast<std::uint16_t>(out.size());
    int log2 = 0;
    while ((2 << log2) <= n) ++log2;
    Put16(file, n);
    Put16(file, static_cast<std::uint16_t>(16 << log2));
    Put16(file, static_cast<std::uint16_t>(log2));
    Put16(file, static_cast<std::uint16_t>(n * 16 - (16 << log2)));
    std::uint32_t offset = 12 + 16u * n;
    Bytes body;
    for (auto& [tag, data] : out) {
        std::uint32_t sum = 0;
        Bytes padded = data;
        while (padded.size() % 4) padded.push_back(0);
        for (std::size_t i = 0; i < padded.size(); i += 4) sum += U32(padded, i);
        file.insert(file.end(), tag.begin(), tag.end());
        Put32(file, sum);
        Put32(file, offset + static_cast<std::uint32_t>(body.size()));
        Put32(file, static_cast<std::uint32_t>(data.size()));
        body.insert(body.end(), padded.begin(), padded.end());
    }
    file.insert(file.end(), body.begin(), body.end());

    // The copy must still draw every character kept.
    stbtt_fontinfo check;
    if (!stbtt_InitFont(&check, file.data(), 0)) {
        std::fprintf(stderr, "font_subset: the copy is not a font\n");
        return 1;
    }
    int missing = 0;
    for (int cp : wanted) {
        const int g = stbtt_FindGlyphIndex(&check, cp);
        if (g == 0) {
            if (cp >= 0x80) std::fprintf(stderr, "font_subset: the font has no U+%04X\n", cp);
            continue;
        }
        if (cp != 0x20 && stbtt_IsGlyphEmpty(&info, g) != stbtt_IsGlyphEmpty(&check, g)) ++missing;
    }
    if (missing) {
        std::fprintf(stderr, "font_subset: %d characters lost their outline\n", missing);
        return 1;
    }
    std::ofstream o(argv[2], std::ios::binary);
    o.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!o) {
        std::fprintf(stderr, "font_subset: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("font_subset: %zu characters, %zu of %d glyphs, %zu bytes\n", wanted.size(),
                keep.size(), glyphs, file.size());
    return 0;
}
