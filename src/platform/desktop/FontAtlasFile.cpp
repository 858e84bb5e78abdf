// FontAtlas: the prebuilt atlas file — Save writes the glyphs baked so far, TakePrebuilt takes
// them back for Load, all or nothing.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

#include "platform/desktop/FontAtlas.h"

namespace eq::desktop {

namespace {

// Little-endian throughout:
//   "EQSDF1\r\n"                                  8 bytes, the format and its version
//   u64 FNV-1a hash of the font file, u32 its size
//   f32 baseSize, i32 padding, f32 onEdge, f32 distanceScale (the field's parameters)
//   i32 atlas width, i32 height, i32 glyphs in the font
//   i32 n, then n x (i32 glyph, x, y, width, height, xoff, yoff): the baked glyphs
//   i32 n, then n x (i32 y, height, x): the shelves; i32 the shelves' bottom row
//   width x bottom bytes: the atlas rows that hold glyphs (those below are empty), each byte
//   less the one above it (mod 256; the first row as it is), which a distance field's smooth
//   slopes turn into long runs that compress to about 60% of the plain rows' size
//   u64 FNV-1a hash of every byte before it, so damage anywhere sets the file aside
constexpr char kAtlasMagic[8] = {'E', 'Q', 'S', 'D', 'F', '1', '\r', '\n'};

std::uint64_t HashOf(const unsigned char* data, std::size_t size) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h;
}

std::uint64_t HashOf(const std::vector<unsigned char>& data) {
    return HashOf(data.data(), data.size());
}

std::uint32_t BitsOf(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

struct Writer {
    std::vector<unsigned char> bytes;
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void I32(int v) { U32(static_cast<std::uint32_t>(v)); }
    void U64(std::uint64_t v) {
        U32(static_cast<std::uint32_t>(v));
        U32(static_cast<std::uint32_t>(v >> 32));
    }
};

// Reads what Writer wrote; past the end it reads zeros and ok turns false.
struct Reader {
    const unsigned char* p;
    std::size_t left;
    bool ok = true;
    std::uint32_t U32() {
        if (left < 4) {
            ok = false;
            left = 0;
            return 0;
        }
        const std::uint32_t v = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
        p += 4;
        left -= 4;
        return v;
    }
    int I32() { return static_cast<int>(U32()); }
    std::uint64_t U64() {
        const std::uint64_t low = U32();
        return low | std::uint64_t{U32()} << 32;
    }
};

}  // namespace

bool FontAtlas::Save(const std::filesystem::path& file, std::string* error) const {
    Writer w;
    w.bytes.insert(w.bytes.end(), std::begin(kAtlasMagic), std::end(kAtlasMagic));
    w.U64(HashOf(fontData_));
    w.U32(static_cast<std::uint32_t>(fontData_.size()));
    w.U32(BitsOf(kSdf.baseSize));
    w.I32(kSdf.padding);
    w.U32(BitsOf(kSdf.onEdge));
    w.U32(BitsOf(kSdf.distanceScale));
    w.I32(width_);
    w.I32(height_);
    w.I32(static_cast<int>(glyphs_.size()));
    int baked = 0;
    for (const Glyph& g : glyphs_) baked += g.baked;
    w.I32(baked);
    for (std::size_t i = 0; i < glyphs_.size(); ++i) {
        const Glyph& g = glyphs_[i];
        if (!g.baked) continue;
        for (int v : {static_cast<int>(i), g.x, g.y, g.width, g.height, g.xoff, g.yoff}) w.I32(v);
    }
    w.I32(static_cast<int>(shelves_.size()));
    for (const Shelf& s : shelves_)
        for (int v : {s.y, s.height, s.x}) w.I32(v);
    w.I32(shelvesBottom_);
    const std::size_t rows = static_cast<std::size_t>(width_) * shelvesBottom_;
    for (std::size_t i = 0; i < rows; ++i)
        w.bytes.push_back(static_cast<unsigned char>(
            pixels_[i] - (i >= static_cast<std::size_t>(width_) ? pixels_[i - width_] : 0)));
    w.U64(HashOf(w.bytes));

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"),
                                                        &std::fclose);
    bool ok = out && std::fwrite(w.bytes.data(), 1, w.bytes.size(), out.get()) == w.bytes.size();
    if (out) ok = std::fclose(out.release()) == 0 && ok;
    if (!ok && error) *error = file.string() + ": " + std::strerror(errno);
    return ok;
}

