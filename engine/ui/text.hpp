// A UI text.
#pragma once
#include <string>

#include "engine/core/component.hpp"

namespace ka {

class Text : public Component {
public:
    enum class Align { Left, Center, Right };

    std::string type_name() const override { return "Text"; }
    void bind(Binding& b) override {
        b.field("text", text);
        b.field("font_size", font_size);
        b.field("color", color);
        b.field("align", align);
        b.field("rich_text", rich_text);
        b.field("size", size);
    }

    std::string text;
    float font_size = 36;
    Color color;
    Align align = Align::Center;
    bool rich_text = false;
    vec2 size{300, 60};  // canvas units
};

}  // namespace ka
