#include "platform/desktop/FontAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/Log.h"

namespace eq::desktop {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::uint32_t Be16(const unsigned char* p) {
    return std::uint32_t{p[0]} << 8 | p[1];
}

std::uint32_t Be32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Finds where the first font of the file starts and checks that its table directory, and the
// few fixed-size tables stb_truetype reads at load, lie inside the file. stb_truetype reads
// wherever the file's offsets point, so a truncated or foreign file must stop here.
bool CheckFontFile(const std::vector<unsigned char>& d, int& fontStart, std::string& why) {
    const std::size_t size = d.size();
    if (size < 12) {
        why = "not a font (too short)";
        return false;
    }
    const std::uint32_t tag = Be32(d.data());
    std::size_t start = 0;
    if (tag == 0x74746366) {  // "ttcf": a collection; its first font
        if (size < 16) {
            why = "font collection cut short";
            return false;
        }
        start = Be32(d.data() + 12);
    } else if (tag != 0x00010000 && tag != 0x74727565 /* true */ && tag != 0x4F54544F /* OTTO */) {
        why = "not a TrueType or OpenType font";
        return false;
    }
    if (start + 12 > size) {
        why = "font cut short (no table directory)";
        return false;
    }
    const std::size_t tables = Be16(d.data() + start + 4);
    if (start + 12 + 16 * tables > size) {
        why = "font cut short (table directory)";
        return false;
    }
    struct Need {
        std::uint32_t tag;
        std::size_t minLength;
    };
    // head (indexToLocFormat at 50), hhea (numberOfHMetrics at 34), maxp (numGlyphs at 4).
    Need needs[] = {{0x68656164, 54}, {0x68686561, 36}, {0x6D617870, 6}};
    for (std::size_t i = 0; i < tables; ++i) {
        const unsigned char* record = d.data() + start + 12 + 16 * i;
        const std::uint64_t offset = Be32(record + 8), length = Be32(record + 12);
        if (offset + length > size) {
            why = "font cut short (a table runs past the end of the file)";
            return false;
        }
        for (Need& n : needs)
            if (Be32(record) == n.tag && length >= n.minLength) n.minLength = 0;
    }
    for (const Need& n : needs)
        if (n.minLength != 0) {
            why = "not a usable font (a required table is missing or short)";
            return false;
        }
    fontStart = static_cast<int>(start);
    return true;
}

// Decodes the codepoint at s[i] and moves i past it. A byte that cannot start a sequence, or a
// sequence broken off (by a wrong byte or by the end of the text), becomes one U+FFFD covering
// the bytes read so far, as Unicode recommends; overlong forms, surrogates and values beyond
// U+10FFFF are broken sequences too.
char32_t NextCodepoint(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    int more;
    char32_t code;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return kReplacement;
    }
    for (int k = 0; k < more; ++k) {
        if (i >= s.size()) return kReplacement;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < (k == 0 ? low : 0x80) || c > (k == 0 ? high : 0xBF)) return kReplacement;
        code = code << 6 | (c & 0x3F);
        ++i;
    }
    return code;
}

bool ReadWholeFile(const std::filesystem::path& path, std::vector<unsigned char>& data,
                   std::string& why) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) {
        why = std::strerror(errno);
        return false;
    }
    unsigned char buffer[64 * 1024];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        data.insert(data.end(), buffer, buffer + n);
    if (std::ferror(file.get())) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

// ---- The prebuilt atlas file ----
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

AtlasRect Union(const AtlasRect& a, const AtlasRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

FontAtlas::FontAtlas(Key) : font_(std::make_unique<stbtt_fontinfo>()) {}

FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& ttf, std::string* error,
                                           const std::filesystem::path& prebuilt) {
    std::string why;
    std::vector<unsigned char> data;
    std::unique_ptr<FontAtlas> atlas;
    if (ReadWholeFile(ttf, data, why)) {
        atlas = std::make_unique<FontAtlas>(Key{});
        if (!atlas->Init(std::move(data), why, prebuilt)) atlas.reset();
    }
    if (!atlas && error) *error = ttf.string() + ": " + why;
    return atlas;
}

