// Vertex building for the draw list. Texture coordinates have (0,0) at the texture's top-left while
// element space has y up, so v runs against y.
#include "engine/ui/ui_painter.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

namespace ka {

// Turns rectangles, triangle shapes and texts into coloured, textured vertices in the draw list.
// begin_element sets the matrix and tint that the following triangles, quad and text calls use, so
// it has to come before an element's drawing. Those calls write screen positions into batches that
// keep the painting order, while billboard texts go to a separate world list as offsets from their
// anchor. Both kinds of text share one routine that places glyph quads.
Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

namespace {
// One glyph quad per placed glyph, in the units the text was laid out in.
template <class Emit>
void for_each_glyph_quad(const FontSet& fonts, GlyphAtlas& atlas, const TextBlock& block, float size, float raster,
                         Color color, Emit&& emit) {
    if (fonts.empty()) return;
    // Glyph boxes are measured at the raster size and k brings them to layout units: size 16 from
    // raster 64 gives 0.25, so a box 40 wide covers 10 units.
    const float k = size / raster;
    for (const PlacedGlyph& g : block.glyphs) {
        const AtlasGlyph& a = atlas.glyph(g.glyph, raster);
        if (a.blank) continue;
        const vec2 lo = g.pen + a.box_min * k;
        const vec2 hi = g.pen + a.box_max * k;
        Color c = color;
        // A glyph with its own colour keeps its red, green and blue but still takes the text's
        // alpha, so it fades with the rest.
        if (g.color) c = Color{g.color->r, g.color->g, g.color->b, g.color->a * color.a};
        emit(lo, hi, a.uv_min, a.uv_max, c);
    }
}

void push_quad(std::vector<UiVertex>& out, vec2 p00, vec2 p10, vec2 p11, vec2 p01, vec2 uv_tl, vec2 uv_br, Color c) {
    // p00 bottom-left, p10 bottom-right, p11 top-right, p01 top-left
    const UiVertex bl{p00, {uv_tl.x, uv_br.y}, c}, br{p10, uv_br, c}, tr{p11, {uv_br.x, uv_tl.y}, c},
        tl{p01, uv_tl, c};
    // Two triangles sharing the bottom-left to top-right diagonal, both counter-clockwise while y
    // points up.
    out.insert(out.end(), {bl, br, tr, bl, tr, tl});
}
}  // namespace

void UiPainter::begin_element(const glm::mat4& to_screen, Color tint) {
    to_screen_ = to_screen;
    tint_ = tint;
}

float UiPainter::pixels_per_unit() const {
    // The length of a matrix column is that axis's scale whatever the rotation: a column (3, 4)
    // means 5 pixels per unit. The larger axis wins, so glyphs are rastered finely enough for
    // both.
    const float x = glm::length(vec2(to_screen_[0]));
    const float y = glm::length(vec2(to_screen_[1]));
    return std::max(x, y);
}

vec2 UiPainter::to_screen(vec2 local) const { return vec2(to_screen_ * vec4(local, 0, 1)); }

UiBatch& UiPainter::batch_for(const Texture* texture) {
    // Only the last item may be extended, since joining an earlier one would change what covers
    // what: textures A, B, A make three batches. The returned reference holds only until another
    // item is added.
    if (!list_.screen.empty())
        if (auto* last = std::get_if<UiBatch>(&list_.screen.back()); last && last->texture == texture) return *last;
    list_.screen.emplace_back(UiBatch{texture, {}});
    return std::get<UiBatch>(list_.screen.back());
}

void UiPainter::triangles(const Texture* texture, const std::vector<vec2>& unit_points, const LocalRect& over,
                          Color color, vec2 uv_top_left, vec2 uv_bottom_right) {
    if (unit_points.empty()) return;
    const Color c = color * tint_;
    // Leaving before batch_for keeps an invisible shape from splitting a run of equal textures.
    if (c.a <= 0) return;
    auto& out = batch_for(texture).vertices;
    for (vec2 u : unit_points) {
        // u.y = 1 is the top edge and yields uv_top_left.y: with the default coordinates the point
        // (0.25, 1) gets uv (0.25, 0).
        const vec2 uv{uv_top_left.x + (uv_bottom_right.x - uv_top_left.x) * u.x,
                      uv_bottom_right.y + (uv_top_left.y - uv_bottom_right.y) * u.y};
        out.push_back({to_screen(over.min + u * over.size), uv, c});
    }
}

void UiPainter::quad(const Texture* texture, const LocalRect& over, Color color) {
    static const std::vector<vec2> kUnit{{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    triangles(texture, kUnit, over, color);
}

void UiPainter::text(std::string_view text, const TextStyle& own_style, const LocalRect& box, Color color) {
    if (text.empty()) return;
    // The style is settled before the layout because its final size also decides the raster size
    // below.
    const TextStyle style = scaled_text_style(fonts_, text, own_style, text_scale_, box.size);
    const Color c = color * tint_;
    const TextBlock block = lay_out_text(fonts_, text, style, box.min, box.size);
    // Asks for glyphs at the size they cover on the screen: text of size 20 on an element scaled
    // by 3 asks for 60 pixels.
    const float raster = GlyphAtlas::raster_size_for(style.size * pixels_per_unit());
    for_each_glyph_quad(fonts_, atlas_, block, style.size, raster, c,
                        [&](vec2 lo, vec2 hi, vec2 uv_min, vec2 uv_max, Color gc) {
                            if (gc.a <= 0) return;
                            // Fetched per visible glyph, so a text that shows nothing adds no
                            // empty batch.
                            auto& out = batch_for(&atlas_.texture()).vertices;
                            push_quad(out, to_screen(lo), to_screen({hi.x, lo.y}), to_screen(hi),
                                      to_screen({lo.x, hi.y}), uv_min, uv_max, gc);
                        });
}

void UiPainter::model(Object& root, const glm::mat4& model_to_screen) {
    // Being an item of its own, a model also ends the current batch. The list keeps a plain
    // pointer, so the object must live until the list is drawn or cleared.
    list_.screen.emplace_back(UiModelItem{&root, model_to_screen});
}

void UiPainter::billboard_text(vec3 anchor, std::string_view text, float size, Color color, bool over_world) {
    if (text.empty()) return;
    TextStyle style;
    style.size = size;
    const TextBlock block = lay_out_text(fonts_, text, style, {0, 0}, {0, 0});
    // Name tags are seen at a few dozen pixels; one raster size serves them all.
    constexpr float kLabelRaster = 64;
    // A dark drop shadow under every tag keeps it readable over a pale sky or a white floor.
    const vec2 shadow_offset = vec2(0.06f, -0.06f) * size;
    // The shadow's alpha follows the tag's: a tag at 0.5 gets a shadow at 0.3, so the two fade
    // together.
    const Color shadow{0.05f, 0.06f, 0.14f, 0.6f * color.a};
    BillboardBatch batch{anchor, &atlas_.texture(), {}, over_world};
    // The shadow goes first so that the text's quads come later in the same batch and lie over it.
    for (const auto& [offset, tint] : {std::pair{shadow_offset, shadow}, std::pair{vec2(0), color}})
        for_each_glyph_quad(fonts_, atlas_, block, size, kLabelRaster, tint,
                            [&, offset = offset](vec2 lo, vec2 hi, vec2 uv_min, vec2 uv_max, Color gc) {
                                lo += offset;
                                hi += offset;
                                push_quad(batch.vertices, lo, {hi.x, lo.y}, hi, {lo.x, hi.y}, uv_min, uv_max, gc);
                            });
    if (!batch.vertices.empty()) list_.world.push_back(std::move(batch));
}

}  // namespace ka
