// FontAtlas — the user-interface font: glyphs baked on demand as signed distance fields into one
// 8-bit atlas, and UTF-8 text laid out into the quads the renderer draws from that atlas.
//
// Index: GlyphQuad, TextMetrics · AtlasImage, AtlasRect · SdfParams · FontAtlas (loading, layout,
// the atlas image)
//
// Files, one job each:
//   FontFile.h/.cpp       the font file read whole, its table directory checked against its size
//   FontAtlas.cpp         loading: the font's metrics and glyph map, the start-up glyphs
//   FontAtlasFile.cpp     the prebuilt atlas file (its format, Save, TakePrebuilt)
//   FontAtlasLayout.cpp   UTF-8 decoding, line breaking and wrapping, Measure and Layout
//   FontAtlasPacking.cpp  baking a glyph's field, shelf packing, growing, the dirty rectangle
//
// NOTES
//  - Sizes are em sizes in pixels, as a label's fontSize is: at 36 px the font's em square is
//    36 px tall (DejaVu's capitals are about 0.73 em, its line about 1.16 em).
//  - Every glyph is baked once, at kSdf.baseSize, as a distance field: one atlas serves every
//    size from small counters to the big level title, and the shader can draw an outline.
//    Printable ASCII, the missing-glyph box and U+FFFD are baked at load; any other codepoint
//    the first time it is laid out (the atlas revision changes then, and only then).
//  - Baking those hundred glyphs is most of the renderer's start-up (a tenth of a second in a
//    phone's browser), so the build bakes them once (tools/font_atlas.cpp) into an atlas file
//    Save writes and Load takes back byte for byte. The file names the font it was baked from
//    (size and hash) and the field's parameters and ends in a hash of its bytes; a file that is
//    missing, damaged or made for another font is set aside with a warning and the glyphs are
//    baked as before.
//  - A codepoint the font lacks draws the font's missing-glyph box (glyph 0), so a missing
//    translation shows up as boxes rather than as silently wrong text. Bytes that are not valid
//    UTF-8 draw U+FFFD, one per broken sequence; a sequence cut off by the end of the text
//    never reads past it. '\n' breaks a line, '\t' counts as a space, '\r' and other control
//    characters draw nothing.
//  - The atlas starts at 1024 x 1024 and doubles both sides when full (up to 4096 x 4096;
//    glyphs already baked keep their pixel positions, only their texture coordinates change,
//    so quads from an older layout must be laid out again). Past that a new glyph draws the
//    missing-glyph box and the log says so once.
//  - Layout allocates nothing once `out` has room and the text's glyphs are baked: labels are
//    laid out again every frame. One thread (the renderer's) uses an atlas.
//
// A laid-out block, origin O, Align::Center, two lines (y up):
//
//          +--------------------+   <- height / 2: top of the first line's ascent
//          |   first line       |
//          |  second line       |
//     -----|---------O----------|---- the block's middle is the origin
//          |                    |
//          +--------------------+   <- -height / 2: bottom of the last line's descent
//
// WARNING: stb_truetype trusts the font's inner tables. Load checks that the table directory
// lies inside the file, which turns away garbage and truncated files, but only fonts we ship
// (DejaVu Sans from the system) should be loaded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"

struct stbtt_fontinfo;

namespace eq::desktop {

// One glyph to draw: a rectangle in pixels from the layout's origin (x right, y up) and the
// rectangle of the atlas it samples. (x0, y1), the top left corner, samples (u0, v0); (x1, y0),
// the bottom right corner, samples (u1, v1). v grows downwards from the atlas's top row.
struct GlyphQuad {
    float x0, y0, x1, y1;  // left, bottom, right, top
    float u0, v0, u1, v1;  // atlas left, top, right, bottom (0..1)
};

// The size of a laid-out block of text in pixels.
struct TextMetrics {
    float width = 0;   // the widest line, by advances, trailing spaces left out
    float height = 0;  // from the first line's ascent to the last line's descent
    int lines = 0;     // 0 for empty text
};

// A rectangle of atlas pixels (rows counted from the top).
struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// The atlas as the renderer uploads it: one channel, 8 bits, rows top down, no row padding.
struct AtlasImage {
    int width = 0;
    int height = 0;
    const std::uint8_t* pixels = nullptr;  // width * height bytes; valid until the next layout
    std::uint64_t revision = 0;            // changes whenever a pixel or the size changes
};

// How the glyphs' distance fields are encoded, for the text shader. A sample s (0..1) is
// onEdge on the glyph's outline, higher inside, and falls by distanceScale per base pixel
// (a pixel of the glyph baked at baseSize) outside, reaching 0 at padding base pixels.
struct SdfParams {
    float baseSize;       // em size in pixels the glyphs are baked at
    int padding;          // base pixels of field around each glyph's ink
    float onEdge;         // sample value on the outline
    float distanceScale;  // sample change per base pixel of distance

