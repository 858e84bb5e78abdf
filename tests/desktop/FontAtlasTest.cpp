// The user-interface font over DejaVu Sans: loading, sizes and kerning, alignment around the
// origin, line breaks and wrapping, UTF-8 (good and broken), and the atlas the renderer uploads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/FontAtlas.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace eq::desktop {
namespace {

using Align = FontAtlas::Align;

// The atlas pixels a quad samples.
AtlasRect PixelsOf(const AtlasImage& a, const GlyphQuad& q) {
    const auto w = static_cast<float>(a.width), h = static_cast<float>(a.height);
    return {static_cast<int>(std::lround(q.u0 * w)), static_cast<int>(std::lround(q.v0 * h)),
            static_cast<int>(std::lround((q.u1 - q.u0) * w)),
            static_cast<int>(std::lround((q.v1 - q.v0) * h))};
}

std::vector<std::uint8_t> Copy(const AtlasImage& a, const AtlasRect& r) {
    std::vector<std::uint8_t> out;
    for (int y = r.y; y < r.y + r.height; ++y)
        out.insert(out.end(), a.pixels + y * a.width + r.x, a.pixels + y * a.width + r.x + r.width);
    return out;
}

// One atlas for the whole file: loading bakes a hundred distance fields, which is slow under
// the sanitizers. Tests that watch the atlas change use codepoints no other test lays out.
class FontAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        font_ = FontAtlas::Load(EQ_FONT_FILE, &error);
        ASSERT_NE(font_, nullptr) << error;
    }
    static void TearDownTestSuite() { font_.reset(); }

    std::vector<GlyphQuad> Quads(std::string_view text, float size = 40, Align align = Align::Left,
                                 float maxWidth = 0, TextMetrics* metrics = nullptr) {
        std::vector<GlyphQuad> q;
        font_->Layout(text, size, align, maxWidth, q, metrics);
        return q;
    }
    // The field's margin around a glyph's ink, in pixels at size.
    static float Pad(float size) {
        return static_cast<float>(FontAtlas::kSdf.padding) * size / FontAtlas::kSdf.baseSize;
    }
    static AtlasRect PixelsOf(const GlyphQuad& q) { return desktop::PixelsOf(font_->atlas(), q); }
    static std::vector<std::uint8_t> Copy(const AtlasRect& r) {
        return desktop::Copy(font_->atlas(), r);
    }
    static bool SamePixels(const GlyphQuad& a, const GlyphQuad& b) {
        const AtlasRect ra = PixelsOf(a), rb = PixelsOf(b);
        return ra.x == rb.x && ra.y == rb.y && ra.width == rb.width && ra.height == rb.height;
    }

    static inline std::unique_ptr<FontAtlas> font_;
};

TEST_F(FontAtlasTest, LoadsTheShippedFontAndStartsWithASmallAtlas) {
    const AtlasImage a = font_->atlas();
    EXPECT_EQ(a.width, FontAtlas::kInitialSize);
    EXPECT_EQ(a.height, FontAtlas::kInitialSize);
    ASSERT_NE(a.pixels, nullptr);
    EXPECT_GT(a.revision, 0u);
    // A line of DejaVu is a little more than its em.
    EXPECT_GT(font_->LineHeight(100), 100);
    EXPECT_LT(font_->LineHeight(100), 130);
    EXPECT_NEAR(font_->Ascent(100) + font_->Descent(100), font_->LineHeight(100), 1.0f);
}

