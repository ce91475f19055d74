// A UI image: colour, texture by resource path, and a fill amount for bars and radial clocks.
#pragma once
#include <algorithm>
#include <string>

#include "engine/core/component.hpp"

namespace ka {

class Image : public Component {
public:
    enum class FillMethod { Horizontal, Vertical, Radial };

    std::string type_name() const override { return "Image"; }
    void bind(Binding& b) override {
        b.field("color", color);
        b.field("texture", texture);
        b.field("fill_method", fill_method);
        b.field("fill_amount", fill_amount_);
        b.field("size", size);
        b.field("raycast_target", raycast_target);
        fill_amount_ = std::clamp(fill_amount_, 0.f, 1.f);
    }

    float fill_amount() const { return fill_amount_; }
    // Clamped to [0, 1], as the loading bars expect.
    void set_fill_amount(float v) { fill_amount_ = std::clamp(v, 0.f, 1.f); }

    Color color;
    std::string texture;  // resource path ("nv/3", "flag/fr"); empty: a plain colour
    FillMethod fill_method = FillMethod::Horizontal;
    vec2 size{100, 100};  // canvas units
    bool raycast_target = true;

private:
    float fill_amount_ = 1;
};

}  // namespace ka