// Takes the glyphs, shelves and pixels of a prebuilt atlas, all or nothing: every number is
// checked against the font and the atlas before anything is changed.
bool FontAtlas::TakePrebuilt(const std::vector<unsigned char>& file, std::string& why) {
    if (file.size() < sizeof kAtlasMagic ||
        std::memcmp(file.data(), kAtlasMagic, sizeof kAtlasMagic) != 0) {
        why = "not an atlas of this version";
        return false;
    }
    constexpr std::size_t kSeal = 8;
    if (file.size() < sizeof kAtlasMagic + kSeal) {
        why = "cut short";
        return false;
    }
    const std::size_t sealed = file.size() - kSeal;
    Reader seal{file.data() + sealed, kSeal};
    if (seal.U64() != HashOf(file.data(), sealed)) {
        why = "damaged (its check sum does not match)";
        return false;
    }
    Reader r{file.data() + sizeof kAtlasMagic, sealed - sizeof kAtlasMagic};
    const std::uint64_t hash = r.U64();
    const std::uint32_t fontSize = r.U32();
    if (r.ok && (fontSize != fontData_.size() || hash != HashOf(fontData_))) {
        why = "baked from another font";
        return false;
    }
    const std::uint32_t base = r.U32();
    const int padding = r.I32();
    const std::uint32_t onEdge = r.U32();
    const std::uint32_t scale = r.U32();
    if (r.ok && (base != BitsOf(kSdf.baseSize) || padding != kSdf.padding ||
                 onEdge != BitsOf(kSdf.onEdge) || scale != BitsOf(kSdf.distanceScale))) {
        why = "baked with other field parameters";
        return false;
    }
    const int width = r.I32(), height = r.I32(), glyphCount = r.I32();
    bool sizeOk = false;
    for (int size = kInitialSize; size <= kMaxSize; size *= 2) sizeOk |= width == size;
    if (r.ok && (!sizeOk || height != width || glyphCount != static_cast<int>(glyphs_.size()))) {
        why = "an atlas size or glyph count this font and atlas do not have";
        return false;
    }
    std::vector<Glyph> glyphs = glyphs_;
    const int baked = r.I32();
    for (int i = 0; r.ok && i < baked; ++i) {
        const int id = r.I32();
        Glyph g;
        g.x = r.I32(), g.y = r.I32(), g.width = r.I32(), g.height = r.I32();
        g.xoff = r.I32(), g.yoff = r.I32();
        if (!r.ok) break;
        const bool inside = g.width == 0 && g.height == 0
                                ? g.x == 0 && g.y == 0
                                : g.width > 0 && g.height > 0 && g.x >= 0 && g.y >= 0 &&
                                      g.x <= width - g.width && g.y <= height - g.height;
        if (id < 0 || id >= glyphCount || glyphs[id].baked || !inside ||
            std::abs(g.xoff) > kMaxSize || std::abs(g.yoff) > kMaxSize) {
            why = "a glyph out of place";
            return false;
        }
        g.advance = glyphs[id].advance;
        g.baked = true;
        glyphs[id] = g;
    }
    // Every shelf is at least a pixel tall, so an atlas holds at most height of them.
    const int shelfCount = r.I32();
    std::vector<Shelf> shelves(static_cast<std::size_t>(std::clamp(shelfCount, 0, height)));
    for (Shelf& s : shelves) s.y = r.I32(), s.height = r.I32(), s.x = r.I32();
    const int bottom = r.I32();
    if (!r.ok) {
        why = "cut short";
        return false;
    }
    bool shelvesOk = shelfCount >= 0 && shelfCount <= height && bottom >= 0 && bottom <= height;
    for (const Shelf& s : shelves)
        shelvesOk &=
            s.y >= 0 && s.height > 0 && s.y <= bottom - s.height && s.x >= 0 && s.x <= width;
    for (const Glyph& g : glyphs)
        shelvesOk &= !g.baked || g.height == 0 || g.y + g.height <= bottom;
    if (!shelvesOk) {
        why = "its free space does not add up";
        return false;
    }
    if (r.left != static_cast<std::size_t>(width) * bottom) {
        why = r.left < static_cast<std::size_t>(width) * bottom ? "cut short"
                                                                : "longer than its contents";
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * height, 0);
    for (std::size_t i = 0; i < r.left; ++i)
        pixels_[i] = static_cast<std::uint8_t>(
            r.p[i] + (i >= static_cast<std::size_t>(width) ? pixels_[i - width] : 0));
    glyphs_ = std::move(glyphs);
    shelves_ = std::move(shelves);
    shelvesBottom_ = bottom;
    MarkDirty({0, 0, width_, height_});
    return true;
}

}  // namespace eq::desktop
