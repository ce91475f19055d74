// Lays a text out into glyphs placed on baselines: lines, optional word wrap, alignment inside a box,
// and the width of a string at a size (text metrics for layouts and tests).
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/font.hpp"

namespace ka {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 36;  // em size in the caller's units
    bool rich = false;
    HorizontalAlign align = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    bool wrap = false;  // break lines at spaces to fit the box's width
    float line_spacing = 1;
};

struct PlacedGlyph {
    GlyphRef glyph;
    vec2 pen;  // baseline origin, y up
    std::optional<Color> color;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> line_widths;
    float height = 0;
};

// Places the text in a box given by its bottom-left corner and size (y up).
TextBlock lay_out_text(const FontSet& fonts, std::string_view text, const TextStyle& style, vec2 box_min,
                       vec2 box_size);
// The style a text is drawn with under an interface-wide text scale (larger text): its size times the
// scale, brought back toward its own size where the larger text would run out of its box (wider than
// the box on one line, or taller than it once wrapped), but never below its own size.
TextStyle scaled_text_style(const FontSet& fonts, std::string_view text, const TextStyle& style, float scale,
                            vec2 box_size);
// The widest line's width, tags excluded when rich; no wrapping.
float text_width(const FontSet& fonts, std::string_view text, float size, bool rich);

}  // namespace ka