TEST(FontAtlasLoad, FilesThatAreNotFontsFailWithAReason) {
    test::ScopedTempDir dir("font");
    std::ifstream real(EQ_FONT_FILE, std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(real)), {});
    ASSERT_GT(font.size(), 100000u);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty.ttf", "", "too short"},
        {"text.ttf", "this is a shopping list, not a font\n", "not a TrueType"},
        {"head.ttf", font.substr(0, 20), "table directory"},
        {"cut.ttf", font.substr(0, font.size() / 2), "past the end"},
    };
    for (const Case& c : cases) {
        const auto path = dir.path() / c.name;
        std::ofstream(path, std::ios::binary) << c.bytes;
        std::string error;
        EXPECT_EQ(FontAtlas::Load(path, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_EQ(FontAtlas::Load(dir.path() / "absent.ttf", &error), nullptr);
    EXPECT_NE(error.find("absent.ttf"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_EQ(FontAtlas::Load(dir.path() / "absent.ttf"), nullptr);  // no error wanted
}

TEST_F(FontAtlasTest, TextScalesWithTheSizeAndKerningPullsPairsTogether) {
    const TextMetrics small = font_->Measure("Ab", 30), big = font_->Measure("Ab", 60);
    EXPECT_GT(small.width, 20);
    EXPECT_NEAR(big.width, 2 * small.width, 0.01f * big.width);
    EXPECT_NEAR(big.height, 2 * small.height, 0.01f * big.height);
    // The quads grow with the text, not only the measure.
    const auto q30 = Quads("Ab", 30), q60 = Quads("Ab", 60);
    ASSERT_EQ(q30.size(), 2u);
    ASSERT_EQ(q60.size(), 2u);
    EXPECT_NEAR(q60[1].x1 - q60[0].x0, 2 * (q30[1].x1 - q30[0].x0), 1.0f);

    const float av = font_->Measure("AV", 100).width;
    const float a = font_->Measure("A", 100).width, v = font_->Measure("V", 100).width;
    EXPECT_LT(av, a + v - 2);
    // The V's quad is drawn where the kerned pen puts it.
    const float vPen = Quads("AV", 100)[1].x0 - Quads("V", 100)[0].x0;
    EXPECT_NEAR(vPen, av - v, 0.01f);
}

TEST_F(FontAtlasTest, AlignmentPlacesTheBlockOnTheOrigin) {
    const float size = 50;
    struct Case {
        Align align;
        float expectedLeft;  // in block widths from the origin
    } cases[] = {{Align::Left, 0}, {Align::Center, -0.5f}, {Align::Right, -1}};
    const float width = font_->Measure("Hello", size).width;
    for (const Case& c : cases) {
        const auto q = Quads("Hello", size, c.align);
        ASSERT_EQ(q.size(), 5u);
        // The H's ink starts on its pen (DejaVu's H has a left bearing of about 0.1 em).
        const float inkLeft = q.front().x0 + Pad(size);
        EXPECT_NEAR(inkLeft, c.expectedLeft * width + 0.1f * size, 0.05f * size)
            << static_cast<int>(c.align);
        for (const GlyphQuad& g : q) {
            const float mid = (g.x0 + g.x1) / 2;
            if (c.align == Align::Left) {
                EXPECT_GT(mid, 0);
            } else if (c.align == Align::Right) {
                EXPECT_LT(mid, 0);
            }
        }
    }
    // Each line is aligned on its own: a short line is centred under a long one.
    const auto two = Quads("WWWWWW\nii", size, Align::Center);
    ASSERT_EQ(two.size(), 8u);
    EXPECT_NEAR((two[6].x0 + two[7].x1) / 2, 0, 0.05f * size);
    EXPECT_NEAR((two[0].x0 + two[5].x1) / 2, 0, 0.05f * size);
}

TEST_F(FontAtlasTest, TheBlockIsCentredVerticallyOnItsLines) {
    const float size = 40;
    TextMetrics one;
    const auto q = Quads("H", size, Align::Left, 0, &one);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(one.height, font_->Ascent(size) + font_->Descent(size), 1e-3f);
    // H stands on the baseline: the ascent box from +height/2 down puts it there.
    EXPECT_NEAR(q[0].y0 + Pad(size), one.height / 2 - font_->Ascent(size), 0.6f);
    EXPECT_GT(q[0].y1, q[0].y0);  // y up: the top of the quad is the larger y

    // Two lines sit half a line above and below the origin; y up, so the first is higher.
    TextMetrics two;
    const auto q2 = Quads("H\nH", size, Align::Left, 0, &two);
    ASSERT_EQ(q2.size(), 2u);
    EXPECT_EQ(two.lines, 2);
    EXPECT_NEAR(two.height, one.height + font_->LineHeight(size), 1e-3f);
    const float lineHeight = font_->LineHeight(size);
    EXPECT_NEAR(q2[0].y0 - q2[1].y0, lineHeight, 1e-3f);
    EXPECT_NEAR((q2[0].y0 + q2[1].y0) / 2, q[0].y0, 1e-3f);
}

TEST_F(FontAtlasTest, LineBreaksAndEmptyText) {
    struct Case {
        const char* text;
        int lines;
        int quads;
    } cases[] = {
        {"", 0, 0},       {"one", 1, 3},         {"one\ntwo", 2, 6}, {"\n", 2, 0},
        {"a\n\nb", 3, 2}, {"dos\r\nline", 2, 7}, {"   ", 1, 0},      {"a\tb", 1, 2},
    };
    for (const Case& c : cases) {
        TextMetrics m;
        const auto q = Quads(c.text, 30, Align::Left, 0, &m);
        EXPECT_EQ(m.lines, c.lines) << c.text;
        EXPECT_EQ(static_cast<int>(q.size()), c.quads) << c.text;
        const TextMetrics measured = font_->Measure(c.text, 30);
        EXPECT_EQ(measured.lines, m.lines) << c.text;
        EXPECT_FLOAT_EQ(measured.width, m.width) << c.text;
        EXPECT_FLOAT_EQ(measured.height, m.height) << c.text;
    }
    EXPECT_EQ(font_->Measure("", 30).height, 0);
    // A tab is a space wide; trailing spaces do not widen a line.
    EXPECT_FLOAT_EQ(font_->Measure("a\tb", 30).width, font_->Measure("a b", 30).width);
    EXPECT_FLOAT_EQ(font_->Measure("ab   ", 30).width, font_->Measure("ab", 30).width);
    // A size that is not a size lays out nothing.
    for (const float size : {0.0f, -5.0f, std::nanf("")}) {
        TextMetrics m;
        EXPECT_TRUE(Quads("abc", size, Align::Left, 0, &m).empty());
        EXPECT_EQ(m.lines, 0);
    }
}

TEST_F(FontAtlasTest, WrappingKeepsEveryLineInsideTheWidth) {
    const std::string text =
        "Drop the apple on the left plate and the pear on the right to balance the scale";
    const float size = 32;
    const TextMetrics unwrapped = font_->Measure(text, size);
    for (const float maxWidth : {600.0f, 300.0f, 150.0f, 90.0f}) {
        TextMetrics m;
        const auto q = Quads(text, size, Align::Left, maxWidth, &m);
        EXPECT_GT(m.lines, 1) << maxWidth;
        EXPECT_GE(static_cast<float>(m.lines), unwrapped.width / maxWidth) << maxWidth;
        EXPECT_LE(m.width, maxWidth) << maxWidth;
        EXPECT_GT(m.width, maxWidth / 2) << maxWidth;  // lines are filled, not one word each
        for (const GlyphQuad& g : q) {
            EXPECT_GE(g.x0 + Pad(size), -0.1f * size);
            EXPECT_LE(g.x1 - Pad(size), maxWidth + 0.1f * size);
        }
        EXPECT_EQ(q.size(), Quads(text, size).size()) << "wrapping drops only spaces";
        const TextMetrics measured = font_->Measure(text, size, maxWidth);
        EXPECT_EQ(measured.lines, m.lines);
        EXPECT_FLOAT_EQ(measured.width, m.width);
    }
    // The space at a wrap goes: "aaa bbb" is "aaa" over "bbb".
    const float aaa = font_->Measure("aaa", size).width;
    const float bbb = font_->Measure("bbb", size).width;
    const TextMetrics two = font_->Measure("aaa bbb", size, std::max(aaa, bbb) + 1);
    EXPECT_EQ(two.lines, 2);
    EXPECT_FLOAT_EQ(two.width, std::max(aaa, bbb));
    // Spaces hang past the edge instead of starting a line of their own.
    EXPECT_EQ(font_->Measure("aaa          ", size, aaa + 1).lines, 1);
    // Written line breaks still break inside a wrapped block.
    EXPECT_EQ(font_->Measure("aaa\nbbb", size, 1000).lines, 2);
}

TEST_F(FontAtlasTest, AWordLongerThanTheWidthIsCutBetweenLetters) {
    const float size = 32;
    const std::string word = "Supercalifragilistic";
    const float full = font_->Measure(word, size).width;
    TextMetrics m;
    const auto q = Quads("a " + word + " b", size, Align::Left, full / 3, &m);
    EXPECT_GE(m.lines, 4);  // "a", at least three pieces of the word ("b" may join the last)
    EXPECT_LE(m.width, full / 3);
    EXPECT_EQ(q.size(), word.size() + 2);
    // Narrower than any letter: one letter a line, and the layout still ends.
    EXPECT_EQ(font_->Measure("WWW", size, 1).lines, 3);
    EXPECT_EQ(font_->Measure("W W", size, 1).lines, 2);
}

TEST_F(FontAtlasTest, Utf8TextDrawsTheFontsOwnGlyphs) {
    const auto replacement = Quads("\xEF\xBF\xBD");  // U+FFFD
    const auto box = Quads("\xE4\xB8\xAD");          // a CJK character DejaVu Sans lacks
    ASSERT_EQ(replacement.size(), 1u);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_FALSE(SamePixels(replacement[0], box[0]));
    // "Café ★": six characters (é two bytes, ★ three), five of them with ink.
    TextMetrics m;
    const auto q = Quads("Caf\xC3\xA9 \xE2\x98\x85", 40, Align::Left, 0, &m);
    ASSERT_EQ(q.size(), 5u);
    for (const GlyphQuad& g : q) {
        EXPECT_FALSE(SamePixels(g, replacement[0]));
        EXPECT_FALSE(SamePixels(g, box[0]));
    }
    EXPECT_FALSE(SamePixels(q[3], Quads("e")[0]));  // é is not a plain e
    EXPECT_GT(m.width, font_->Measure("Caf\xC3\xA9 ", 40).width + 0.5f * 40);
    // Several missing characters share the one box.
    const auto boxes = Quads("\xE4\xB8\xAD\xE6\x96\x87");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(SamePixels(boxes[0], boxes[1]));
    EXPECT_TRUE(SamePixels(boxes[0], box[0]));
}

TEST_F(FontAtlasTest, BrokenUtf8DrawsReplacementsAndNeverReadsPastTheEnd) {
    const GlyphQuad replacement = Quads("\xEF\xBF\xBD")[0];
    struct Case {
        std::string bytes;
        int replacements;
        int quads;
    } cases[] = {
        {"\xC3", 1, 1},              // cut after the lead byte
        {"a\xE2\x98", 1, 2},         // a three-byte sequence cut after two
        {"\xF0\x9F\x98", 1, 1},      // a four-byte sequence cut after three
        {"\xE2\x98 x", 1, 2},        // broken off by an ASCII byte, which still draws
        {"\xFF\xFE", 2, 2},          // bytes that never start a sequence
        {"\x80\xBF", 2, 2},          // lone continuation bytes
        {"\xC0\xAF", 2, 2},          // an overlong '/'
        {"\xED\xA0\x80", 3, 3},      // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", 4, 4},  // beyond U+10FFFF
        {"\xE2\x98\x85", 0, 1},      // a whole star
        {"\xF0\x9F\x98\x80", 0, 1},  // a whole four-byte character (DejaVu has it)
        {"\xF0\x9F\x99\x82", 0, 1},  // one DejaVu lacks: the box, not U+FFFD
    };
    for (const Case& c : cases) {
        // Exactly as many bytes as the text, with nothing after it, so the sanitizer build
        // catches a read past the end.
        const auto bytes = std::make_unique<char[]>(c.bytes.size());
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.get());
        const std::string_view text(bytes.get(), c.bytes.size());
        const auto q = Quads(text);
        EXPECT_EQ(static_cast<int>(q.size()), c.quads) << testing::PrintToString(c.bytes);
        const auto n = std::count_if(
            q.begin(), q.end(), [&](const GlyphQuad& g) { return SamePixels(g, replacement); });
        EXPECT_EQ(n, c.replacements) << testing::PrintToString(c.bytes);
        EXPECT_EQ(font_->Measure(text, 40).lines, 1);
    }
}

TEST_F(FontAtlasTest, ANewCharacterIsBakedOnceAndReported) {
    font_->TakeDirty();
    const std::uint64_t before = font_->atlas().revision;
    const char* zhe = "\xD0\x96";  // Ж: not in printable ASCII, used by no other test
    EXPECT_EQ(font_->Measure(zhe, 40).lines, 1);
    EXPECT_EQ(font_->atlas().revision, before) << "measuring bakes nothing";

    const auto q = Quads(zhe);
    ASSERT_EQ(q.size(), 1u);
    const std::uint64_t after = font_->atlas().revision;
    EXPECT_NE(after, before);
    // The changed area holds the new glyph, so uploading it alone is enough.
    const AtlasRect dirty = font_->TakeDirty(), glyph = PixelsOf(q[0]);
    EXPECT_LE(dirty.x, glyph.x);
    EXPECT_LE(dirty.y, glyph.y);
    EXPECT_GE(dirty.x + dirty.width, glyph.x + glyph.width);
    EXPECT_GE(dirty.y + dirty.height, glyph.y + glyph.height);
    EXPECT_LT(dirty.width, font_->atlas().width / 4);

    const auto again = Quads(zhe, 90, Align::Right);
    EXPECT_EQ(font_->atlas().revision, after);
    EXPECT_TRUE(font_->TakeDirty().empty());
    EXPECT_TRUE(SamePixels(again[0], q[0]));
}

TEST_F(FontAtlasTest, BakedGlyphsHoldADistanceField) {
    const auto q = Quads("O");
    ASSERT_EQ(q.size(), 1u);
    const AtlasRect r = PixelsOf(q[0]);
    const int pad = FontAtlas::kSdf.padding;
    EXPECT_GT(r.width, 2 * pad);
    EXPECT_GT(r.height, 2 * pad);
    const std::vector<std::uint8_t> px = Copy(r);
    const auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y * r.width + x)]; };
    const int edge = static_cast<int>(FontAtlas::kSdf.onEdge * 255);
    // The ring of the O is inside, its hole and the margin outside, and the field falls off
    // smoothly towards the margin's border.
    int inside = 0;
    for (std::uint8_t v : px) inside += v > edge;
    EXPECT_GT(inside, 50);
    EXPECT_LT(at(r.width / 2, r.height / 2), edge);  // the hole
    EXPECT_LT(at(0, r.height / 2), 40);              // the margin's outer border
    EXPECT_GT(at(pad / 2, r.height / 2), at(0, r.height / 2));
    EXPECT_GT(at(pad, r.height / 2), at(pad / 2, r.height / 2));
    // The shader's thresholds: an edge one screen pixel wide at any size, outlines up to the
    // field's reach.
    EXPECT_NEAR(FontAtlas::kSdf.PixelWidth(FontAtlas::kSdf.baseSize), FontAtlas::kSdf.distanceScale,
                1e-6f);
    EXPECT_NEAR(FontAtlas::kSdf.PixelWidth(2 * FontAtlas::kSdf.baseSize),
                FontAtlas::kSdf.distanceScale / 2, 1e-6f);
    EXPECT_LT(FontAtlas::kSdf.OutlineEdge(48, 3), FontAtlas::kSdf.onEdge);
    EXPECT_GT(FontAtlas::kSdf.OutlineEdge(48, 3), 0);
    EXPECT_EQ(FontAtlas::kSdf.OutlineEdge(48, 100), 0);
}

