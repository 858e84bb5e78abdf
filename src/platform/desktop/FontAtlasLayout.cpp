// FontAtlas: text into quads — UTF-8 decoded into items, items broken into lines, lines into
// quads that sample the atlas.
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/FontAtlas.h"

namespace eq::desktop {

namespace {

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
        return FontAtlas::kReplacement;
    }
    for (int k = 0; k < more; ++k) {
        if (i >= s.size()) return FontAtlas::kReplacement;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < (k == 0 ? low : 0x80) || c > (k == 0 ? high : 0xBF)) return FontAtlas::kReplacement;
        code = code << 6 | (c & 0x3F);
        ++i;
    }
    return code;
}

}  // namespace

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

}  // namespace eq::desktop