// Reads the font's tables and metrics, makes the empty atlas and bakes what every label needs
// (or takes it from the prebuilt atlas).
bool FontAtlas::Init(std::vector<unsigned char> data, std::string& error,
                     const std::filesystem::path& prebuilt) {
    int start = 0;
    if (!CheckFontFile(data, start, error)) return false;
    fontData_ = std::move(data);
    if (!stbtt_InitFont(font_.get(), fontData_.data(), start) || font_->numGlyphs <= 0) {
        error = "not a usable font (no Unicode character map or glyph outlines)";
        return false;
    }
    unitScale_ = stbtt_ScaleForMappingEmToPixels(font_.get(), 1.0f);
    stbtt_GetFontVMetrics(font_.get(), &ascent_, &descent_, &lineGap_);
    if (ascent_ - descent_ <= 0) {
        error = "not a usable font (no line height)";
        return false;
    }
    glyphs_.resize(static_cast<std::size_t>(font_->numGlyphs));
    for (int g = 0; g < font_->numGlyphs; ++g)
        stbtt_GetGlyphHMetrics(font_.get(), g, &glyphs_[g].advance, nullptr);
    bmpGlyphs_.assign(0x10000, -1);
    missingGlyph_ = GlyphFor(kReplacement);

    if (!prebuilt.empty()) {
        std::vector<unsigned char> file;
        std::string why;
        if (ReadWholeFile(prebuilt, file, why) && TakePrebuilt(file, why)) {
            fromPrebuilt_ = true;
            return true;
        }
        Log::Warning("FontAtlas: the prebuilt atlas " + prebuilt.string() + " is not used (" +
                     why + "); baking the glyphs instead");
    }
    width_ = height_ = kInitialSize;
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    MarkDirty({0, 0, width_, height_});
    Bake(0);
    Bake(missingGlyph_);
    for (char32_t c = 0x20; c < 0x7F; ++c) Bake(GlyphFor(c));
    return true;
}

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
    if (r.ok && (!sizeOk || height != width ||
                 glyphCount != static_cast<int>(glyphs_.size()))) {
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
        shelvesOk &= s.y >= 0 && s.height > 0 && s.y <= bottom - s.height && s.x >= 0 &&
                     s.x <= width;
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

int FontAtlas::GlyphFor(char32_t code) {
    if (code < 0x10000) {
        std::int32_t& cached = bmpGlyphs_[code];
        if (cached < 0) cached = stbtt_FindGlyphIndex(font_.get(), static_cast<int>(code));
        return cached;
    }
    return stbtt_FindGlyphIndex(font_.get(), static_cast<int>(code));
}

float FontAtlas::LineHeight(float pixelSize) const {
    return static_cast<float>(ascent_ - descent_ + lineGap_) * unitScale_ * pixelSize;
}

float FontAtlas::Ascent(float pixelSize) const {
    return static_cast<float>(ascent_) * unitScale_ * pixelSize;
}

float FontAtlas::Descent(float pixelSize) const {
    return static_cast<float>(-descent_) * unitScale_ * pixelSize;
}

// Turns the text into items: glyphs with their advances and kerning at this scale.
void FontAtlas::Decode(std::string_view utf8, float scale, bool bake) {
    items_.clear();
    int previous = kLineBreak;
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t code = NextCodepoint(utf8, i);
        if (code == '\n') {
            items_.push_back({kLineBreak, code, 0, 0});
            previous = kLineBreak;
            continue;
        }
        if (code == '\t') code = ' ';
        // Control characters ('\r' of text written on Windows among them) and a byte-order
        // mark left at the front of a translated line draw nothing.
        if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0xFEFF) continue;
        const int glyph = code == kReplacement ? missingGlyph_ : GlyphFor(code);
        if (bake) Bake(glyph);
        const float kern =
            previous == kLineBreak
                ? 0.0f
                : static_cast<float>(stbtt_GetGlyphKernAdvance(font_.get(), previous, glyph)) *
                      scale;
        items_.push_back({glyph, code, static_cast<float>(glyphs_[glyph].advance) * scale, kern});
        previous = glyph;
    }
}

void FontAtlas::BreakLines(float maxWidth) {
    lines_.clear();
    if (items_.empty()) return;
    const int n = static_cast<int>(items_.size());
    int begin = 0;
    for (;;) {
        int end = begin;
        while (end < n && items_[end].glyph != kLineBreak) ++end;
        WrapParagraph(begin, end, maxWidth);
        if (end == n) return;
        begin = end + 1;
    }
}