bool SameAtlas(const FontAtlas& a, const FontAtlas& b) {
    const AtlasImage x = a.atlas(), y = b.atlas();
    return x.width == y.width && x.height == y.height &&
           std::equal(x.pixels, x.pixels + x.width * x.height, y.pixels);
}

bool SameQuads(const std::vector<GlyphQuad>& a, const std::vector<GlyphQuad>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& p, const auto& q) {
        return p.x0 == q.x0 && p.y0 == q.y0 && p.x1 == q.x1 && p.y1 == q.y1 && p.u0 == q.u0 &&
               p.v0 == q.v0 && p.u1 == q.u1 && p.v1 == q.v1;
    });
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The atlas the build bakes is what the game would bake at start-up, and one saved after more
// letters comes back with them and with its free space: the next letter lands where it would
// have in the atlas that was saved.
TEST(FontAtlasPrebuilt, ASavedAtlasLoadsBackAsItWas) {
    std::string error;
    const auto built = FontAtlas::Load(EQ_FONT_FILE, &error, EQ_FONT_ATLAS_FILE);
    ASSERT_NE(built, nullptr) << error;
    EXPECT_TRUE(built->fromPrebuilt()) << "the build's atlas " << EQ_FONT_ATLAS_FILE;
    const auto baked = FontAtlas::Load();
    ASSERT_NE(baked, nullptr);
    EXPECT_FALSE(baked->fromPrebuilt());
    EXPECT_TRUE(SameAtlas(*built, *baked));

    std::vector<GlyphQuad> a, b;
    baked->Layout("Ж€ and ß", 40, Align::Left, 0, a);
    test::ScopedTempDir dir("atlas");
    const auto file = dir.path() / "more.sdf";
    ASSERT_TRUE(baked->Save(file, &error)) << error;
    const auto back = FontAtlas::Load(EQ_FONT_FILE, &error, file);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_TRUE(back->fromPrebuilt());
    EXPECT_TRUE(SameAtlas(*back, *baked));
    const AtlasRect dirty = back->TakeDirty();
    EXPECT_EQ(dirty.width, back->atlas().width) << "the renderer uploads the whole atlas";
    const std::uint64_t revision = back->atlas().revision;
    back->Layout("Ж€ and ß", 40, Align::Left, 0, b);
    EXPECT_TRUE(SameQuads(a, b));
    EXPECT_EQ(back->atlas().revision, revision) << "nothing baked again";
    baked->Layout("Ωμ", 60, Align::Right, 0, a);
    back->Layout("Ωμ", 60, Align::Right, 0, b);
    EXPECT_TRUE(SameQuads(a, b));
    EXPECT_TRUE(SameAtlas(*back, *baked));
}

