// The software portrait and the "nv/" provider.
#include "engine/render/portrait.hpp"

#include <algorithm>
#include <cmath>

#include "engine/platform/resources.hpp"
#include "engine/render/renderer.hpp"

namespace ka {

namespace {

// Serves character pictures under "nv/", painting them in software when no renderer is attached.
// The provider set up by register_portraits passes the text after the prefix to
// PortraitSource::make, which looks up the character and picks the renderer or paint_portrait. The
// painter works back to front through Canvas, so later shapes cover earlier ones and the order of
// the calls matters. Shapes are placed in fractions of the picture's width with y running down,
// which lets one layout serve different sizes.
class Canvas {
public:
    Canvas(Texture& t) : t_(t) {}
    void fill(int x, int y, Color c) {
        // Shapes may run off the picture, as the shoulders do below the bottom edge, so clipping
        // happens here for each pixel.
        if (x < 0 || y < 0 || x >= t_.width || y >= t_.height) return;
        std::uint8_t* p = &t_.pixels[(static_cast<std::size_t>(y) * t_.width + x) * 4];
        // Blends the colour over what is already there; the clamps keep each result within 0 to
        // 255 before it is narrowed to a byte.
        const float a = std::clamp(c.a, 0.f, 1.f);
        p[0] = static_cast<std::uint8_t>(std::lround(p[0] * (1 - a) + std::clamp(c.r, 0.f, 1.f) * 255 * a));
        p[1] = static_cast<std::uint8_t>(std::lround(p[1] * (1 - a) + std::clamp(c.g, 0.f, 1.f) * 255 * a));
        p[2] = static_cast<std::uint8_t>(std::lround(p[2] * (1 - a) + std::clamp(c.b, 0.f, 1.f) * 255 * a));
        p[3] = 255;
    }
    // An ellipse in units of the picture's size: centre (cx, cy) from the top-left, radii rx, ry.
    void ellipse(float cx, float cy, float rx, float ry, Color c) {
        // Width is the unit for both axes, which suits the square textures paint_portrait makes.
        const float s = static_cast<float>(t_.width);
        for (int y = static_cast<int>((cy - ry) * s); y <= static_cast<int>((cy + ry) * s); ++y)
            for (int x = static_cast<int>((cx - rx) * s); x <= static_cast<int>((cx + rx) * s); ++x) {
                // Tests the centre of the pixel, hence the half, so that the shape stays
                // symmetrical about its centre.
                const float dx = ((static_cast<float>(x) + 0.5f) / s - cx) / rx;
                const float dy = ((static_cast<float>(y) + 0.5f) / s - cy) / ry;
                if (dx * dx + dy * dy <= 1) fill(x, y, c);
            }
    }
    void rect(float x0, float y0, float x1, float y1, Color c) {
        const float s = static_cast<float>(t_.width);
        // The end row and column are left out, so rectangles sharing an edge do not overlap. Thin
        // ones can vanish in tiny pictures: the mouth covers rows 145 to 148 at size 256 but none
        // at size 8.
        for (int y = static_cast<int>(y0 * s); y < static_cast<int>(y1 * s); ++y)
            for (int x = static_cast<int>(x0 * s); x < static_cast<int>(x1 * s); ++x) fill(x, y, c);
    }

private:
    Texture& t_;
};

// The result is opaque whatever alpha the inputs carry.
Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

}  // namespace

Texture paint_portrait(const CharacterSpec& figure, int size) {
    Texture t;
    // Sizes below 8, zero and negatives included, give an 8 by 8 picture.
    t.width = t.height = std::max(size, 8);
    t.pixels.assign(static_cast<std::size_t>(t.width) * t.height * 4, 255);
    Canvas c(t);
    const CharacterPalette& p = figure.colors;
    const Color top = lerp(p.accent, Color{1, 1, 1, 1}, 0.55f), bottom = lerp(p.belly, Color{1, 1, 1, 1}, 0.3f);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) c.fill(x, y, lerp(top, bottom, static_cast<float>(y) / t.height));
    const bool block = figure.body == BodyShape::Block;
    // Shoulders and chest, then the head on top of them.
    c.ellipse(0.5f, 1.02f, 0.42f, 0.3f, p.body);
    c.ellipse(0.5f, 1.0f, 0.2f, 0.2f, p.belly);
    // The head goes on before the face and hat, which would otherwise be hidden under it.
    if (block) c.rect(0.24f, 0.2f, 0.76f, 0.72f, p.body);
    else c.ellipse(0.5f, 0.46f, 0.27f, 0.27f, p.body);
    const Color white{1, 1, 1, 1}, dark{0.08f, 0.08f, 0.12f, 1};
    switch (figure.face) {
        case FaceStyle::Visor: c.rect(0.3f, 0.38f, 0.7f, 0.5f, lerp(p.accent, dark, 0.4f)); break;
        case FaceStyle::Cyclops:
            c.ellipse(0.5f, 0.44f, 0.1f, 0.1f, white);
            c.ellipse(0.5f, 0.45f, 0.05f, 0.05f, dark);
            break;
        case FaceStyle::Sleepy:
            c.rect(0.36f, 0.45f, 0.46f, 0.47f, dark);
            c.rect(0.54f, 0.45f, 0.64f, 0.47f, dark);
            break;
        default: {
            // Normal, angry and big faces share this pair of eyes. The pupils have half the radius
            // and sit 0.01 lower, and angry adds brows on top.
            const float r = figure.face == FaceStyle::Big ? 0.075f : 0.055f;
            c.ellipse(0.41f, 0.44f, r, r, white);
            c.ellipse(0.59f, 0.44f, r, r, white);
            c.ellipse(0.41f, 0.45f, r * 0.5f, r * 0.5f, dark);
            c.ellipse(0.59f, 0.45f, r * 0.5f, r * 0.5f, dark);
            if (figure.face == FaceStyle::Angry) {
                c.rect(0.34f, 0.36f, 0.47f, 0.38f, dark);
                c.rect(0.53f, 0.36f, 0.66f, 0.38f, dark);
            }
        }
    }
    // A visor face gets no mouth.
    if (figure.face != FaceStyle::Visor) c.rect(0.45f, 0.57f, 0.55f, 0.585f, lerp(p.body, dark, 0.55f));
    if (figure.hat != HatStyle::None) {
        // Every hat reads as a band of the accent colour over the head; halos float above it.
        if (figure.hat == HatStyle::Halo) c.ellipse(0.5f, 0.12f, 0.2f, 0.035f, Color{1.f, 0.8f, 0.2f, 1});
        else c.ellipse(0.5f, 0.22f, 0.26f, 0.1f, p.accent);
    }
    return t;
}

std::optional<Texture> PortraitSource::make(const std::string& rest) const {
    // Accepting only one to six digits means std::stoi can neither throw nor overflow, and signs
    // and spaces are refused. Leading zeros pass, so "007" asks for character 7.
    if (rest.empty() || rest.size() > 6 || !std::all_of(rest.begin(), rest.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::nullopt;
    const CharacterSpec* figure = table_.find(std::stoi(rest));
    if (!figure) return std::nullopt;
    // The renderer is held as a plain pointer, so attach(nullptr) must be called before it is
    // destroyed; after that, painting takes over.
    return renderer_ ? renderer_->portrait(*figure) : paint_portrait(*figure);
}

void register_portraits(Resources& resources, std::shared_ptr<PortraitSource> source) {
    // The lambda holds a share of the source, keeping it alive as long as the provider. Since it
    // is the same object the caller holds, a later attach or set_table affects the following make
    // calls.
    resources.add_texture_provider("nv/", [source](const std::string& rest) { return source->make(rest); });
}

}  // namespace ka
