// Anchor arithmetic for UI rectangles.
#include "engine/ui/ui_rect.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace ka {

namespace {
// Works out an element's rectangle and its matrix into the parent's space from anchors given as
// fractions of the parent's rectangle. The two results belong together: the rectangle is built
// around the pivot as origin, and the matrix puts that origin in its place.
LocalRect span_rect(vec2 anchor_min, vec2 anchor_max, vec2 pivot, vec2 size, const LocalRect& parent) {
    const vec2 span = (anchor_max - anchor_min) * parent.size + size;
    return {-span * pivot, span};
}

glm::mat4 placed(vec2 anchor_min, vec2 anchor_max, vec2 pivot, vec2 anchored_position, const Transform& transform,
                 const LocalRect& parent) {
    // A parent starting at x = -100 and 200 wide, with anchors 0.25 and 0.75 and pivot 0, gives
    // -100 + 0.25 * 200 = -50.
    const vec2 anchor_reference = parent.min + (anchor_min + (anchor_max - anchor_min) * pivot) * parent.size;
    const vec2 offset = anchor_reference + anchored_position;
    return glm::translate(glm::mat4(1), vec3(offset, 0)) * transform.local_matrix();
}
}  // namespace

LocalRect centred_rect(vec2 size) { return {-size * 0.5f, size}; }

glm::mat4 centred_to_parent(const Transform& transform, const LocalRect& parent) {
    return placed(vec2(0.5f), vec2(0.5f), vec2(0.5f), vec2(0), transform, parent);
}

LocalRect UiRect::local_rect(const LocalRect& parent) const {
    return span_rect(anchor_min, anchor_max, pivot, size, parent);
}

glm::mat4 UiRect::to_parent(const LocalRect& parent) const {
    return placed(anchor_min, anchor_max, pivot, anchored_position, transform(), parent);
}

}  // namespace ka
