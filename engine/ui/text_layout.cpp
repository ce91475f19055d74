// Line breaking and alignment: advances and kerning from the faces, heights from the main face.
#include "engine/ui/text_layout.hpp"

#include <algorithm>

#include "engine/ui/rich_text.hpp"

namespace ka {

namespace {
// The kerning is kept apart from x so that relayout() can work out the positions again after a
// line has been cut.
struct Shaped {
    StyledChar ch;
    GlyphRef glyph;
    float x = 0;        // pen position within its line
    float kern = 0;     // with the glyph before it on the same line
    float advance = 0;
};

struct Line {
    std::vector<Shaped> glyphs;
    float width = 0;
};

bool is_space(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

// Fills lines greedily, one character at a time. The result has at least one line even for empty
// text, which lay_out_text() relies on when it subtracts one from the line count.
std::vector<Line> break_lines(const FontSet& fonts, const std::vector<StyledChar>& chars, float size, bool wrap,
                              float max_width) {
    std::vector<Line> lines(1);
    int previous_glyph = -1, previous_face = -1;
    // Index in the current line just after the last space, where a wrap may break (0: none yet).
    std::size_t break_at = 0;
    // Recomputes pen positions from 0, needed after a cut because the moved glyphs still carry
    // their places on the old line.
    auto relayout = [&](Line& line) {
        float x = 0;
        for (auto& g : line.glyphs) {
            g.x = x + g.kern;
            x = g.x + g.advance;
        }
        line.width = x;
    };
    for (const StyledChar& sc : chars) {
        if (sc.code == '\n') {
            lines.emplace_back();
            // Forgets the glyph before the break, so no kerning is applied across it.
            previous_glyph = -1;
            break_at = 0;
            continue;
        }
        if (sc.code == '\r') continue;
        Shaped s{sc, fonts.find(sc.code)};
        if (!fonts.empty()) {
            const FontFace& face = fonts.face(s.glyph.face);
            s.advance = face.advance(s.glyph.glyph, size);
            // Kerning is looked up only between neighbours from the same face, since glyph numbers
            // belong to their own face.
            if (previous_face == s.glyph.face && previous_glyph >= 0)
                s.kern = face.kerning(previous_glyph, s.glyph.glyph, size);
        }
        previous_glyph = s.glyph.glyph;
        previous_face = s.glyph.face;
        // Fetched again for each character, because adding a line can move the vector's storage.
        Line* line = &lines.back();
        if (line->glyphs.empty()) s.kern = 0;
        s.x = line->width + s.kern;
        line->glyphs.push_back(s);
        line->width = s.x + s.advance;
        if (is_space(sc.code)) {
            break_at = line->glyphs.size();
            continue;
        }
        // Spaces never get this far, so they may hang past the edge without causing a wrap. A
        // single glyph wider than the box stays where it is; moving it down would only leave an
        // empty line behind.
        if (!wrap || line->width <= max_width || line->glyphs.size() == 1) continue;
        // Too wide: move the last word down, or break inside a word that fills a line on its own.
        const std::size_t cut = break_at > 0 ? break_at : line->glyphs.size() - 1;
        // With glyphs 10 wide and a box of 50, "ab cdef" overflows at the e: break_at is 3, so
        // "cde" moves down, the space is dropped from the first line, and the f then lands at 30.
        Line next;
        next.glyphs.assign(line->glyphs.begin() + static_cast<std::ptrdiff_t>(cut), line->glyphs.end());
        line->glyphs.resize(cut);
        while (!line->glyphs.empty() && is_space(line->glyphs.back().ch.code)) line->glyphs.pop_back();
        if (!next.glyphs.empty()) next.glyphs.front().kern = 0;
        relayout(*line);
        relayout(next);
        lines.push_back(std::move(next));
        // The moved glyphs contain no space, so the new line has no place to break yet.
        break_at = 0;
    }
    for (auto& line : lines) {
        // Trailing spaces do not count toward the width an alignment sees.
        float w = line.width;
        // Walks back to the first of the trailing spaces, whose x is where the visible text ends:
        // with glyphs 10 wide, "ab" and two spaces shrink from 40 to 20.
        for (auto it = line.glyphs.rbegin(); it != line.glyphs.rend() && is_space(it->ch.code); ++it) w = it->x;
        line.width = std::max(0.f, w);
    }
    return lines;
}
}  // namespace

TextBlock lay_out_text(const FontSet& fonts, std::string_view text, const TextStyle& style, vec2 box_min,
                       vec2 box_size) {
    TextBlock block;
    const auto chars = parse_rich_text(text, style.rich);
    const auto lines = break_lines(fonts, chars, style.size, style.wrap, box_size.x);
    const float ascent = fonts.ascent(style.size);
    const float descent = fonts.descent(style.size);
    const float line_height = (ascent - descent + fonts.line_gap(style.size)) * style.line_spacing;
    // The last line adds no gap or spacing below it. With ascent 30, descent -10, gap 5 and
    // spacing 1, three lines take 45 * 2 + 40 = 130.
    block.height = line_height * static_cast<float>(lines.size() - 1) + (ascent - descent);

    float top = box_min.y + box_size.y;
    // With y up, top is the block's upper edge. A block 130 high in the middle of a box from 0 to
    // 200 starts at 165, leaving 35 above and below.
    switch (style.vertical) {
        case VerticalAlign::Top: break;
        case VerticalAlign::Middle: top = box_min.y + (box_size.y + block.height) * 0.5f; break;
        case VerticalAlign::Bottom: top = box_min.y + block.height; break;
    }
    float baseline = top - ascent;
    for (const Line& line : lines) {
        float x = box_min.x;
        switch (style.align) {
            case HorizontalAlign::Left: break;
            case HorizontalAlign::Center: x += (box_size.x - line.width) * 0.5f; break;
            case HorizontalAlign::Right: x += box_size.x - line.width; break;
        }
        for (const Shaped& g : line.glyphs)
            if (!is_space(g.ch.code)) block.glyphs.push_back({g.glyph, {x + g.x, baseline}, g.ch.color});
        block.line_widths.push_back(line.width);
        baseline -= line_height;
    }
    return block;
}

// Lays the text out once at the enlarged size and shrinks by how far it overflows. Size 20 at
// scale 1.5 is 30; if the widest line is then 400 in a box of 300, the result is 30 * 0.75 = 22.5.
// At 800 wide it would be 11.25, so the original 20 is kept.
TextStyle scaled_text_style(const FontSet& fonts, std::string_view text, const TextStyle& style, float scale,
                            vec2 box_size) {
    TextStyle scaled = style;
    if (scale <= 1 || text.empty()) return scaled;
    scaled.size = style.size * scale;
    const TextBlock block = lay_out_text(fonts, text, scaled, {0, 0}, box_size);
    float room = 1;
    if (!style.wrap) {
        const float widest = block.line_widths.empty() ? 0 : *std::max_element(block.line_widths.begin(), block.line_widths.end());
        if (widest > box_size.x && widest > 0) room = box_size.x / widest;
    } else if (block.height > box_size.y && block.height > 0) {
        room = box_size.y / block.height;
    }
    scaled.size = std::max(style.size, scaled.size * room);
    return scaled;
}

// The width limit of 0 has no effect because wrapping is off; only line breaks in the text start
// new lines.
float text_width(const FontSet& fonts, std::string_view text, float size, bool rich) {
    float widest = 0;
    for (const auto& line : break_lines(fonts, parse_rich_text(text, rich), size, false, 0))
        widest = std::max(widest, line.width);
    return widest;
}

}  // namespace ka
