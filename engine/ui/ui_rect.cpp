// Anchor arithmetic for UI rectangles.
#include "engine/ui/ui_rect.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace ka {

LocalRect UiRect::local_rect(const LocalRect& parent) const {
    const vec2 span = (anchor_max - anchor_min) * parent.size + size;
    return {-span * pivot, span};
}

glm::mat4 UiRect::to_parent(const LocalRect& parent) const {
    const vec2 anchor_reference = parent.min + (anchor_min + (anchor_max - anchor_min) * pivot) * parent.size;
    const vec2 offset = anchor_reference + anchored_position;
    return glm::translate(glm::mat4(1), vec3(offset, 0)) * transform().local_matrix();
}

}  // namespace ka
