// Lays out the UI trees of the canvases into draw-ordered nodes: elements (objects with a UiRect, or with
// an image or text that sizes them) with their space-to-screen matrices and rectangles, and 3D content
// (a child of an element that is none of these) with its model-to-screen matrix. Inactive objects and
// everything under them are left out.
#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_rect.hpp"

namespace ka {

struct UiNode {
    enum class Kind { Element, Model };
    Kind kind = Kind::Element;
    Object* object = nullptr;
    glm::mat4 to_screen{1};
    LocalRect rect;  // elements only
};

class UiLayout {
public:
    // Canvases in drawing order; canvases inside another canvas's tree are drawn with it, not again.
    void build(const std::vector<Canvas*>& canvases, const Screen& screen);
    const std::vector<UiNode>& nodes() const { return nodes_; }
    const UiNode* find(const Object& object) const;
    // The top-most element under a screen point that stops touches; nullptr when none does.
    const UiNode* hit(vec2 screen_position) const;

private:
    void add_children(const Object& parent, const glm::mat4& parent_to_screen, const LocalRect& parent_rect);

    std::vector<UiNode> nodes_;
    std::set<std::uint64_t> reported_;  // objects already logged as misbuilt
};

// The screen point of a position in an element's space.
vec2 element_to_screen(const UiNode& node, vec2 local);
// The element-space point under a screen point; nullopt when the element is squashed flat.
std::optional<vec2> screen_to_element(const UiNode& node, vec2 screen_position);

}  // namespace ka
