// The look of the open air: the sky gradient behind everything, the distance fog and the fill light.
#pragma once
#include "engine/core/component.hpp"

namespace ka {

class SkySettings : public Component {
public:
    std::string type_name() const override { return "SkySettings"; }
    void bind(Binding& b) override {
        b.field("top_color", top_color);
        b.field("horizon_color", horizon_color);
        b.field("bottom_color", bottom_color);
        b.field("fog_color", fog_color);
        b.field("fog_start", fog_start);
        b.field("fog_end", fog_end);
        b.field("ambient", ambient);
    }

    Color top_color{0.25f, 0.55f, 0.98f, 1};
    Color horizon_color{0.72f, 0.88f, 1.f, 1};
    Color bottom_color{0.55f, 0.75f, 0.95f, 1};
    Color fog_color{0.72f, 0.88f, 1.f, 1};
    float fog_start = 60;  // metres from the camera where fog begins
    float fog_end = 220;   // and where it hides everything
    float ambient = 0.55f; // share of the sky's light that reaches faces turned from the sun
};

}  // namespace ka