// The atlas file sealed again after a change, as Save seals it: the FNV-1a hash of every byte
// before the last eight, little-endian, in those eight.
std::string Sealed(std::string bytes) {
    bytes.resize(bytes.size() - 8);
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    for (int i = 0; i < 8; ++i) bytes += static_cast<char>(h >> (8 * i));
    return bytes;
}

// A prebuilt atlas that cannot be trusted is set aside with a warning saying why, and the
// glyphs are baked: the font draws the same either way. Damage anywhere breaks the seal; a
// file sealed over wrong numbers is caught by the checks of its contents.
TEST(FontAtlasPrebuilt, ABrokenOrForeignAtlasIsSetAsideAndTheGlyphsBaked) {
    const auto baked = FontAtlas::Load();
    ASSERT_NE(baked, nullptr);
    test::ScopedTempDir dir("atlas");
    const std::string good = ReadBytes(EQ_FONT_ATLAS_FILE);
    ASSERT_GT(good.size(), 1000u);
    // The same font with a byte more at its end still loads, but is another file.
    const auto otherFont = dir.path() / "other.ttf";
    std::ofstream(otherFont, std::ios::binary) << ReadBytes(EQ_FONT_FILE) << '\0';
    std::string pixel = good, moved = good, negative = good, badSize = good;
    pixel[good.size() - 5000] ^= 1;  // one atlas pixel
    moved[57] = '\x7f';               // the first glyph's x, far right of the atlas
    negative[63] = '\x80';            // its y, negative
    badSize[36] = '\x01';             // the atlas 1025 pixels wide
    const std::string body = good.substr(0, good.size() - 8), seal = good.substr(good.size() - 8);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
        std::filesystem::path font = EQ_FONT_FILE;
    } cases[] = {
        {"empty.sdf", "", "not an atlas"},
        {"png.sdf", "\x89PNG\r\n\x1a\n" + good.substr(8), "not an atlas"},
        {"magic.sdf", good.substr(0, 12), "cut short"},
        {"half.sdf", good.substr(0, good.size() / 2), "damaged"},
        {"pixel.sdf", pixel, "damaged"},
        {"long.sdf", good + "x", "damaged"},
        {"header.sdf", Sealed(good.substr(0, 30) + seal), "cut short"},
        {"rows.sdf", Sealed(body.substr(0, body.size() - 1) + seal), "cut short"},
        {"extra.sdf", Sealed(body + "x" + seal), "longer than"},
        {"moved.sdf", Sealed(moved), "out of place"},
        {"negative.sdf", Sealed(negative), "out of place"},
        {"size.sdf", Sealed(badSize), "atlas size"},
        {"foreign.sdf", good, "another font", otherFont},
        {"absent.sdf", "", "No such file"},
    };
    for (const Case& c : cases) {
        const auto path = dir.path() / c.name;
        if (std::string_view(c.name) != "absent.sdf") std::ofstream(path, std::ios::binary) << c.bytes;
        test::ScopedLogCapture log;
        std::string error;
        const auto font = FontAtlas::Load(c.font, &error, path);
        ASSERT_NE(font, nullptr) << c.name << ": " << error;
        EXPECT_FALSE(font->fromPrebuilt()) << c.name;
        EXPECT_TRUE(log.Contains(c.name) && log.Contains(c.reason)) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.name;
        EXPECT_TRUE(SameAtlas(*font, *baked)) << c.name;
    }
}

