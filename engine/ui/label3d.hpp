// A 3D text label (a racer's name tag, the lobby's count): a camera-facing text centred a little above
// its object. Size is the text's em height in world units. While a camera draws the world the label
// layout scales and fades it for readability (see label_layout.hpp); its first child's billboard (a
// flag) follows the same look.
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

    // How the label is drawn now: its size is multiplied by the scale and its colour's alpha by the alpha.
    float shown_scale() const { return shown_scale_; }
    float shown_alpha() const { return shown_alpha_; }
    bool look_settled() const { return look_settled_; }
    void set_look(float scale, float alpha) {
        shown_scale_ = scale;
        shown_alpha_ = alpha;
        look_settled_ = true;
    }

    std::string text;
    float size = 0.4f;
    Color color;
    vec3 offset{0, 2.2f, 0};

private:
    bool registered_ = false;
    float shown_scale_ = 1;
    float shown_alpha_ = 1;
    bool look_settled_ = false;
};

}  // namespace ka
