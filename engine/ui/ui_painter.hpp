// Turns what UI components paint into the frame's draw list: screen batches in draw order (merged
// while the texture stays the same), 3D models shown in a canvas, and billboard texts.
#pragma once
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/ui/draw_list.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/glyph_atlas.hpp"
#include "engine/ui/text_layout.hpp"
#include "engine/ui/ui_rect.hpp"

namespace ka {

class UiPainter {
public:
    UiPainter(UiDrawList& list, const FontSet& fonts, GlyphAtlas& atlas) : list_(list), fonts_(fonts), atlas_(atlas) {}

    // The element being painted: its space to the screen, and the tint its button gives it.
    void begin_element(const glm::mat4& to_screen, Color tint);
    Color tint() const { return tint_; }
    // Screen pixels per unit of the element's space.
    float pixels_per_unit() const;

    // Triangles given in unit-square points over a rectangle of the element's space, with the texture
    // coordinates that the same unit square covers (uv_top_left, uv_bottom_right).
    void triangles(const Texture* texture, const std::vector<vec2>& unit_points, const LocalRect& over, Color color,
                   vec2 uv_top_left = {0, 0}, vec2 uv_bottom_right = {1, 1});
    void quad(const Texture* texture, const LocalRect& over, Color color);
    // Interface texts are drawn this much larger (see scaled_text_style); name tags follow the label layout.
    void set_text_scale(float scale) { text_scale_ = scale; }
    // A text laid out in a box of the element's space.
    void text(std::string_view text, const TextStyle& style, const LocalRect& box, Color color);
    // A 3D object tree shown at this point of the drawing order.
    void model(Object& root, const glm::mat4& model_to_screen);
    // A camera-facing text centred on a world position; size in world units.
    void billboard_text(vec3 anchor, std::string_view text, float size, Color color, bool over_world = false);

    const FontSet& fonts() const { return fonts_; }

private:
    UiBatch& batch_for(const Texture* texture);
    vec2 to_screen(vec2 local) const;

    UiDrawList& list_;
    const FontSet& fonts_;
    GlyphAtlas& atlas_;
    glm::mat4 to_screen_{1};
    Color tint_;
    float text_scale_ = 1;
};

Color operator*(const Color& a, const Color& b);

}  // namespace ka