// Its own atlas, since growing changes every texture coordinate.
TEST(FontAtlasGrowth, AFullAtlasGrowsWithoutDisturbingBakedGlyphs) {
    const auto font = FontAtlas::Load();
    ASSERT_NE(font, nullptr);
    std::vector<GlyphQuad> q;
    font->Layout("A", 40, Align::Left, 0, q);
    const AtlasRect a = PixelsOf(font->atlas(), q[0]);
    const std::vector<std::uint8_t> aPixels = Copy(font->atlas(), a);
    font->TakeDirty();

    // Latin, Greek and Cyrillic letters, one at a time, until the first atlas runs out.
    std::string grew;
    for (char32_t code = 0x100; code < 0x500 && grew.empty(); ++code) {
        const std::string letter{static_cast<char>(0xC0 | (code >> 6)),
                                 static_cast<char>(0x80 | (code & 0x3F))};
        font->Layout(letter, 40, Align::Left, 0, q);
        if (font->atlas().width != FontAtlas::kInitialSize) grew = letter;
    }
    ASSERT_FALSE(grew.empty());
    const AtlasImage big = font->atlas();
    EXPECT_EQ(big.width, 2 * FontAtlas::kInitialSize);
    EXPECT_EQ(big.height, 2 * FontAtlas::kInitialSize);
    const AtlasRect dirty = font->TakeDirty();
    EXPECT_EQ(dirty.width, big.width);
    EXPECT_EQ(dirty.height, big.height);

    // The A kept its pixels and its place; only its texture coordinates halved.
    font->Layout("A", 40, Align::Left, 0, q);
    const AtlasRect aNow = PixelsOf(big, q[0]);
    EXPECT_EQ(aNow.x, a.x);
    EXPECT_EQ(aNow.y, a.y);
    EXPECT_EQ(Copy(big, aNow), aPixels);
    // The letter that did not fit was baked into free space, not over the A.
    font->Layout(grew, 40, Align::Left, 0, q);
    ASSERT_EQ(q.size(), 1u);
    const AtlasRect g = PixelsOf(big, q[0]);
    EXPECT_TRUE(g.x >= a.x + a.width || g.x + g.width <= a.x || g.y >= a.y + a.height ||
                g.y + g.height <= a.y);
    const std::vector<std::uint8_t> gPixels = Copy(big, g);
    EXPECT_GT(*std::max_element(gPixels.begin(), gPixels.end()), FontAtlas::kSdf.onEdge * 255);
}

}  // namespace
}  // namespace eq::desktop
