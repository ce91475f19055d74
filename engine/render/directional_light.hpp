// The sun: light travelling along its object's forward axis, optionally casting shadows.
#pragma once
#include "engine/core/component.hpp"

namespace ka {

class DirectionalLight : public Component {
public:
    std::string type_name() const override { return "DirectionalLight"; }
    void bind(Binding& b) override {
        b.field("color", color);
        b.field("intensity", intensity);
        b.field("shadows", shadows);
    }
    vec3 direction() const { return transform().forward(); }

    Color color{1.f, 0.96f, 0.88f, 1.f};
    float intensity = 1;
    bool shadows = true;
};

}  // namespace ka