    // The sample change across one screen pixel when drawn at pixelSize: a smoothstep from
    // onEdge - w / 2 to onEdge + w / 2 gives an edge one pixel soft at any size.
    float PixelWidth(float pixelSize) const { return distanceScale * baseSize / pixelSize; }
    // The sample value outlinePixels screen pixels outside the outline at pixelSize (the outer
    // edge of an outline that thick); the field runs out at padding * pixelSize / baseSize.
    float OutlineEdge(float pixelSize, float outlinePixels) const {
        const float s = onEdge - outlinePixels * PixelWidth(pixelSize);
        return s > 0 ? s : 0;
    }
};

class FontAtlas {
public:
    using Align = Text::Alignment;

    static constexpr SdfParams kSdf{48.0f, 10, 180.0f / 255.0f, 18.0f / 255.0f};
    static constexpr int kInitialSize = 1024;
    static constexpr int kMaxSize = 4096;
    // What a broken UTF-8 sequence draws (U+FFFD, or the missing-glyph box if the font lacks it).
    static constexpr char32_t kReplacement = 0xFFFD;

    // Reads a TrueType font and bakes printable ASCII, or takes those glyphs from prebuilt (an
    // atlas Save wrote for this font) when it is given and fits; nullptr and the reason in
    // error when the font cannot be read or is not a usable font.
    static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& ttf = EQ_FONT_FILE,
                                           std::string* error = nullptr,
                                           const std::filesystem::path& prebuilt = {});
    // Writes the glyphs baked so far, their places and the atlas's free space to file, for Load.
    bool Save(const std::filesystem::path& file, std::string* error = nullptr) const;
    // Whether the glyphs came from a prebuilt atlas rather than from baking at load.
    bool fromPrebuilt() const { return fromPrebuilt_; }
    // Only Load makes atlases (the key keeps the half-made state private).
    class Key {
        friend class FontAtlas;
        Key() = default;
    };
    explicit FontAtlas(Key);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Lays utf8 out at pixelSize into out (replacing what it held), aligned on the origin
    // (left edge, centre or right edge of each line; the block's middle vertically). With
    // maxWidth > 0 lines wrap at spaces, and a word longer than maxWidth on its own is cut
    // between letters. Bakes glyphs seen for the first time. Fills metrics when given.
    void Layout(std::string_view utf8, float pixelSize, Align align, float maxWidth,
                std::vector<GlyphQuad>& out, TextMetrics* metrics = nullptr);
    // The block Layout would produce, without quads and without baking.
    TextMetrics Measure(std::string_view utf8, float pixelSize, float maxWidth = 0);

    // Distance from one baseline to the next at pixelSize.
    float LineHeight(float pixelSize) const;
    // Font ascent above and descent below the baseline at pixelSize (both positive).
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;

    AtlasImage atlas() const;
    // The pixels changed since the previous call (the whole atlas after it grew, and at first);
    // empty when nothing changed. Lets the renderer upload only the new glyphs.
    AtlasRect TakeDirty();

private:
    struct Glyph {
        int advance = 0;                          // font units
        int x = 0, y = 0, width = 0, height = 0;  // atlas pixels; 0 x 0 for glyphs without ink
        int xoff = 0, yoff = 0;  // base pixels from the pen on the baseline to the top left
        bool baked = false;
    };
    // A codepoint of the text being laid out, with its spacing at the current size.
    struct Item {
        int glyph;      // kLineBreak for '\n'
        char32_t code;  // after mapping ('\t' is ' ')
        float advance;  // pixels
        float kern;     // pixels, against the item before (0 after a line break)
    };
    struct Line {
        int begin, end;  // items, trailing spaces excluded
        float width;
    };
    struct Shelf {
        int y, height, x;
    };
    static constexpr int kLineBreak = -1;

    bool Init(std::vector<unsigned char> data, std::string& error,
              const std::filesystem::path& prebuilt);
    bool TakePrebuilt(const std::vector<unsigned char>& file, std::string& why);
    int GlyphFor(char32_t code);
    void Decode(std::string_view utf8, float scale, bool bake);
    void BreakLines(float maxWidth);
    void WrapParagraph(int begin, int end, float maxWidth);
    void AddLine(int begin, int end);
    TextMetrics BlockMetrics(float pixelSize) const;
    void Bake(int glyph);
    bool Place(int width, int height, int& x, int& y);
    bool Grow();
    void MarkDirty(AtlasRect r);

    std::vector<unsigned char> fontData_;
    std::unique_ptr<stbtt_fontinfo> font_;
    float unitScale_ = 0;                         // font units to pixels at 1 px em
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;  // font units, descent negative
    int missingGlyph_ = 0;                        // glyph of U+FFFD, or 0
    std::vector<Glyph> glyphs_;                   // by glyph index
    std::vector<std::int32_t> bmpGlyphs_;         // glyph of each BMP codepoint, -1 unknown

    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t revision_ = 0;
    AtlasRect dirty_;
    std::vector<Shelf> shelves_;
    int shelvesBottom_ = 0;
    bool warnedFull_ = false;
    bool fromPrebuilt_ = false;

    static constexpr size_t kLayoutRoom = 1024;  // characters
    std::vector<Item> items_;                    // reused by every layout
    std::vector<Line> lines_;
};

}  // namespace eq::desktop
