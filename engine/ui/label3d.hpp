// A 3D text label (a racer's name tag, the lobby's count): a camera-facing text centred a little above
// its object. Size is the text's em height in world units.
#pragma once
#include <string>

#include "engine/core/component.hpp"

namespace ka {

class Label3D : public Component {
public:
    std::string type_name() const override { return "Label3D"; }
    void bind(Binding& b) override {
        b.field("text", text);
        b.field("size", size);
        b.field("color", color);
        b.field("offset", offset);
    }
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override { on_disable(); }

    // The world position the text is centred on.
    vec3 anchor() const { return transform().position() + offset; }

    std::string text;
    float size = 0.4f;
    Color color;
    vec3 offset{0, 2.2f, 0};

private:
    bool registered_ = false;
};

}  // namespace ka
