// A UI element's rectangle, relative to its parent's: anchors (fractions of the parent's rectangle),
// pivot, anchored position and size in canvas units. Where the two anchors of an axis coincide the
// size is the element's size; where they differ the size is added to the span between them (0: stretch
// exactly). The object's own local position moves the element further (tweens slide panels that way),
// and its local rotation and scale turn and scale it about the pivot.
#pragma once
#include <glm/mat4x4.hpp>

#include "engine/core/component.hpp"

namespace ka {

// A rectangle in an element's own space: the pivot is the origin, y up.
struct LocalRect {
    vec2 min{0};
    vec2 size{0};
    vec2 max() const { return min + size; }
    vec2 center() const { return min + size * 0.5f; }
    bool contains(vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// A rectangle of the given size centred on the parent's centre, placed further by the object's own
// transform: what an element with no UiRect of its own gets from its image's or text's size.
LocalRect centred_rect(vec2 size);
glm::mat4 centred_to_parent(const Transform& transform, const LocalRect& parent);

class UiRect : public Component {
public:
    std::string type_name() const override { return "UiRect"; }
    void bind(Binding& b) override {
        b.field("anchor_min", anchor_min);
        b.field("anchor_max", anchor_max);
        b.field("pivot", pivot);
        b.field("anchored_position", anchored_position);
        b.field("size", size);
    }

    // The element's rectangle in its own space.
    LocalRect local_rect(const LocalRect& parent) const;
    // Maps the element's space into its parent's space (whose origin is the parent's pivot).
    glm::mat4 to_parent(const LocalRect& parent) const;

    vec2 anchor_min{0.5f, 0.5f};
    vec2 anchor_max{0.5f, 0.5f};
    vec2 pivot{0.5f, 0.5f};
    vec2 anchored_position{0};
    vec2 size{100, 100};
};

}  // namespace ka
