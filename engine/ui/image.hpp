// A UI image: colour, texture by resource path, and a fill amount for bars and radial clocks.
// Fill methods: 0 horizontal (from the left), 1 vertical (from the bottom), 2 radial (360 degrees,
// clockwise from the top). Texture paths starting with "ui/" name the interface's own shapes
// ("ui/circle", "ui/ring"); others come from the resources ("nv/3", "flag/fr"). With no texture the
// image is its plain colour. Its element's rectangle is the object's UiRect, or without one a rectangle
// of `size` centred on the parent.
#pragma once
#include <algorithm>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/texture.hpp"
#include "engine/ui/ui_graphic.hpp"

namespace ka {

class Image : public Component, public UiGraphic {
public:
    enum class FillMethod { Horizontal, Vertical, Radial };

    std::string type_name() const override { return "Image"; }
    void bind(Binding& b) override {
        b.field("color", color);
        b.field("texture", texture);
        b.field("fill_method", fill_method);
        b.field("fill_amount", fill_amount_);
        b.field("preserve_aspect", preserve_aspect);
        b.field("raycast_target", raycast_target);
        b.field("size", size);
        fill_amount_ = std::clamp(fill_amount_, 0.f, 1.f);
    }

    float fill_amount() const { return fill_amount_; }
    // Clamped to [0, 1], as the loading bars expect.
    void set_fill_amount(float v) { fill_amount_ = std::clamp(v, 0.f, 1.f); }
    // Sizes the element's rectangle to the texture's pixels; false (and a log line) with no texture.
    bool set_native_size();
    // The picture drawn, or nullptr for plain colour.
    virtual const Texture* resolve_texture();

    void paint(UiPainter& painter, const LocalRect& rect) override;
    bool blocks_touches() const override { return raycast_target; }
    std::optional<vec2> size_without_rect() const override { return size; }

    Color color;
    std::string texture;  // resource path; empty: a plain colour
    FillMethod fill_method = FillMethod::Horizontal;
    bool preserve_aspect = false;  // fit the texture inside the rectangle, centred, without stretching
    bool raycast_target = true;    // whether touches stop here (false: they pass through)
    // Canvas units, for an element with no UiRect: centred on its parent, placed by its position.
    vec2 size{100, 100};

private:
    float fill_amount_ = 1;
    std::string resolved_path_;
    const Texture* resolved_ = nullptr;
};

// The same as an image, showing a picture handed over directly (a render target, a made texture);
// until one is handed over it shows its texture path like any image.
class RawImage : public Image {
public:
    std::string type_name() const override { return "RawImage"; }
    const Texture* resolve_texture() override { return picture ? picture : Image::resolve_texture(); }

    const Texture* picture = nullptr;
};

}  // namespace ka