// Greedy wrapping of the items between two line breaks: each line takes as many words as fit;
// spaces may hang past maxWidth and are dropped at a wrap; a word that fits no line alone is
// cut after its last letter that fits (at least one letter a line, so a narrow box still ends).
void FontAtlas::WrapParagraph(int begin, int end, float maxWidth) {
    if (!(maxWidth > 0)) {
        AddLine(begin, end);
        return;
    }
    int start = begin;
    for (;;) {
        float pen = 0;
        int wrapAt = -1;  // the first space after a word on this line
        int i = start;
        for (; i < end; ++i) {
            const Item& item = items_[i];
            const float kern = i > start ? item.kern : 0.0f;
            if (item.code == ' ') {
                if (i > start && items_[i - 1].code != ' ') wrapAt = i;
                pen += kern;
                pen += item.advance;
                continue;
            }
            float after = pen;
            after += kern;
            after += item.advance;
            if (after > maxWidth && i > start) break;
            pen = after;
        }
        if (i == end) {
            AddLine(start, end);
            return;
        }
        if (wrapAt > start) {
            AddLine(start, wrapAt);
            start = wrapAt;
            while (start < end && items_[start].code == ' ') ++start;
        } else {
            AddLine(start, i);
            start = i;
        }
    }
}

// Adds the line of items [begin, end) without its trailing spaces, measured by advances the
// same way wrapping measured it.
void FontAtlas::AddLine(int begin, int end) {
    while (end > begin && items_[end - 1].code == ' ') --end;
    // NOTE: one sum per item, kern and advance together. GCC 12 at -O3 with NDEBUG got the
    // same sum written as two conditional additions wrong (a six-glyph line measured eight
    // advances), which pushed centred lines to the left; FontAtlasTest shows it in such builds.
    float width = 0;
    for (int i = begin; i < end; ++i)
        width += (i > begin ? items_[i].kern : 0.0f) + items_[i].advance;
    lines_.push_back({begin, end, width});
}

TextMetrics FontAtlas::BlockMetrics(float pixelSize) const {
    TextMetrics m;
    m.lines = static_cast<int>(lines_.size());
    for (const Line& line : lines_) m.width = std::max(m.width, line.width);
    if (m.lines > 0)
        m.height = Ascent(pixelSize) + Descent(pixelSize) +
                   static_cast<float>(m.lines - 1) * LineHeight(pixelSize);
    return m;
}

TextMetrics FontAtlas::Measure(std::string_view utf8, float pixelSize, float maxWidth) {
    if (!(pixelSize > 0) || !std::isfinite(pixelSize)) return {};
    Decode(utf8, unitScale_ * pixelSize, false);
    BreakLines(maxWidth);
    return BlockMetrics(pixelSize);
}

void FontAtlas::Layout(std::string_view utf8, float pixelSize, Align align, float maxWidth,
                       std::vector<GlyphQuad>& out, TextMetrics* metrics) {
    out.clear();
    if (!(pixelSize > 0) || !std::isfinite(pixelSize)) {
        if (metrics) *metrics = {};
        return;
    }
    const float scale = unitScale_ * pixelSize;
    // Every glyph is baked before the first quad, so a growing atlas cannot leave earlier
    // quads of this text with texture coordinates of the smaller one.
    Decode(utf8, scale, true);
    BreakLines(maxWidth);
    const TextMetrics m = BlockMetrics(pixelSize);
    if (metrics) *metrics = m;

    const float k = pixelSize / kSdf.baseSize;
    const float du = 1.0f / static_cast<float>(width_), dv = 1.0f / static_cast<float>(height_);
    const float lineHeight = LineHeight(pixelSize);
    float baseline = m.height * 0.5f - Ascent(pixelSize);
    for (const Line& line : lines_) {
        float pen = align == Align::Left     ? 0.0f
                    : align == Align::Center ? -line.width * 0.5f
                                             : -line.width;
        for (int i = line.begin; i < line.end; ++i) {
            const Item& item = items_[i];
            if (i > line.begin) pen += item.kern;
            const Glyph& g = glyphs_[item.glyph];
            if (g.width > 0) {
                GlyphQuad q;
                q.x0 = pen + static_cast<float>(g.xoff) * k;
                q.x1 = q.x0 + static_cast<float>(g.width) * k;
                q.y1 = baseline - static_cast<float>(g.yoff) * k;
                q.y0 = q.y1 - static_cast<float>(g.height) * k;
                q.u0 = static_cast<float>(g.x) * du;
                q.v0 = static_cast<float>(g.y) * dv;
                q.u1 = static_cast<float>(g.x + g.width) * du;
                q.v1 = static_cast<float>(g.y + g.height) * dv;
                out.push_back(q);
            }
            pen += item.advance;
        }
        baseline -= lineHeight;
    }
}

