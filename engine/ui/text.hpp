// A UI text: font size in canvas units, colour, alignment inside the element's rectangle (align: 0 left,
// 1 centre, 2 right; vertical: 0 top, 1 middle, 2 bottom), rich-text colour tags, optional word wrap.
// Its element's rectangle is the object's UiRect, or without one a rectangle of `size` centred on the parent.
#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/text_layout.hpp"
#include "engine/ui/ui_graphic.hpp"

namespace ka {

class Text : public Component, public UiGraphic {
public:
    using Align = HorizontalAlign;

    std::string type_name() const override { return "Text"; }
    void bind(Binding& b) override {
        b.field("text", text);
        b.field("font_size", font_size);
        b.field("color", color);
        b.field("align", align);
        b.field("vertical_align", vertical_align);
        b.field("rich_text", rich_text);
        b.field("wrap", wrap);
        b.field("line_spacing", line_spacing);
        b.field("raycast_target", raycast_target);
        b.field("size", size);
    }

    TextStyle style() const;
    void paint(UiPainter& painter, const LocalRect& rect) override;
    bool blocks_touches() const override { return raycast_target; }
    std::optional<vec2> size_without_rect() const override { return size; }

    std::string text;
    float font_size = 36;
    Color color;
    Align align = Align::Center;
    VerticalAlign vertical_align = VerticalAlign::Middle;
    bool rich_text = false;
    bool wrap = false;
    float line_spacing = 1;
    // Labels let touches through to what lies under them (a button's own label still belongs to it).
    bool raycast_target = false;
    // Canvas units, for an element with no UiRect: centred on its parent, placed by its position.
    vec2 size{300, 60};
};

}  // namespace ka