// Renders a glyph's distance field into a free spot of the atlas, growing the atlas if need be.
void FontAtlas::Bake(int glyph) {
    Glyph& g = glyphs_[glyph];
    if (g.baked) return;
    g.baked = true;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* field =
        stbtt_GetGlyphSDF(font_.get(), unitScale_ * kSdf.baseSize, glyph, kSdf.padding,
                          static_cast<unsigned char>(std::lround(kSdf.onEdge * 255.0f)),
                          kSdf.distanceScale * 255.0f, &w, &h, &xoff, &yoff);
    if (!field) return;  // no ink (a space)
    int x = 0, y = 0;
    if (!Place(w, h, x, y) && !(Grow() && Place(w, h, x, y))) {
        stbtt_FreeSDF(field, nullptr);
        if (!warnedFull_) {
            warnedFull_ = true;
            Log::Warning("FontAtlas: the atlas is full at " + std::to_string(width_) + " x " +
                         std::to_string(height_) +
                         " pixels; new characters draw as the missing-glyph box");
        }
        const Glyph& box = glyphs_[0];
        g.x = box.x, g.y = box.y, g.width = box.width, g.height = box.height;
        g.xoff = box.xoff, g.yoff = box.yoff;
        return;
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[static_cast<std::size_t>(y + row) * width_ + x],
                    field + static_cast<std::size_t>(row) * w, static_cast<std::size_t>(w));
    stbtt_FreeSDF(field, nullptr);
    g.x = x, g.y = y, g.width = w, g.height = h, g.xoff = xoff, g.yoff = yoff;
    MarkDirty({x, y, w, h});
}

// Shelf packing: a glyph goes on the lowest shelf it fits that does not waste much height,
// else on a new shelf; one empty pixel right of and below each glyph keeps bilinear samples
// from bleeding into the neighbours.
bool FontAtlas::Place(int width, int height, int& x, int& y) {
    const int w = width + 1, h = height + 1;
    if (w > width_ || h > height_) return false;
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.height >= h && s.x + w <= width_ && (!best || s.height < best->height)) best = &s;
    if (!best || best->height > h + h / 4) {
        const int shelfHeight = std::min((h + 7) / 8 * 8, height_ - shelvesBottom_);
        if (shelfHeight >= h) {
            shelves_.push_back({shelvesBottom_, shelfHeight, 0});
            shelvesBottom_ += shelfHeight;
            best = &shelves_.back();
        }
    }
    if (!best) return false;
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

// Doubles both sides, keeping every baked glyph at its pixel position.
bool FontAtlas::Grow() {
    if (width_ * 2 > kMaxSize || height_ * 2 > kMaxSize) return false;
    const int w = width_ * 2, h = height_ * 2;
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(w) * h, 0);
    for (int row = 0; row < height_; ++row)
        std::memcpy(&grown[static_cast<std::size_t>(row) * w],
                    &pixels_[static_cast<std::size_t>(row) * width_],
                    static_cast<std::size_t>(width_));
    pixels_ = std::move(grown);
    width_ = w;
    height_ = h;
    Log::Info("FontAtlas: grew to " + std::to_string(w) + " x " + std::to_string(h));
    MarkDirty({0, 0, w, h});
    return true;
}

void FontAtlas::MarkDirty(AtlasRect r) {
    dirty_ = Union(dirty_, r);
    ++revision_;
}

AtlasImage FontAtlas::atlas() const {
    return {width_, height_, pixels_.data(), revision_};
}

AtlasRect FontAtlas::TakeDirty() {
    return std::exchange(dirty_, AtlasRect{});
}

}  // namespace eq::desktop
